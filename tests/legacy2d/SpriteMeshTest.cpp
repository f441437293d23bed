// Quads in pixels: corners, texture coordinates, the clip cut, batching into sub-meshes and the
// pixel camera.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Window.h"
#include "legacy2d/SpriteCamera.h"
#include "legacy2d/UIMesh.h"
#include "legacy2d/UISprite.h"
#include "tests/legacy2d/Legacy2DSupport.h"
#include "tests/support/EngineTest.h"

using legacy2d::Rect;
using legacy2d::UISprite;
using legacy2d::vec2;
using legacy2d::vec3;

namespace {

// The tests follow a quad from its settings to the mesh and onto the screen. A sprite works out
// its four corners and texture coordinates on reading, and its setters mark which of the two must
// be redone. A clip cuts both together. UIMesh gathers queued sprites into one mesh with a
// sub-mesh for each run of the same material, and SpriteCamera shows that space at one unit a
// pixel. Corners run top-left, top-right, bottom-right, bottom-left, with y pointing up; the
// triangle indices and texture coordinates rely on that order.
void ExpectCorners(const std::array<vec3, 4>& v, vec2 topLeft, vec2 bottomRight, float eps = 1e-4f) {
    EXPECT_NEAR(v[0].x, topLeft.x, eps);
    EXPECT_NEAR(v[0].y, topLeft.y, eps);
    EXPECT_NEAR(v[1].x, bottomRight.x, eps);
    EXPECT_NEAR(v[1].y, topLeft.y, eps);
    EXPECT_NEAR(v[2].x, bottomRight.x, eps);
    EXPECT_NEAR(v[2].y, bottomRight.y, eps);
    EXPECT_NEAR(v[3].x, topLeft.x, eps);
    EXPECT_NEAR(v[3].y, bottomRight.y, eps);
}

TEST(SpriteTest, UnrotatedCornersTruncateTheBottomLeftTowardZero) {
    struct Case {
        const char* name;
        vec2 center, size;
        vec2 bottomLeft, topRight;
    } cases[] = {
        {"11x11 at 10.4", {10.4f, 10.4f}, {11, 11}, {4, 4}, {15, 15}},
        {"negative: -1.1 truncates to -1", {-0.6f, -0.6f}, {1, 1}, {-1, -1}, {0, 0}},
        {"the size stays unrounded", {10, 20}, {5.5f, 3}, {7, 18}, {12.5f, 21}},
        {"whole numbers stay", {50, 50}, {20, 10}, {40, 45}, {60, 55}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UISprite s;
        s.SetPosition(c.center);
        s.SetSize(c.size);
        ExpectCorners(s.Vertices(), {c.bottomLeft.x, c.topRight.y}, {c.topRight.x, c.bottomLeft.y});
    }
}

TEST(SpriteTest, RotatedCornersTurnAboutTheExactCentre) {
    UISprite s;
    s.SetPosition({10.4f, 20});
    s.SetSize({4, 2});
    s.SetRotation(std::numbers::pi_v<float> / 2);
    // Local top-left (-2, 1) turned a quarter counter-clockwise is (-1, -2).
    const auto& v = s.Vertices();
    // No truncation takes place here: 10.4 - 1 stays 9.4, unlike the unrotated path.
    EXPECT_NEAR(v[0].x, 9.4f, 1e-4f);
    EXPECT_NEAR(v[0].y, 18, 1e-4f);
    EXPECT_NEAR(v[2].x, 11.4f, 1e-4f);
    EXPECT_NEAR(v[2].y, 22, 1e-4f);
    // Reading the corners worked them out and cleared the mark.
    EXPECT_FALSE(s.verticesMarked());
}

TEST(SpriteTest, TextureCoordinatesWithFlips) {
    struct Case {
        const char* name;
        bool flipX, flipY;
        float uL, uR, vT, vB;
    } cases[] = {
        {"none", false, false, 0.25f, 0.5f, 0.75f, 0.5f},
        {"flip x swaps u only", true, false, 0.5f, 0.25f, 0.75f, 0.5f},
        {"flip y swaps v only", false, true, 0.25f, 0.5f, 0.5f, 0.75f},
        {"both", true, true, 0.5f, 0.25f, 0.5f, 0.75f},
    };
    // The rectangle covers x 64 to 128 of 256, so u runs from 0.25 to 0.5. Its y of 32 to 64
    // counts down from the top while v counts up, so the top edge is 1 - 32 / 128 = 0.75 and the
    // bottom 1 - 64 / 128 = 0.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UISprite s;
        s.SetMaterial(l2dtest::MaterialOfSize(256, 128));
        s.SetTextureRect({64, 32, 64, 32});  // y down from the texture's top
        s.SetFlipX(c.flipX);
        s.SetFlipY(c.flipY);
        const auto& uv = s.UV();
        EXPECT_FLOAT_EQ(uv[0].x, c.uL);
        EXPECT_FLOAT_EQ(uv[0].y, c.vT);
        EXPECT_FLOAT_EQ(uv[1].x, c.uR);
        EXPECT_FLOAT_EQ(uv[1].y, c.vT);
        EXPECT_FLOAT_EQ(uv[2].x, c.uR);
        EXPECT_FLOAT_EQ(uv[2].y, c.vB);
        EXPECT_FLOAT_EQ(uv[3].x, c.uL);
        EXPECT_FLOAT_EQ(uv[3].y, c.vB);
    }
}

TEST(SpriteTest, SettersMarkOnlyWhatTheyChange) {
    UISprite s;
    s.SetMaterial(l2dtest::MaterialOfSize(16, 16));
    (void)s.Vertices();
    (void)s.UV();
    // Both lists were read just before, which cleared their marks, so a mark seen from here on
    // comes from the setter under test. A colour touches neither list.
    s.SetColor({1, 0, 0, 1});
    EXPECT_FALSE(s.verticesMarked());
    EXPECT_FALSE(s.uvMarked());
    s.SetFlipX(true);
    EXPECT_FALSE(s.verticesMarked());
    EXPECT_TRUE(s.uvMarked());
    (void)s.UV();
    s.SetPosition({3, 3});
    EXPECT_TRUE(s.verticesMarked());
    EXPECT_FALSE(s.uvMarked()) << "no clip: a move leaves the texture coordinates";
    s.SetClip({0, 0, 100, 100});
    (void)s.Vertices();
    (void)s.UV();
    // The texture cut depends on where the quad meets the clip, so with a clip set a change of
    // geometry makes the texture coordinates stale too.
    s.SetSize({4, 4});
    EXPECT_TRUE(s.uvMarked()) << "clipped: a new size recuts the texture";

    legacy2d::Sprite plain;
    for (int bad : {16, -1}) {
        // 16 and -1 lie just outside the accepted layers; the sprite still reports 0 after either
        // one, while 15 is taken.
        plain.SetLayer(bad);
        EXPECT_EQ(plain.Layer(), 0) << bad;
    }
    plain.SetLayer(15);
    EXPECT_EQ(plain.Layer(), 15);
}

TEST(SpriteTest, ClipCutsCornersAndTexture) {
    // A 40x20 quad with its footprint at (100, 100)-(140, 120), texture rectangle (0, 0, 40, 20)
    // on a 64x64 texture, one texture pixel per screen pixel.
    struct Case {
        const char* name;
        Rect clip;
        vec2 topLeft, bottomRight;  // corners after the cut
        Rect texture;               // the texture rectangle after the cut
    } cases[] = {
        {"inside the clip: unchanged", {0, 0, 500, 500}, {100, 120}, {140, 100}, {0, 0, 40, 20}},
        {"10 pixels cut on the left", {110, 0, 500, 500}, {110, 120}, {140, 100}, {10, 0, 30, 20}},
        {"cut on the right", {0, 0, 130, 500}, {100, 120}, {130, 100}, {0, 0, 30, 20}},
        {"cut at the bottom moves the texture's lower edge",
         {0, 105, 500, 500},
         {100, 120},
         {140, 105},
         {0, 0, 40, 15}},
        {"cut at the top moves the texture's upper edge",
         {0, 0, 500, 112},
         {100, 112},
         {140, 100},
         {0, 8, 40, 12}},
        {"touching the right edge: a zero-width strip, still drawn",
         {140, 0, 50, 500},
         {140, 120},
         {140, 100},
         {40, 0, 0, 20}},
    };
    // The clip is given as x, y, width and height with y up, while the texture rectangle has y
    // down. A clip top of 112 cuts 8 pixels off the quad's 120, so the texture rectangle starts at
    // 8 and keeps 12 rows. A clip bottom of 105 leaves the start at 0 and keeps 15.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UISprite s;
        s.SetMaterial(l2dtest::MaterialOfSize(64, 64));
        s.SetTextureRect({0, 0, 40, 20});
        s.SetPosition({120, 110});
        s.SetSize({40, 20});
        s.SetClip(c.clip);
        ExpectCorners(s.Vertices(), c.topLeft, c.bottomRight);
        const auto& uv = s.UV();
        EXPECT_FLOAT_EQ(uv[0].x, c.texture.xMin() / 64);
        EXPECT_FLOAT_EQ(uv[1].x, c.texture.xMax() / 64);
        EXPECT_FLOAT_EQ(uv[0].y, 1 - c.texture.yMin() / 64);
        EXPECT_FLOAT_EQ(uv[3].y, 1 - c.texture.yMax() / 64);
    }

    UISprite outside;
    outside.SetMaterial(l2dtest::MaterialOfSize(64, 64));
    outside.SetTextureRect({0, 0, 40, 20});
    outside.SetPosition({120, 110});
    outside.SetSize({40, 20});
    outside.SetClip({141, 0, 50, 500});
    // At 141 the clip starts one pixel past the quad's right edge. The four corners then collapse
    // into one point, so the quad has no area, yet it still supplies four vertices and four
    // texture coordinates.
    for (const vec3& v : outside.Vertices()) EXPECT_EQ(v, vec3(-1, -1, 0));
    for (const vec3& t : outside.UV()) EXPECT_EQ(t, vec3(0, 0, 0));
    // Clipping works on the derived corners and leaves position and size alone, so clearing it
    // brings the full quad back.
    outside.ClearClip();
    ExpectCorners(outside.Vertices(), {100, 120}, {140, 100});

    // Rotated: the cut rectangle's corners turn about the exact centre.
    UISprite turned;
    turned.SetPosition({120, 110});
    turned.SetSize({40, 20});
    turned.SetRotation(std::numbers::pi_v<float>);
    // The cut is made on the unturned quad, before the turn. It takes 10 pixels off the left side,
    // which the half turn then brings to the right, so the drawn quad spans x 100 to 130.
    turned.SetClip({110, 0, 500, 500});
    const auto& v = turned.Vertices();
    EXPECT_NEAR(v[0].x, 130, 1e-3f);  // (110, 120) half a turn about (120, 110)
    EXPECT_NEAR(v[0].y, 100, 1e-3f);
}

class UIMeshTest : public testsupport::EngineTest {
protected:
    legacy2d::UIMesh* MakeMesh() {
        auto* m = engine::GameObject::Create("UIMesh")->AddComponent<legacy2d::UIMesh>();
        m->Initialize(8);
        return m;
    }
    // The caller owns the sprite while the mesh is handed a plain pointer, so the result must stay
    // alive for as long as the mesh may rebuild with it. The rectangle takes half the width of the
    // 16-pixel textures, and the red of 0.5 makes the colour easy to recognise in the mesh.
    static std::unique_ptr<UISprite> Quad(std::shared_ptr<engine::Material> mat, vec2 at) {
        auto s = std::make_unique<UISprite>();
        s->SetMaterial(std::move(mat));
        s->SetTextureRect({0, 0, 8, 8});
        s->SetPosition(at);
        s->SetSize({8, 8});
        s->SetColor({0.5f, 1, 1, 1});
        return s;
    }
};

TEST_F(UIMeshTest, OneSubMeshPerRunOfTheSameMaterial) {
    auto a = l2dtest::MaterialOfSize(16, 16), b = l2dtest::MaterialOfSize(16, 16);
    auto s1 = Quad(a, {10, 10}), s2 = Quad(a, {20, 10}), s3 = Quad(b, {30, 10}), s4 = Quad(a, {40, 10});
    UISprite bare;  // no material: left out
    legacy2d::UIMesh* m = MakeMesh();
    EXPECT_EQ(m->gameObject()->layer(), 8);
    // Before the first Rebuild the count is -1, which differs from any real number of runs.
    EXPECT_EQ(m->subMeshCount(), -1);
    for (UISprite* s : {s1.get(), s2.get(), &bare, s3.get(), s4.get()}) m->Add(s);
    m->Rebuild();

    // Material a comes back after b and gets a sub-mesh of its own: grouping both runs of a would
    // draw s4 before s3 and lose the queue's order. The runs are s1 with s2, then s3, then s4.
    ASSERT_EQ(m->subMeshCount(), 3);
    engine::Mesh* mesh = m->mesh();
    ASSERT_EQ(mesh->subMeshCount(), 3);
    EXPECT_EQ(mesh->vertexCount(), 16);
    // Each quad adds its base, 4 times its place in the mesh, to the pattern 0, 3, 1 and 3, 2, 1.
    // The second quad therefore starts at 4. The sprite without a material takes up no vertices,
    // so s3 begins at 8.
    EXPECT_EQ(mesh->GetTriangles(0), (std::vector<uint32_t>{0, 3, 1, 3, 2, 1, 4, 7, 5, 7, 6, 5}));
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<uint32_t>{8, 11, 9, 11, 10, 9}));
    EXPECT_EQ(mesh->GetTriangles(2), (std::vector<uint32_t>{12, 15, 13, 15, 14, 13}));
    EXPECT_EQ(mesh->vertices()[8], s3->Vertices()[0]);
    EXPECT_EQ(mesh->colors()[15], (engine::Color{0.5f, 1, 1, 1}));
    // Vertex 1 is the top-right corner of the first quad: 8 of 16 texture pixels give 0.5.
    EXPECT_FLOAT_EQ(mesh->uv()[1].x, 0.5f);
    const auto& mats = m->meshRenderer()->sharedMaterials();
    ASSERT_EQ(mats.size(), 3u);
    EXPECT_EQ(mats[0], a);
    EXPECT_EQ(mats[1], b);
    EXPECT_EQ(mats[2], a);

    // The same number of runs keeps the renderer; another number makes a new one.
    engine::MeshRenderer* first = m->meshRenderer();
    m->Rebuild();
    EXPECT_EQ(m->meshRenderer(), first);
    m->Remove(s3.get());
    m->Rebuild();
    // With s3 gone the three sprites of material a are neighbours and merge into one run. The
    // count changes from 3 to 1, which is what calls for a new renderer.
    EXPECT_EQ(m->subMeshCount(), 1);
    EXPECT_NE(m->meshRenderer(), first);
    // The earlier renderer must be gone from the object, or the mesh would be drawn by both.
    EXPECT_EQ(m->gameObject()->GetComponents<engine::MeshRenderer>().size(), 1u);
}

TEST_F(UIMeshTest, AnEmptyQueueLeavesAnEmptyMeshAndTheRendererAsItWas) {
    auto a = l2dtest::MaterialOfSize(16, 16);
    auto s = Quad(a, {10, 10});
    legacy2d::UIMesh* m = MakeMesh();
    m->Add(s.get());
    m->Rebuild();
    engine::MeshRenderer* r = m->meshRenderer();
    m->RemoveAll();
    m->Rebuild();
    EXPECT_EQ(m->mesh()->vertexCount(), 0);
    EXPECT_EQ(m->meshRenderer(), r);
    EXPECT_EQ(r->sharedMaterials().size(), 1u);
    // An empty queue empties the mesh but keeps the last count and the material list, so a later
    // Rebuild with one run can go on using the same renderer.
    EXPECT_EQ(m->subMeshCount(), 1);
}

TEST_F(UIMeshTest, SpriteCameraShowsOnePixelPerUnitHalfAPixelOff) {
    auto* cam = engine::GameObject::Create("SpriteCamera")->AddComponent<legacy2d::SpriteCamera>();
    cam->Initialize(40);  // bit 40 mod 32
    engine::Camera* c = cam->camera();
    // Layer numbers wrap at 32: 40 - 32 = 8, the layer that MakeMesh gives its meshes.
    EXPECT_EQ(c->cullingMask, 1 << 8);
    EXPECT_EQ(c->clearFlags, engine::CameraClearFlags::Nothing);
    EXPECT_TRUE(c->orthographic);
    EXPECT_EQ(c->nearClipPlane, -1);
    EXPECT_EQ(c->farClipPlane, 1);
    cam->SetClear(true);
    EXPECT_EQ(c->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(c->backgroundColor, (engine::Color{0, 0, 0, 1}));

    const float W = float(engine::Screen::width()), H = float(engine::Screen::height());
    cam->SetViewport({0, 0, W, H});
    const vec3 p = cam->transform()->position();
    // The half-pixel shift comes from the camera's place, (W + 1) / 2 instead of W / 2. With a
    // width of 100 it stands at 50.5, so world x 0 appears at 0 - 50.5 + 50 = -0.5. In y it stands
    // half a unit lower, which moves the picture up.
    EXPECT_FLOAT_EQ(p.x, (W + 1) / 2);
    EXPECT_FLOAT_EQ(p.y, (H - 1) / 2);
    EXPECT_FLOAT_EQ(c->orthographicSize, H / 2);
    EXPECT_FLOAT_EQ(c->aspect(), W / H);
    // World (x, y) lands on screen (x - 0.5, y + 0.5): one unit a pixel, shifted half a pixel.
    for (vec3 w : {vec3(0, 0, 0), vec3(100, 200, 0), vec3(W, H, 0)}) {
        const vec3 s = c->WorldToScreenPoint(w);
        EXPECT_NEAR(s.x, w.x - 0.5f, 1e-3f);
        EXPECT_NEAR(s.y, w.y + 0.5f, 1e-3f);
    }
    // ScreenToWorld maps the viewport's corners exactly and leaves the camera's half-pixel shift
    // out.
    EXPECT_EQ(cam->ScreenToWorld({W, H}), vec2(W, H));
    cam->SetViewport({100, 50, W / 2, H / 2});
    // The viewport gives the part of the world shown across the whole screen. At half the size,
    // screen x W is half of W in world units, plus the viewport's left edge of 100.
    EXPECT_EQ(cam->ScreenToWorld({W, H}), vec2(100 + W / 2, 50 + H / 2));
    EXPECT_EQ(cam->ScreenToWorld({0, 0}), vec2(100, 50));
}

}  // namespace
