// The pause screen's turn-speed slider when the template's two ends are equal: a range of zero
// must not put 0/0 on the screen.
#include <gtest/gtest.h>

#include <limits>

#include "battle/BaseCameraScript.h"
#include "battle/GameScene.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/UIInGame.h"
#include "screens/UIMgr.h"
#include "screens/UIPause.h"
#include "tests/support/PlayerSupport.h"

namespace {

using namespace Rotmarch;

// Drives the pause screen's turn-speed slider in a running battle with both template ends set to
// 20, which leaves no width to divide by. Each pass sets a camera speed, pauses, refreshes the
// page, moves the slider and resumes, then looks at the speed kept in the game state.
class PauseSliderEndsTest : public testsupport::PlayerBattleTest {};

TEST_F(PauseSliderEndsTest, EqualEndsShowTheSliderAtItsStartAndResumeKeepsThatSpeed) {
    StartBattle({});
    ASSERT_FALSE(HasFatalFailure());
    RunFrames(2);
    for (float speed : {20.f, 12.f}) {  // at the ends (0/0) and off them
        SCOPED_TRACE(speed);
        scene->GetCamera()->cameraSwingSpeed = speed;
        scene->GetUIInGame()->OnPausePressed();
        auto* ui = dynamic_cast<UIPause*>(UIMgr::Instance()->GetUI(UIPage::UIPause));
        ASSERT_NE(ui, nullptr);
        // Set before RefreshPage, which places the slider from these ends: a speed of 20 gives
        // 0/0, a speed of 12 a non-zero number over zero.
        ui->minCtrlValue = ui->maxCtrlValue = 20.f;
        ui->RefreshPage({});
        EXPECT_EQ(ui->slider1->value(), 0.f);
        EXPECT_EQ(ui->text1->text, "0%");
        ui->slider1->SetValue(0.4f);
        EXPECT_EQ(ui->text1->text, "40%");
        EXPECT_FLOAT_EQ(scene->GetCamera()->cameraSwingSpeed, 20.f) << "the one speed the ends allow";
        ui->OnResumePressed();
        EXPECT_FLOAT_EQ(GameApp::GetInstance().GetGameState().cameraSwingSpeed, 20.f);
        RunSeconds(0.6f);
    }
    EXPECT_EQ(UIPause::Percent(std::numeric_limits<float>::quiet_NaN()), "0%");
}

}  // namespace
