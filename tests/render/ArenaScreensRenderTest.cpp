// Real frames of the endless mode's screens at 1280x720 (ArenaScreensRenderTest_*.png in the
// working folder): the arena with three kinds of reward waiting, the same after collecting, the
// leaderboard with the player's row in the middle, and the consent dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameApp.h"
#include "core/GameState.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "screens/UIArena.h"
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

std::shared_ptr<Texture> Capture(const std::string& name) {
    const auto png = std::filesystem::current_path() / ("ArenaScreensRenderTest_" + name + ".png");
    auto shot = testsupport::CaptureFrame(png);
    EXPECT_TRUE(std::filesystem::exists(png)) << png;
    return shot;
}

Rotmarch::UIMgr* Mgr() {
    return Rotmarch::UIMgr::Instance();
}

TEST(ArenaScreensRenderTest, ArenaBeforeAndAfterCollectingTheLeaderboardAndTheConsentDialog) {
    testsupport::GlEngine gl(true);
    if (!gl.Start(kW, kH) || RenderBackend::current()->isNull()) GTEST_SKIP() << testsupport::kNoGlContext;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
    Engine::RunFrames(2, testsupport::kFrame);
    Rotmarch::GameState& state = Rotmarch::GameApp::GetInstance().GetGameState();
    // Waves 14 and 15 wait: cash and a diamond, and the CAKRA.
    state.endlessModeCompleteWave = 15;
    state.endlessModeGotWave = 13;
    const auto& board = state.GetAllRankInfo();
    ASSERT_GE(board.size(), 100u);
    state.endlessModeScore = board[99].score + 1;
    Mgr()->HideUI(Rotmarch::UIPage::UICover);
    auto* arena = dynamic_cast<Rotmarch::UIArena*>(Mgr()->ShowUI(Rotmarch::UIPage::UIArena, {}));
    ASSERT_NE(arena, nullptr);
    Engine::RunFrames(5, testsupport::kFrame);

    auto waiting = Capture("waiting");
    ASSERT_NE(waiting, nullptr);
    // Canvas y from the bottom: the tiles at y -220 from the middle, the collect buttons right of them.
    ExpectNear(waiting->GetPixel(640 + 200 + 310, 360 - 255 + 42 + 25), {0.2f, 0.6f, 0.3f, 1},
               "collect button");
    ExpectNear(waiting->GetPixel(640 + 200 + 150 + 60, 140 + 36), {0.27f, 0.3f, 0.37f, 1}, "diamond tile");
    ExpectNear(waiting->GetPixel(640 + 200 - 150 - 64, 140 - 38), {0.27f, 0.3f, 0.37f, 1}, "gun tile");
    // The best wave's row (the middle one) carries the gold mark.
    ExpectNear(waiting->GetPixel(640 + 200 - 330 - 30, 360 + 60), {1, 0.85f, 0.3f, 1}, "best-wave mark");

    ASSERT_TRUE(testsupport::ClickAt(arena->transform(), "Collect/GetButton"));
    Engine::RunFrames(2, testsupport::kFrame);
    Mgr()->HideUI(Rotmarch::UIPage::UIGetReward);
    Engine::RunFrames(2, testsupport::kFrame);
    auto collected = Capture("collected");
    ASSERT_NE(collected, nullptr);
    ExpectNear(collected->GetPixel(640 + 200 + 310, 360 - 255 + 42 + 25), {0.2f, 0.22f, 0.28f, 1},
               "no collect button");
    EXPECT_GT(testsupport::ChangedPixels(*waiting, *collected, {460, 8, 780, 180}), 5000);

    ASSERT_TRUE(testsupport::ClickAt(arena->transform(), "Side/RankButton"));
    Engine::RunFrames(3, testsupport::kFrame);
    auto rank = Capture("rank");
    ASSERT_NE(rank, nullptr);
    // The player's row, fourth from the top, is lit gold over the row colour.
    const Color mine = rank->GetPixel(640 - 200, 310 + 180 - 72 * 3),
                other = rank->GetPixel(640 - 200, 310 + 180);
    EXPECT_GT(mine.r, other.r + 0.1f);

    Mgr()->ShowUI(Rotmarch::UIPage::UIRankConfirm, {});
    Engine::RunFrames(3, testsupport::kFrame);
    auto confirm = Capture("confirm");
    ASSERT_NE(confirm, nullptr);
    ExpectNear(confirm->GetPixel(640 - 290, 360 + 150), {0.12f, 0.13f, 0.16f, 1}, "the dialog's panel");
}

}  // namespace
