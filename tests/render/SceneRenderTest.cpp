// Real frames through OpenGL (offscreen Mesa): a lit cube, a particle burst and OnGUI textures,
// read back through a PNG written to the build folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GUI.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Draws two small scenes through a real OpenGL backend and compares chosen pixels with colours
// worked out by hand. The fixture starts the engine on a temporary data folder, or skips the test
// when no context can be made. The tests build their objects, run frames to settle them, ask for a
// capture and then run one more frame, because the request is only answered while a frame runs.
// Samples are read through At, which counts rows from the top, and go to ExpectColor or a direct
// check.
constexpr int kW = 320, kH = 240;

class GuiDrawer : public Component {
    ENGINE_COMPONENT(GuiDrawer)
public:
    static void Describe(Describer& d) { Component::Describe(d); }
    std::shared_ptr<Texture> yellow;
    void OnGUI() override {
        GUI::DrawTexture(Rect(10, 10, 40, 30), yellow);
        // The GUI colour is shared static state, so the old value is put back afterwards;
        // otherwise the half alpha would carry over to later GUI drawing.
        const Color saved = GUI::color();
        GUI::SetColor({1, 1, 1, 0.5f});
        // Spans x 270 to 310 and y 10 to 40, so the sample taken at (kW - 30, 25), which is (290,
        // 25), falls in its middle.
        GUI::DrawTexture(Rect(kW - 50.f, 10, 40, 30), Texture::White());
        GUI::SetColor(saved);
    }
};
ENGINE_REGISTER_COMPONENT(GuiDrawer)

class SceneRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before StartEngine, since SDL reads the variable when its video part starts.
        // The last argument replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Debug::SetEcho(std::getenv("ROTMARCH_TEST_LOG") != nullptr);
        Debug::SetForceEnabled(true);
        Debug::ClearCapture();
        data_ = std::make_unique<testsupport::TempDir>();
        EngineOptions options;
        options.headless = false;
        options.width = kW;
        options.height = kH;
        options.dataRoot = data_->path();
        // A failed start is cleaned up right here, because started_ stays false and TearDown then
        // leaves the engine alone.
        if (!StartEngine(options)) {
            StopEngine();
            GTEST_SKIP() << "No OpenGL 3.3 context could be made (SDL_VIDEODRIVER=offscreen); skipping GL drawing";
        }
        started_ = true;
    }
    void TearDown() override {
        if (started_) StopEngine();
    }

    // Pixel from the top-left, as in the PNG.
    static Color At(const Texture& t, int x, int yFromTop) { return t.GetPixel(x, t.height() - 1 - yFromTop); }

    // Held by the fixture, so it outlives StopEngine in TearDown and the engine's data root stays
    // valid for the whole run.
    std::unique_ptr<testsupport::TempDir> data_;
    bool started_ = false;
};

// Compares red, green and blue only; alpha is ignored, so the expected colours may leave it out.
void ExpectColor(Color got, Color want, float tol, const char* where) {
    EXPECT_NEAR(got.r, want.r, tol) << where;
    EXPECT_NEAR(got.g, want.g, tol) << where;
    EXPECT_NEAR(got.b, want.b, tol) << where;
}

TEST_F(SceneRenderTest, LitCubeParticlesAndGuiTextures) {
    ASSERT_FALSE(RenderBackend::current()->isNull());
    EXPECT_EQ(Window::width(), kW);

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -5});
    Camera* cam = camObj->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    const Color background{0.1f, 0.2f, 0.5f, 1};
    cam->backgroundColor = background;

    // Light along +z hits the cube's -z face square on: ambient 0.2 + 0.5.
    Light::SetAmbient({0.2f, 0.2f, 0.2f, 1});
    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    light->intensity = 0.5f;

    GameObject* cube = GameObject::Create("Cube");
    cube->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive(PrimitiveType::Cube));
    auto* renderer = cube->AddComponent<MeshRenderer>();
    auto red = std::make_shared<Material>("Lit");
    red->SetColor(Color(0.8f, 0.4f, 0.2f, 1));
    renderer->SetSharedMaterial(red);

    GameObject* fx = GameObject::Create("Burst");
    // Inactive while the burst is being set up, so the system first runs with these values and not
    // with its defaults.
    fx->SetActive(false);
    fx->transform()->SetPosition({-2.5f, 0, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->looping = false;
    // With no steady emission, the single burst of 40 at time 0 is the only source. The particles
    // live 5 seconds, so exactly 40 are still there after two frames.
    ps->emissionRate = 0;
    ps->bursts = {{0, 40}};
    // Without speed the particles stay at the emitter, where the pixel check later looks for them.
    ps->startSpeed = 0;
    ps->startSize = 0.6f;
    ps->minLifetime = ps->maxLifetime = 5;
    ps->fadeOut = false;
    ps->startColor = {0, 1, 0, 1};
    auto spark = std::make_shared<Material>("Mobile/Particles/Additive");
    ps->SetSharedMaterial(spark);
    fx->SetActive(true);

    auto yellow = std::make_shared<Texture>(1, 1);
    yellow->SetPixel(0, 0, {1, 1, 0, 1});
    yellow->Apply();
    GameObject::Create("Hud")->AddComponent<GuiDrawer>()->yellow = yellow;

    Engine::RunFrames(2, testsupport::kFrame);
    EXPECT_EQ(ps->particleCount(), 40);
    const auto png = std::filesystem::current_path() / "SceneRenderTest.png";
    // A picture left by an earlier run would satisfy the exists check below, so it goes first.
    std::filesystem::remove(png);
    ScreenCapture::CaptureScreenshot(png);
    std::shared_ptr<Texture> direct;
    // Both captures are requested before the same single frame runs, which is what lets their
    // bytes be compared for equality. The callback writes to a local by reference, so that frame
    // has to run before the local is read.
    ScreenCapture::CaptureScreenshotAsTexture([&](std::shared_ptr<Texture> t) { direct = std::move(t); });
    Engine::RunFrames(1, testsupport::kFrame);
    ASSERT_TRUE(std::filesystem::exists(png));
    auto shot = Texture::LoadFile(png);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->width(), kW);
    ASSERT_EQ(shot->height(), kH);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->rgba(), shot->rgba()) << "the texture capture is the same frame";

    // Ambient 0.2 plus light 0.5 gives 0.7, so the material colour (0.8, 0.4, 0.2) should appear
    // as (0.56, 0.28, 0.14).
    ExpectColor(At(*shot, kW / 2, kH / 2), {0.8f * 0.7f, 0.4f * 0.7f, 0.2f * 0.7f}, 0.02f, "cube face, lit");
    ExpectColor(At(*shot, 5, kH - 5), background, 0.01f, "background");
    ExpectColor(At(*shot, 30, 25), {1, 1, 0}, 0.01f, "GUI texture, top-left origin");
    // White at half alpha over (0.1, 0.2, 0.5) gives (0.55, 0.6, 0.75).
    ExpectColor(At(*shot, kW - 30, 25), Color::Lerp(background, Color::White(), 0.5f), 0.02f,
                "GUI colour at half alpha");
    const vec3 burst = cam->WorldToScreenPoint({-2.5f, 0, 0});
    // The projected y counts from the bottom while At counts from the top, hence the flip.
    const Color sparkPx = At(*shot, static_cast<int>(burst.x), kH - 1 - static_cast<int>(burst.y));
    EXPECT_GT(sparkPx.g, 0.9f) << "additive green particles over the background";
    // Additive green adds nothing to blue, so blue must still be the background's 0.5; an opaque
    // particle would bring it to 0.
    EXPECT_NEAR(sparkPx.b, background.b, 0.02f);
}

TEST_F(SceneRenderTest, OrthographicOverlayCameraDrawsWithoutClearing) {
    // A perspective camera clears to grey; an orthographic camera with near -1 and no clearing
    // draws a vertex-coloured quad over it, the way the 2D toolkit does.
    GameObject* back = GameObject::Create("Back");
    Camera* c0 = back->AddComponent<Camera>();
    c0->clearFlags = CameraClearFlags::SolidColor;
    c0->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    GameObject* front = GameObject::Create("Front");
    Camera* c1 = front->AddComponent<Camera>();
    c1->orthographic = true;
    // Half the window height, so one world unit is one pixel: the quad from -20 to 20 covers x 140
    // to 180 and y 100 to 140.
    c1->orthographicSize = kH / 2.f;
    // The camera and the quad both lie at z 0, so a positive near plane would clip the quad away.
    c1->nearClipPlane = -1;
    c1->farClipPlane = 1;
    c1->depth = 1;
    c1->clearFlags = CameraClearFlags::Nothing;
    // This camera sees layer 8 alone and the other one everything but layer 8, so the quad can
    // only come from the camera that doesn't clear.
    c1->cullingMask = 1 << 8;
    c0->cullingMask = ~(1 << 8);

    GameObject* quad = GameObject::Create("UIMesh");
    quad->SetLayer(8);
    auto mesh = std::make_shared<Mesh>();
    // The first four points form the red square; the last three form a blue triangle over part of
    // its right side, at the same z, so draw order decides which is seen.
    mesh->SetVertices({{-20, -20, 0}, {-20, 20, 0}, {20, 20, 0}, {20, -20, 0}, {0, -20, 0}, {0, 20, 0}, {20, 20, 0}});
    mesh->SetColors({{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}});
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    mesh->SetTriangles({4, 5, 6}, 1);  // later sub-mesh over the earlier one
    quad->AddComponent<MeshFilter>()->SetMesh(mesh);
    auto* r = quad->AddComponent<MeshRenderer>();
    auto m = std::make_shared<Material>("VertexColor2D");
    r->SetSharedMaterials({m, m});

    std::shared_ptr<Texture> frame;
    Engine::RunFrames(1, testsupport::kFrame);
    ScreenCapture::CaptureScreenshotAsTexture([&](std::shared_ptr<Texture> t) { frame = std::move(t); });
    Engine::RunFrames(1, testsupport::kFrame);
    ASSERT_NE(frame, nullptr);
    ExpectColor(At(*frame, 5, 5), {0.5f, 0.5f, 0.5f}, 0.01f, "first camera's clear survives");
    ExpectColor(At(*frame, kW / 2 - 10, kH / 2), {1, 0, 0}, 0.01f, "first sub-mesh");
    // This is about (5, 15) from the centre. The triangle's slanted edge is at y -10 for x 5, so
    // the point lies inside it and also inside the red square: blue here proves the order.
    ExpectColor(At(*frame, kW / 2 + 5, kH / 2 - 15), {0, 0, 1}, 0.01f, "second sub-mesh on top");
}

}  // namespace
