// Real frames of the weapon screen in the menu scene: the gun model on the turntable is drawn
// over the screen by the screen's camera, inside the stage, for every gun; a pistol is drawn
// smaller than a rifle; a screen opened above covers it; and a turn of the turntable shows the
// model from another side.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/Weapon.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "core/SignManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIMgr.h"
#include "screens/UISelectGun.h"
#include "tests/screens/WeaponScreenFixture.h"
#include "tests/support/RenderSupport.h"

namespace {

using namespace Rotmarch;

constexpr int kW = 1280, kH = 720;

// Where the changed pixels between two frames lie.
struct Spread {
    int count = 0;
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
    int width() const { return count ? x1 - x0 + 1 : 0; }
};

Spread Changed(const engine::Texture& a, const engine::Texture& b) {
    Spread s;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (testsupport::PixelDiffers(a.GetPixel(x, y), b.GetPixel(x, y))) {
                ++s.count;
                s.x0 = std::min(s.x0, x);
                s.y0 = std::min(s.y0, y);
                s.x1 = std::max(s.x1, x);
                s.y1 = std::max(s.y1, y);
            }
    return s;
}

class WeaponScreenRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gl_.Start(kW, kH) || engine::RenderBackend::current()->isNull()) {
            skip_ = true;
            return;
        }
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
        engine::Engine::RunFrames(2, testsupport::kFrame);
        // Today's sign-in is claimed: the sign-in screen stays away from the pictures.
        SignManager::Instance().SetbIsLoginRewardGotten(true);
        screen = dynamic_cast<UISelectGun*>(UIMgr::Instance()->ShowUI(UIPage::UISelectGun, {0, 0}));
        ASSERT_NE(screen, nullptr);
        engine::Engine::RunFrames(2, testsupport::kFrame);
    }

    // The stage's rectangle in window pixels.
    engine::Rect Stage() const {
        auto* rt = screen->transform()->Find("Stage")->gameObject()->GetComponent<engine::RectTransform>();
        engine::Canvas* canvas = engine::RootCanvasOf(rt);
        engine::vec2 c[4];
        rt->GetCornersIn(canvas->transform(), c);
        const engine::vec2 lo = canvas->CanvasToScreen(c[0]), hi = canvas->CanvasToScreen(c[2]);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    void Show(const std::string& name) {
        auto wp = GameApp::GetInstance().GetGameState().GetWeaponByName(name);
        ASSERT_NE(wp, nullptr) << name;
        screen->InitPageWithWeapon(wp);
        engine::Engine::RunFrames(1, testsupport::kFrame);
    }

    // The frame with the model, and how it differs from the same frame without it.
    Spread ModelPixels(const std::string& png = {}) {
        auto with = testsupport::CaptureFrame(png);
        screen->gunModel->SetActive(false);
        auto without = testsupport::CaptureFrame();
        screen->gunModel->SetActive(true);
        return with && without ? Changed(*with, *without) : Spread{};
    }

    testsupport::GlEngine gl_{true};
    bool skip_ = false;
    UISelectGun* screen = nullptr;
};

TEST_F(WeaponScreenRenderTest, EveryGunIsDrawnInsideTheStagePistolsSmallerThanRifles) {
    if (skip_) GTEST_SKIP() << testsupport::kNoGlContext;
    const engine::Rect stage = Stage();
    int widestPistol = 0, narrowestRifle = kW;
    for (const auto& wp : GameApp::GetInstance().GetGameState().GetWeapons()) {
        Show(wp->Name);
        ASSERT_NE(screen->gunModel, nullptr) << wp->Name;
        const Spread s = ModelPixels(wp->Name == "AK47" ? "WeaponScreenRenderTest_AK47.png" : "");
        EXPECT_GT(s.count, 1500) << wp->Name << ": the model is drawn over the screen";
        EXPECT_GE(s.x0, stage.x) << wp->Name;
        EXPECT_LE(s.x1, stage.x + stage.width) << wp->Name;
        EXPECT_GE(s.y0, stage.y) << wp->Name;
        EXPECT_LE(s.y1, stage.y + stage.height) << wp->Name;
        if (wp->GetWeaponType() == WeaponType::HandGun) widestPistol = std::max(widestPistol, s.width());
        if (wp->GetWeaponType() == WeaponType::AssaultRifle)
            narrowestRifle = std::min(narrowestRifle, s.width());
    }
    EXPECT_LT(widestPistol, narrowestRifle);
    EXPECT_EQ(weaponscreen::ErrorLines(), "");
}

TEST_F(WeaponScreenRenderTest, ScreenOpenedAboveCoversTheModel) {
    if (skip_) GTEST_SKIP() << testsupport::kNoGlContext;
    Show("M4");
    // An opaque screen over the whole canvas, as any screen opened above this one is placed.
    engine::GameObject* above = engine::GameObject::Create("Above", screen->transform()->parent());
    above->SetLayer(5);
    auto* rt = above->AddComponent<engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    above->AddComponent<engine::Image>()->color = {0.2f, 0.5f, 0.2f, 1};
    engine::Engine::RunFrames(1, testsupport::kFrame);
    EXPECT_EQ(ModelPixels("WeaponScreenRenderTest_covered.png").count, 0);
    engine::DestroyImmediate(above);
    EXPECT_GT(ModelPixels().count, 1500) << "seen again once the screen above has gone";
}

TEST_F(WeaponScreenRenderTest, TurnedModelShowsAnotherSide) {
    if (skip_) GTEST_SKIP() << testsupport::kNoGlContext;
    Show("M4");
    auto front = testsupport::CaptureFrame("WeaponScreenRenderTest_M4.png");
    screen->deltaX = 60.f;
    engine::Engine::RunFrames(90, testsupport::kFrame);
    EXPECT_EQ(screen->deltaX, 0.f);
    auto turned = testsupport::CaptureFrame("WeaponScreenRenderTest_M4_turned.png");
    ASSERT_TRUE(front && turned);
    EXPECT_GT(testsupport::ChangedPixels(*front, *turned, Stage()), 1500);
}

}  // namespace
