// Screens whose back key does nothing still take it: it never falls through to the screen below
// (the weapon screen under the sign-in, the in-game screen's pause under the trial-gun offer).
#include <gtest/gtest.h>

#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "screens/FadeAnimationScript.h"
#include "screens/UIMgr.h"
#include "screens/UITryGun.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/PlayerSupport.h"

namespace {

using namespace Rotmarch;

class SignInBackKeyTest : public screentest::ScreenTest {};

TEST_F(SignInBackKeyTest, TheSignInScreenTakesTheBackKeyAndStays) {
    PassTime(1.f);
    engine::Ref<BaseUI> below(mgr->ShowUI(UIPage::UISelectGun, {}));
    engine::Ref<BaseUI> sign(mgr->ShowUI(UIPage::UISign, {}));
    ASSERT_TRUE(below && sign);
    for (int press = 0; press < 2; ++press) {
        PressBack();
        PassTime(0.6f);
    }
    EXPECT_TRUE(sign);
    EXPECT_TRUE(below) << "the back key fell through to the screen below";
    EXPECT_EQ(mgr->registeredScreens().back(), sign.get());
}

class TrialGunBackKeyTest : public testsupport::PlayerBattleTest {};

TEST_F(TrialGunBackKeyTest, TheTrialGunOfferTakesTheBackKeyAndThePauseStaysShut) {
    GameApp::GetInstance().Init();
    DynamicData* run = DynamicData::Instance();
    ASSERT_NE(run, nullptr);
    run->isInit = true;
    run->teachFinished = true;
    run->SelectLevel = 2;  // the level that offers the trial gun
    Setup s;
    s.secondGun = "";
    StartBattle(s);
    ASSERT_TRUE(RunUntil([] { return UIMgr::Instance()->GetUI(UIPage::UITryGun) != nullptr; }, 3.f));
    engine::Ref<BaseUI> offer(UIMgr::Instance()->GetUI(UIPage::UITryGun));
    // Game time stands still under the offer; the fade-in ends on real time.
    ASSERT_TRUE(RunUntil([] { return !FadeAnimationScript::GetInstance()->enableAlphaAnimation; }, 3.f));
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    engine::Input::TapKey(engine::Key::Escape);
    RunFrames(2);
    EXPECT_TRUE(offer);
    EXPECT_EQ(UIMgr::Instance()->GetUI(UIPage::UIPause), nullptr) << "the back key fell through to the pause";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
}

}  // namespace
