// The 2D world's batcher and its set-up: one sub-mesh per (layer, material) group, layers upwards
// and materials in the order they first came, and the manager's mesh and camera children.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Window.h"
#include "legacy2d/Sprite2DManager.h"
#include "legacy2d/Sprite2DStatic.h"
#include "legacy2d/SpriteCamera.h"
#include "legacy2d/SpriteMesh.h"
#include "tests/legacy2d/Legacy2DSupport.h"
#include "tests/support/EngineTest.h"

using legacy2d::Sprite2DStatic;
using legacy2d::vec2;
using legacy2d::vec3;

namespace {

// Batches small sets of sprites into a mesh and checks the grouping into sub-meshes, the data each
// vertex carries, and the mesh and camera the manager creates. Sprites belong to the fixture, and
// the mesh and the manager get plain pointers to them. A test adds sprites and then calls Rebuild
// itself, or runs a frame and lets the manager's world do it. Materials go by index, so a case can
// name them with small numbers.
class SpriteWorldMeshTest : public testsupport::EngineTest {
protected:
    // A manager set up on layer 12 with only `spriteLayers` sprite layers.
    legacy2d::Sprite2DManager* MakeWorld(int spriteLayers = 16) {
        auto* o = engine::GameObject::Create("World");
        // While the object is inactive the manager's set-up waits, so the two fields below are in
        // place when activation triggers it.
        o->SetActive(false);
        auto* m = o->AddComponent<legacy2d::Sprite2DManager>();
        m->LAYER = 12;
        m->MAX_SPRITE_LAYER = spriteLayers;
        o->SetActive(true);  // created in the scene now, with its fields set
        return m;
    }
    // Fills the material list up to the asked index, so asking for 7 first makes 0 to 7, and the
    // same number gives the same material object from then on.
    Sprite2DStatic* Quad(int layer, int material, vec2 at = {0, 0}) {
        while (int(materials.size()) <= material) materials.push_back(l2dtest::MaterialOfSize(16, 16));
        // The sprite sits behind a unique_ptr, so its address holds while the vector grows; the
        // mesh keeps using that address.
        auto& s = owned.emplace_back(std::make_unique<Sprite2DStatic>());
        // The frame covers 8 of the texture's 16 pixels, which puts the quad's right edge at u =
        // 0.5.
        s->SetImageFrame({materials[size_t(material)], {0, 0, 8, 8}});
        s->SetLayer(layer);
        s->SetSize({8, 8});
        s->SetPosition(at);
        return s.get();
    }
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<std::unique_ptr<Sprite2DStatic>> owned;
};

// In the third case layer 0 meets material 1 and then 0, one quad each, while layer 1 meets 2, 0,
// 2, 0. That gives sub-mesh materials 1, 0, 2, 0 with 1, 1, 2 and 2 quads: a material's place is
// set by its first sprite on that layer, and later ones join it.
TEST_F(SpriteWorldMeshTest, OneSubMeshPerLayerAndMaterialInTheOrderTheyCame) {
    struct Q {
        int layer, material;
    };
    struct Case {
        const char* name;
        std::vector<Q> sprites;      // in add order
        std::vector<int> materials;  // of the sub-meshes, in order
        std::vector<size_t> quads;   // per sub-mesh
    } cases[] = {
        {"one material on two layers", {{1, 0}, {0, 0}}, {0, 0}, {1, 1}},
        {"two materials on one layer", {{0, 0}, {0, 1}, {0, 0}}, {0, 1}, {2, 1}},
        {"layers upwards, materials as they first came",
         {{1, 2}, {0, 1}, {1, 0}, {1, 2}, {0, 0}, {1, 0}},
         {1, 0, 2, 0},
         {1, 1, 2, 2}},
        // Twelve materials met in a shuffled order: a hashed table would draw them in its own.
        {"many materials keep their order",
         {{3, 7}, {3, 2}, {3, 11}, {3, 0}, {3, 5}, {3, 9}, {3, 1}, {3, 10}, {3, 4}, {3, 8}, {3, 3}, {3, 6}},
         {7, 2, 11, 0, 5, 9, 1, 10, 4, 8, 3, 6},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        owned.clear();
        legacy2d::SpriteMesh* mesh = MakeWorld()->GetSpriteMesh();
        for (const Q& q : c.sprites) mesh->Add(Quad(q.layer, q.material));
        mesh->Rebuild();
        const engine::Mesh* m = mesh->mesh();
        ASSERT_EQ(m->subMeshCount(), int(c.materials.size()));
        // Sprites share no corners, even within one sub-mesh, so the count is exactly four for
        // each.
        EXPECT_EQ(m->vertexCount(), int(4 * c.sprites.size()));
        const auto& mats = mesh->meshRenderer()->sharedMaterials();
        ASSERT_EQ(mats.size(), c.materials.size());
        for (size_t g = 0; g < c.materials.size(); ++g) {
            EXPECT_EQ(mats[g], materials[size_t(c.materials[g])]) << "sub-mesh " << g;
            EXPECT_EQ(m->GetTriangles(int(g)).size(), 6 * c.quads[g]) << "sub-mesh " << g;
        }
        // Sub-meshes follow each other: the quads are numbered on across them.
        uint32_t next = 0;
        // A quad takes six indices and four vertices, and its first index is its first vertex. The
        // counter is not reset between sub-meshes, as they index one common vertex list.
        for (int g = 0; g < m->subMeshCount(); ++g)
            for (size_t i = 0; i < m->GetTriangles(g).size(); i += 6, next += 4)
                EXPECT_EQ(m->GetTriangles(g)[i], next);
        mesh->Rebuild();
        EXPECT_EQ(mesh->meshRenderer()->sharedMaterials(), mats) << "the same order every frame";
    }
}

TEST_F(SpriteWorldMeshTest, QuadsCarryTheirCornersColoursAndTextureAndOnlyDrawableOnesCount) {
    legacy2d::SpriteMesh* mesh = MakeWorld(2)->GetSpriteMesh();
    Sprite2DStatic* a = Quad(1, 0, {20, 20});
    // Added after a but on the lower layer, so b takes vertices 0 to 3 and a takes 4 to 7.
    Sprite2DStatic* b = Quad(0, 0, {40, 40});
    a->SetColor({1, 0, 0, 0.5f});
    Sprite2DStatic* above = Quad(0, 0);
    above->SetLayer(3);  // past the mesh's two sprite layers
    Sprite2DStatic* bare = Quad(0, 0);
    bare->SetMaterial(nullptr);
    for (auto* s : {a, above, b, bare}) mesh->Add(s);
    mesh->Rebuild();

    const engine::Mesh* m = mesh->mesh();
    ASSERT_EQ(m->vertexCount(), 8) << "left out: the one above the layers and the one without material";
    EXPECT_EQ(m->vertices()[0], b->Vertices()[0]) << "layer 0 first";
    // The position is the quad's centre and y points up: 20 - 4 = 16 across, 20 + 4 = 24 up.
    EXPECT_EQ(m->vertices()[4], vec3(16, 24, 0)) << "a's top-left";
    EXPECT_EQ(m->colors()[7], (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(m->uv()[5].x, 0.5f);
    // Both triangles share the edge 7-5, so 4 and 6 are opposite corners. The vertices run
    // top-left, top-right, bottom-right, bottom-left.
    EXPECT_EQ(m->GetTriangles(1), (std::vector<uint32_t>{4, 7, 5, 7, 6, 5}));

    // Moved: new corners next frame.
    a->SetPosition({100, 20});
    // Corners are taken from the sprite at each rebuild, into the same Mesh object, so m stays
    // valid.
    mesh->Rebuild();
    EXPECT_EQ(m->vertices()[4], vec3(96, 24, 0));

    // Nothing in the list: nothing drawn, the renderer keeps what it had.
    mesh->RemoveAll();
    mesh->Rebuild();
    EXPECT_EQ(m->vertexCount(), 0);
    // Two materials remain from the last drawn state, one for each layer, though no vertices are
    // left.
    EXPECT_EQ(mesh->meshRenderer()->sharedMaterials().size(), 2u);
    mesh->Add(b);
    mesh->Add(a);
    mesh->Remove(b);
    mesh->Rebuild();
    EXPECT_EQ(m->vertexCount(), 4);
}

TEST_F(SpriteWorldMeshTest, TheManagerSetsUpItsMeshAndCamera) {
    legacy2d::Sprite2DManager* world = MakeWorld();
    legacy2d::SpriteMesh* mesh = world->GetSpriteMesh();
    legacy2d::SpriteCamera* cam = world->GetSpriteCamera();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(mesh->gameObject()->name(), "SpriteMesh");
    EXPECT_EQ(cam->gameObject()->name(), "SpriteCamera");
    EXPECT_EQ(mesh->transform()->parent(), world->transform());
    EXPECT_EQ(mesh->gameObject()->layer(), 12);
    EXPECT_EQ(mesh->maxSpriteLayer(), 16);
    EXPECT_FALSE(mesh->meshRenderer()->castShadows);
    // The mask has just the bit of the mesh object's layer, so the camera draws this world and no
    // other layer.
    EXPECT_EQ(cam->camera()->cullingMask, 1 << 12);
    EXPECT_EQ(cam->camera()->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(cam->camera()->depth, 0);

    const float W = float(engine::Screen::width()), H = float(engine::Screen::height());
    // The first argument is the centre of the view; the range starts half a screen to the left of
    // it and below it.
    world->SetViewport({500, 300}, {W, H});
    EXPECT_EQ(cam->range(), (legacy2d::Rect{500 - W / 2, 300 - H / 2, W, H}));
    EXPECT_EQ(world->ScreenToWorld({W / 2, H / 2}), vec2(500, 300));

    Sprite2DStatic* s = Quad(0, 0);
    world->Add(s);
    world->Add(Quad(0, 0));
    world->Remove(s);
    EXPECT_EQ(mesh->sprites().size(), 1u);
    // No Rebuild call here: running the frame must do it, and the one sprite left gives four
    // vertices.
    RunFrames(1);
    EXPECT_EQ(mesh->mesh()->vertexCount(), 4) << "rebuilt after the frame's work";
    world->RemoveAll();
    EXPECT_TRUE(mesh->sprites().empty());
}

}  // namespace
