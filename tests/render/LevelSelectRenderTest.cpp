// Real frames of the level and mode select at 1280x720 (LevelSelectRenderTest_*.png in the
// working folder): the story view with both battle guns, the first one too weak, then the
// endless view, then the notice of a newly unlocked mode over the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/Weapon.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "core/GameState.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "screens/UILevel.h"
#include "screens/UIMgr.h"
#include "tests/support/RenderSupport.h"
#include "tests/support/UiSupport.h"

using namespace engine;

namespace {

constexpr int kW = 1280, kH = 720;

void ExpectNear(Color got, Color want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 0.04f) << where;
    EXPECT_NEAR(got.g, want.g, 0.04f) << where;
    EXPECT_NEAR(got.b, want.b, 0.04f) << where;
}

// Canvas units are window pixels at 1280x720; y from the bottom.
Color At(const Texture& t, int x, int y) {
    return t.GetPixel(x, y);
}

std::shared_ptr<Texture> Capture(const std::string& name) {
    const auto png = std::filesystem::current_path() / ("LevelSelectRenderTest_" + name + ".png");
    auto shot = testsupport::CaptureFrame(png);
    EXPECT_TRUE(std::filesystem::exists(png)) << png;
    return shot;
}

Rotmarch::UILevel* Reenter() {
    if (!SceneManager::LoadSceneNow("Main")) return nullptr;
    Engine::RunFrames(70, testsupport::kFrame);  // the mode buttons come in
    return dynamic_cast<Rotmarch::UILevel*>(Rotmarch::UIMgr::Instance()->GetUI(Rotmarch::UIPage::UILevel));
}

TEST(LevelSelectRenderTest, StoryAndEndlessViewsAndTheUnlockNotice) {
    testsupport::GlEngine gl(true);
    if (!gl.Start(kW, kH) || RenderBackend::current()->isNull()) GTEST_SKIP() << testsupport::kNoGlContext;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
    Engine::RunFrames(2, testsupport::kFrame);
    Rotmarch::GameState& state = Rotmarch::GameApp::GetInstance().GetGameState();
    for (int id = 1; id <= 8; ++id) state.UnlockLevel(id);
    state.endlessModeCompleteWave = 25;
    state.GetLevelData(8)->needFight = 300;
    Rotmarch::Weapon* second = state.GetWeaponByName("M9").get();
    ASSERT_NE(second, nullptr);
    second->Exist = Rotmarch::WeaponExistState::Owned;
    state.rectToWeaponMap[1] = state.GetWeaponIndex(second);
    Rotmarch::UILevel* level = Reenter();
    ASSERT_NE(level, nullptr);
    ASSERT_GE(second->FirePower(), 300);
    ASSERT_LT(state.GetWeapons()[static_cast<size_t>(state.rectToWeaponMap[0])]->FirePower(), 300);

    auto story = Capture("story");
    ASSERT_NE(story, nullptr);
    ExpectNear(At(*story, 1130, 62), {0.2f, 0.6f, 0.3f, 1}, "start button");
    ExpectNear(At(*story, 1230, 560), {0.2f, 0.22f, 0.28f, 1}, "the level card");
    for (int mode = 0; mode < 4; ++mode)
        ExpectNear(At(*story, 48, kH - 175 - 140 * mode - 58), {0.2f, 0.22f, 0.28f, 1}, "a mode card, in");
    // The weak first gun's mark, red, on its picture's corner; the second gun has none.
    const Color mark = At(*story, 790 - 20 + 85 - 28, 472), none = At(*story, 790 + 250 + 85 - 28, 472);
    EXPECT_GT(mark.r, 0.6f);
    EXPECT_LT(mark.g, 0.3f);
    EXPECT_LT(none.r, 0.6f);

    ASSERT_TRUE(testsupport::ClickAt(level->transform(), "Modes/Mode3/BtnImage"));
    Engine::RunFrames(30, testsupport::kFrame);
    auto endless = Capture("endless");
    ASSERT_NE(endless, nullptr);
    ExpectNear(At(*endless, 640 + 150 + 150 + 150, 360 - 10 - 50), {0.2f, 0.45f, 0.75f, 1}, "endless entry");
    EXPECT_GT(testsupport::ChangedPixels(*story, *endless, {330, 120, 920, 480}), 20000);

    Prefs::SetInt("DEFEND", 1);
    ASSERT_NE(Reenter(), nullptr);
    auto notice = Capture("unlock");
    ASSERT_NE(notice, nullptr);
    // The notice's panel in the middle, the level select dimmed around it.
    ExpectNear(At(*notice, 640 - 290, 360 + 150), {0.12f, 0.13f, 0.16f, 1}, "the notice's panel");
    const Color dimmed = At(*notice, 1230, 560), bright = At(*story, 1230, 560);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 0.6f * (bright.r + bright.g + bright.b));
}

}  // namespace
