// Real frames through OpenGL (offscreen Mesa): a lit cube and a particle burst with a UI canvas
// over them (a panel with a Chinese text, a half-filled image and a button), at two window sizes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenCapture.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/UiSupport.h"

using namespace engine;
using testsupport::MakeRect;

namespace {

const Color kBackground{0.1f, 0.2f, 0.5f, 1};
const Color kPanel{0.15f, 0.15f, 0.2f, 1};
const Color kFill{0.9f, 0.1f, 0.1f, 1};
const Color kButton{0.1f, 0.7f, 0.2f, 1};
const Color kCorner{1, 0.9f, 0, 1};
const Color kGun{0.9f, 0.3f, 0.9f, 1};

void ExpectColor(Color got, Color want, float tol, const std::string& where) {
    EXPECT_NEAR(got.r, want.r, tol) << where;
    EXPECT_NEAR(got.g, want.g, tol) << where;
    EXPECT_NEAR(got.b, want.b, tol) << where;
}

class CanvasRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Debug::SetEcho(std::getenv("ROTMARCH_TEST_LOG") != nullptr);
        Debug::SetForceEnabled(true);
        data_ = std::make_unique<testsupport::TempDir>();
    }
    void TearDown() override {
        if (started_) StopEngine();
    }

    bool Start(int w, int h) {
        if (started_) StopEngine();
        Debug::ClearCapture();
        EngineOptions options;
        options.headless = false;
        options.width = w;
        options.height = h;
        options.dataRoot = data_->path();
        started_ = StartEngine(options);
        if (!started_) StopEngine();
        return started_;
    }

    // The scene: a camera over a lit cube and green sparks, and the screen canvas drawn by its
    // child UI camera, plus a second overlay canvas with a corner marker.
    void BuildScene() {
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform()->SetPosition({0, 0, -5});
        Camera* cam = camObj->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = kBackground;
        cam->cullingMask = ~(1 << 5);
        mainCamera = cam;

        Light::SetAmbient({0.2f, 0.2f, 0.2f, 1});
        GameObject::Create("Sun")->AddComponent<Light>()->intensity = 0.5f;
        GameObject* cube = GameObject::Create("Cube");
        cube->transform()->SetPosition({-2.2f, -0.5f, 0});
        cube->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive(PrimitiveType::Cube));
        auto lit = std::make_shared<Material>("Lit");
        lit->SetColor(Color(0.8f, 0.4f, 0.2f, 1));
        cube->AddComponent<MeshRenderer>()->SetSharedMaterial(lit);

        GameObject* fx = GameObject::Create("Burst");
        fx->SetActive(false);
        fx->transform()->SetPosition({-2.2f, 1.2f, 0});
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->looping = false;
        ps->emissionRate = 0;
        ps->bursts = {{0, 30}};
        ps->startSpeed = 0;
        ps->startSize = 0.5f;
        ps->minLifetime = ps->maxLifetime = 5;
        ps->fadeOut = false;
        ps->startColor = {0, 1, 0, 1};
        ps->SetSharedMaterial(std::make_shared<Material>("Mobile/Particles/Additive"));
        fx->SetActive(true);

        // The screen canvas: "Canvas" with its camera "UICamera" (depth only, UI layer).
        GameObject* root = GameObject::Create("Canvas");
        root->SetLayer(5);
        canvas = root->AddComponent<Canvas>();
        GameObject* uiCamObj = GameObject::Create("UICamera", root->transform());
        Camera* uiCam = uiCamObj->AddComponent<Camera>();
        uiCamera = uiCam;
        uiCam->clearFlags = CameraClearFlags::Depth;
        uiCam->cullingMask = 1 << 5;
        uiCam->depth = 1;

        // The right half, 20 units in from the edges.
        RectTransform* panel = MakeRect(root->transform(), "Panel", {0, 0}, {-40, -40}, {0.5f, 0}, {1, 1});
        panel->SetAnchoredPosition({0, 0});
        panel->gameObject()->AddComponent<Image>()->color = kPanel;

        RectTransform* title = MakeRect(panel->transform(), "Title", {0, 200}, {560, 80});
        text = title->gameObject()->AddComponent<Text>();
        text->text = "击杀僵尸 已获得";
        text->fontSize = 48;
        text->alignment = TextAnchor::MiddleCenter;
        text->color = Color::White();

        RectTransform* bar = MakeRect(panel->transform(), "Bar", {0, 0}, {400, 60});
        auto* fill = bar->gameObject()->AddComponent<Image>();
        fill->sprite = Sprite::FromColor(kFill, {400, 60});
        fill->type = ImageType::Filled;
        fill->fillMethod = FillMethod::Horizontal;
        fill->fillAmount = 0.5f;

        RectTransform* btn = MakeRect(panel->transform(), "Go", {0, -200}, {240, 80});
        btn->gameObject()->AddComponent<Image>()->color = kButton;
        btn->gameObject()->AddComponent<Button>();
        RectTransform* label = MakeRect(btn->transform(), "Text", {0, 0}, {0, 0}, {0, 0}, {1, 1});
        auto* lt = label->gameObject()->AddComponent<Text>();
        lt->text = "开始";
        lt->fontSize = 36;
        lt->alignment = TextAnchor::MiddleCenter;

        // A mask window at (760, 200) canvas units, 80x80, with a taller child sticking out of it.
        RectTransform* window = MakeRect(panel->transform(), "Window", {-200, -160}, {80, 80});
        window->gameObject()->AddComponent<Image>();
        window->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
        RectTransform* tall = MakeRect(window->transform(), "Tall", {0, 0}, {60, 240});
        tall->gameObject()->AddComponent<Image>()->color = kCorner;

        // Gun models under the canvas, in canvas units, drawn by the UI camera in front of the
        // canvas plane: one over the background, one over the panel.
        auto gunMat = std::make_shared<Material>("Unlit");
        gunMat->SetColor(kGun);
        for (vec3 at : {vec3(-450, -250, -60), vec3(460, -110, -60)}) {
            GameObject* gun = GameObject::Create("Gun", root->transform());
            guns.push_back(gun);
            gun->SetLayer(5);
            gun->transform()->SetLocalPosition(at);
            gun->transform()->SetLocalScale(vec3(60));
            gun->transform()->SetLocalEulerAngles({0, 30, 0});
            gun->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive(PrimitiveType::Cube));
            gun->AddComponent<MeshRenderer>()->SetSharedMaterial(gunMat);
        }

        // A second canvas of its own (the advert dialog kind), drawn over everything.
        GameObject* custom = GameObject::Create("CustomCanvas");
        auto* c2 = custom->AddComponent<Canvas>();
        c2->renderMode = RenderMode::ScreenSpaceOverlay;
        c2->sortingOrder = 10;
        RectTransform* mark = MakeRect(custom->transform(), "Marker", {40, 40}, {80, 80}, {0, 0}, {0, 0});
        mark->gameObject()->AddComponent<Image>()->sprite = Sprite::FromColor(kCorner, {80, 80}, "AD");
    }

    std::shared_ptr<Texture> Capture(const std::string& file) {
        const auto png = std::filesystem::current_path() / file;
        std::filesystem::remove(png);
        ScreenCapture::CaptureScreenshot(png);
        Engine::RunFrames(1, testsupport::kFrame);
        EXPECT_TRUE(std::filesystem::exists(png)) << png;
        return Texture::LoadFile(png);
    }

    // A pixel at canvas units from the canvas's bottom-left corner, as the PNG has it.
    Color AtCanvas(const Texture& t, vec2 units) const {
        const float s = canvas->scaleFactor();
        const int x = static_cast<int>(units.x * s), y = static_cast<int>(units.y * s);
        return t.GetPixel(x, y);
    }

    std::unique_ptr<testsupport::TempDir> data_;
    bool started_ = false;
    Canvas* canvas = nullptr;
    Camera* mainCamera = nullptr;
    Camera* uiCamera = nullptr;
    std::vector<GameObject*> guns;
    Text* text = nullptr;
};

TEST_F(CanvasRenderTest, PanelTextFillAndButtonOverTheSceneAtTwoWindowSizes) {
    const int sizes[2][2] = {{1280, 720}, {640, 360}};
    for (const auto& sz : sizes) {
        const int w = sz[0], h = sz[1];
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        if (!Start(w, h))
            GTEST_SKIP()
                << "No OpenGL 3.3 context could be made (SDL_VIDEODRIVER=offscreen); skipping GL drawing";
        ASSERT_FALSE(RenderBackend::current()->isNull());
        guns.clear();
        BuildScene();
        Engine::RunFrames(2, testsupport::kFrame);
        auto shot = Capture("CanvasRenderTest_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        ASSERT_NE(shot, nullptr);
        ASSERT_EQ(shot->width(), w);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), w / 1280.f);
        EXPECT_EQ(canvas->size(), vec2(1280, 720));

        // The scene under the canvas: the cube's lit face and the sparks, left of the panel.
        const vec3 cubePx = mainCamera->WorldToScreenPoint({-2.2f, -0.5f, 0});
        ExpectColor(shot->GetPixel(static_cast<int>(cubePx.x), static_cast<int>(cubePx.y)),
                    {0.8f * 0.7f, 0.4f * 0.7f, 0.2f * 0.7f}, 0.03f, "cube face");
        const vec3 sparkPx = mainCamera->WorldToScreenPoint({-2.2f, 1.2f, 0});
        EXPECT_GT(shot->GetPixel(static_cast<int>(sparkPx.x), static_cast<int>(sparkPx.y)).g, 0.9f)
            << "sparks";
        ExpectColor(AtCanvas(*shot, {100, 600}), kBackground, 0.02f, "background left of the panel");

        // Meshes under the canvas show where the UI camera sees them, over the panel too (in front
        // of the canvas plane, perspective pushes them a little out from the centre).
        for (GameObject* gun : guns) {
            const vec3 p = uiCamera->WorldToScreenPoint(gun->transform()->position());
            ExpectColor(shot->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), kGun, 0.02f,
                        "gun model");
        }
        // The panel spans x 660..1260 and y 20..700 in canvas units (centre 960, 360).
        ExpectColor(AtCanvas(*shot, {680, 40}), kPanel, 0.02f, "panel corner");
        ExpectColor(AtCanvas(*shot, {1250, 690}), kPanel, 0.02f, "panel far corner");
        ExpectColor(AtCanvas(*shot, {650, 360}), kBackground, 0.02f, "just outside the panel");
        // The bar: x 760..1160 at y 330..390, half filled from the left.
        ExpectColor(AtCanvas(*shot, {800, 360}), kFill, 0.02f, "filled part");
        ExpectColor(AtCanvas(*shot, {940, 360}), kFill, 0.02f, "filled up to the middle");
        ExpectColor(AtCanvas(*shot, {980, 360}), kPanel, 0.02f, "unfilled part");
        ExpectColor(AtCanvas(*shot, {1140, 360}), kPanel, 0.02f, "unfilled end");
        // The mask: the child shows inside the window only.
        ExpectColor(AtCanvas(*shot, {760, 200}), kCorner, 0.02f, "inside the mask");
        ExpectColor(AtCanvas(*shot, {760, 260}), kPanel, 0.02f, "clipped above the mask");
        // The button at (960, 160), 240x80; its label sits in the middle.
        ExpectColor(AtCanvas(*shot, {850, 130}), kButton, 0.02f, "button");
        // The title: white ink inside its box, panel colour around the glyphs.
        int ink = 0, panelPx = 0;
        for (float x = 700; x < 1220; x += 2)
            for (float y = 530; y < 590; y += 2) {
                const Color c = AtCanvas(*shot, {x, y});
                if (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) ++ink;
                if (std::abs(c.r - kPanel.r) < 0.02f && std::abs(c.b - kPanel.b) < 0.02f) ++panelPx;
            }
        EXPECT_GT(ink, 100) << "text ink";
        EXPECT_GT(panelPx, ink) << "glyphs, not a filled box";
        // The second canvas's marker in the bottom-left corner, its sprite's label in dark ink.
        ExpectColor(AtCanvas(*shot, {6, 6}), kCorner, 0.02f, "overlay canvas");
        int labelInk = 0;
        for (float x = 20; x < 60; x += 1)
            for (float y = 30; y < 50; y += 1) labelInk += AtCanvas(*shot, {x, y}).r < 0.3f;
        EXPECT_GT(labelInk, 10) << "sprite label";

        // Unchanged texts are not rasterised again frame after frame.
        const int rasters = UiSystem::current()->textRasterCount();
        Engine::RunFrames(3, testsupport::kFrame);
        EXPECT_EQ(UiSystem::current()->textRasterCount(), rasters);
        text->text = "已获得";
        Engine::RunFrames(1, testsupport::kFrame);
        EXPECT_EQ(UiSystem::current()->textRasterCount(), rasters + 1);
    }
}

}  // namespace
