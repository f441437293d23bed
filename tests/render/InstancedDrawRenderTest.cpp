// Many mesh renderers of one mesh and one shader, each with its own colour, go out as one draw and
// each still appears where it stands in its own colour; an opaque item drawn without depth between
// them keeps its place in the drawing order.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "tests/support/RenderSupport.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 240;
constexpr int kColumns = 12, kRows = 10;
constexpr float kDepth = 20, kSpacing = 1.5f;

MeshRenderer* MakeShape(PrimitiveType type, vec3 pos, std::shared_ptr<Material> material) {
    GameObject* o = GameObject::Create("Shape");
    o->transform()->SetPosition(pos);
    o->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive(type));
    MeshRenderer* r = o->AddComponent<MeshRenderer>();
    r->SetMaterial(std::move(material));
    return r;
}

std::shared_ptr<Material> Coloured(const char* shader, Color c) {
    auto m = std::make_shared<Material>(shader);
    m->SetColor(c);
    return m;
}

vec3 GridPosition(int column, int row) {
    return {(static_cast<float>(column) - (kColumns - 1) * 0.5f) * kSpacing,
            (static_cast<float>(row) - (kRows - 1) * 0.5f) * kSpacing, kDepth};
}

// At the origin, looking down +z, on black.
Camera* BlackCamera() {
    Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::Black();
    return cam;
}

Color GridColour(int column, int row) {
    return {static_cast<float>(column) / (kColumns - 1), static_cast<float>(row) / (kRows - 1), 0.5f, 1};
}

TEST(InstancedDrawRenderTest, ManyCubesOfOneMeshAreOneDrawAndEachShowsItsOwnColour) {
    testsupport::GlEngine gl;
    if (!gl.Start(kW, kH)) GTEST_SKIP() << testsupport::kNoGlContext;
    Camera* cam = BlackCamera();

    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            MakeShape(PrimitiveType::Cube, GridPosition(column, row),
                      Coloured("Unlit", GridColour(column, row)));
    // Drawn after the grid without depth over the last cube's place, then that cube: it must not
    // be drawn early with the grid, under the cover.
    const vec3 lastPlace = GridPosition(kColumns - 1, kRows - 1) + vec3(kSpacing, 0, 0);
    auto cover = Coloured("VertexColor2D", Color::White());
    cover->SetRenderQueue(2000);
    MakeShape(PrimitiveType::Quad, lastPlace - vec3(0, 0, 1), cover)->transform()->SetLocalScale(vec3(1.4f));
    const Color lastColour{1, 0, 1, 1};
    MakeShape(PrimitiveType::Cube, lastPlace, Coloured("Unlit", lastColour));

    const auto shot =
        testsupport::CaptureFrame(std::filesystem::current_path() / "InstancedDrawRenderTest.png");
    ASSERT_TRUE(shot);
    const FrameStats& stats = RenderBackend::current()->stats();
    EXPECT_EQ(stats.meshDraws, kColumns * kRows + 2);
    EXPECT_EQ(stats.meshDrawCalls, 3) << "the grid, the cover, the cube after it";

    int wrong = 0;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const vec3 p = cam->WorldToScreenPoint(GridPosition(column, row));
            const Color got = shot->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
            const Color want = GridColour(column, row);
            if (testsupport::PixelDiffers(got, want)) {
                ++wrong;
                ADD_FAILURE() << "cube " << column << "," << row << " is " << got.r << " " << got.g << " "
                              << got.b;
            }
        }
    EXPECT_EQ(wrong, 0);
    const vec3 p = cam->WorldToScreenPoint(lastPlace);
    testsupport::ExpectColor(shot->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), lastColour,
                             "the cube drawn after the cover", 0.02f);
    const vec3 edge = cam->WorldToScreenPoint(lastPlace + vec3(0.65f, 0, -1));
    testsupport::ExpectColor(shot->GetPixel(static_cast<int>(edge.x), static_cast<int>(edge.y)),
                             Color::White(), "the cover beside that cube", 0.02f);
}

// Opaque items come in scene order; when their queues are mixed the lower queue draws first. Two
// quads in one place (depth "less or equal": the later one covers): the one drawn last shows.
TEST(InstancedDrawRenderTest, OpaqueItemsOfMixedQueuesDrawByQueueThenSceneOrder) {
    testsupport::GlEngine gl;
    if (!gl.Start(kW, kH)) GTEST_SKIP() << testsupport::kNoGlContext;
    Camera* cam = BlackCamera();
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    struct Case {
        int firstQueue, secondQueue;  // the red quad is made first, the green one second
        Color shows;
        const char* what;
    };
    const Case cases[] = {
        {2000, 2000, green, "one queue: scene order"},
        {2450, 2000, red, "the first made has the higher queue: drawn last"},
        {2000, 2450, green, "the second made has the higher queue"},
    };
    const vec3 place{0, 0, 10};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto first = Coloured("Unlit", red);
        first->SetRenderQueue(c.firstQueue);
        auto second = Coloured("Unlit", green);
        second->SetRenderQueue(c.secondQueue);
        MeshRenderer* a = MakeShape(PrimitiveType::Quad, place, first);
        MeshRenderer* b = MakeShape(PrimitiveType::Quad, place, second);
        const auto shot = testsupport::CaptureFrame();
        ASSERT_TRUE(shot);
        const vec3 p = cam->WorldToScreenPoint(place);
        testsupport::ExpectColor(shot->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), c.shows, c.what,
                                 0.02f);
        DestroyImmediate(a->gameObject());
        DestroyImmediate(b->gameObject());
    }
}

}  // namespace
