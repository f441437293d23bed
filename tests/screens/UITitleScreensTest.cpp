// The title, settings and exit screens in the menu scene, on a fresh data root, clicked as a
// person clicks them: the start button's effect, fade and weapon screen with input off until the
// weapon screen is in; the settings' turn speed (read back from the save file on disk), switches,
// OK, Cancel and the back key; the quit question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/FadeAnimationScript.h"
#include "screens/UICover.h"
#include "screens/UIExit.h"
#include "screens/UIMgr.h"
#include "screens/UIPlaceholder.h"
#include "screens/UISetting.h"
#include "tests/support/GameTest.h"
#include "tests/support/UiSupport.h"

namespace {

using namespace Rotmarch;

// Fixture for the title, settings and exit screens. EnterMenu loads the menu scene and gives the
// title, tests click children by path under a screen's transform, and RunFrames or RunSeconds lets
// fades and keys take effect. Settings are checked twice, in the live state and, through
// SavedTurnSpeed, from the file. RestartProcess ends the use of every screen pointer taken before
// it, so loops enter the menu again for each case.
class UITitleScreensTest : public testsupport::GameTest {
protected:
    // The menu scene's first entry: start-up, then the title.
    UICover* EnterMenu() {
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
        RunFrames(2);  // the fader has started
        auto* cover = dynamic_cast<UICover*>(Mgr()->GetUI(UIPage::UICover));
        EXPECT_NE(cover, nullptr) << "the menu opens the real title";
        return cover;
    }

    static UIMgr* Mgr() { return UIMgr::Instance(); }
    static GameState& State() { return GameApp::GetInstance().GetGameState(); }
    static SoundManager& Sound() { return *SoundManager::Instance(); }

    // Looks at the component's own enabled flag, so input that is switched off is told apart from
    // a missing event system, which is reported as a failure.
    static bool InputOn() {
        engine::GameObject* obj = engine::GameObject::Find("EventSystem");
        auto* events = obj ? obj->GetComponent<engine::EventSystem>() : nullptr;
        EXPECT_NE(events, nullptr);
        return events && events->enabled();
    }

    // Counts over all live objects because GetUI gives one screen per page and could not reveal a
    // second copy opened by mistake.
    static int OpenCount(UIPage page) {
        int n = 0;
        for (BaseUI* ui : engine::FindObjectsOfType<BaseUI>())
            if (ui->page == page) ++n;
        return n;
    }

    static float FadeAlpha() { return FadeAnimationScript::GetInstance()->overlayColor().a; }

    // The settings over the title, opened with its button.
    UISetting* OpenSettings(UICover* cover) {
        // Goes through the title's button rather than ShowUI, so the button's wiring is tested as
        // well. The title has to be open.
        EXPECT_TRUE(testsupport::ClickAt(cover->transform(), "SettingButton"));
        auto* ui = dynamic_cast<UISetting*>(Mgr()->GetUI(UIPage::UISetting));
        EXPECT_NE(ui, nullptr) << "the settings button opens the real settings screen";
        return ui;
    }

    // The menu music plays from a source on the UI camera; null if the camera or the source is
    // absent.
    static engine::AudioSource* MenuMusic() {
        engine::GameObject* cam = engine::GameObject::Find("Canvas/UICamera");
        return cam ? cam->GetComponent<engine::AudioSource>() : nullptr;
    }

    // The turn speed as a new process reads it from the save file on disk.
    float SavedTurnSpeed() {
        // Dropping the state in memory first means that the value can come from the file alone.
        // Screens and state references obtained earlier must not be used after this call.
        RestartProcess();
        GameApp& app = GameApp::GetInstance();
        app.Init();
        EXPECT_TRUE(app.Load()) << "no save file was written";
        return app.GetGameState().cameraSwingSpeed;
    }
};

// --- title ---

TEST_F(UITitleScreensTest, StartPlaysTheEffectFadesTwoSecondsThenTheWeaponScreenFadesInWithInputOff) {
    UICover* cover = EnterMenu();
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(cover->effect) << "the start button's effect";
    engine::GameObject* effect = cover->effect.get();
    EXPECT_FALSE(effect->activeSelf()) << "hidden at rest";
    // The argument includes inactive objects, which is needed because the effect is still hidden
    // here.
    auto* glow = effect->GetComponentInChildren<engine::TweenAnimation>(true);
    ASSERT_NE(glow, nullptr);
    // A value other than 0, so the parameter check below can tell that the index was really passed
    // on and is not just a default.
    DynamicData::Instance()->playerEquiGunIndex = 1;
    ASSERT_TRUE(InputOn());

    ASSERT_TRUE(testsupport::ClickAt(cover->transform(), "StartButton"));
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(glow->tween().isPlaying()) << "the effect's tween plays";
    EXPECT_FALSE(InputOn()) << "input goes off with the press";
    EXPECT_TRUE(FadeAnimationScript::GetInstance()->enableAlphaAnimation);
    RunSeconds(0.1f);
    EXPECT_NE(glow->transform()->localScale(), engine::vec3(1)) << "the light punches";

    RunSeconds(0.9f);
    EXPECT_NEAR(FadeAlpha(), 0.5f, 0.05f) << "a 2 s fade is half way after 1 s";
    // Now 1.85 s after the press, shortly before the 2 s fade ends: nothing may have been switched
    // yet.
    RunSeconds(0.85f);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UICover), cover) << "the title stays until black";
    EXPECT_EQ(Mgr()->GetUI(UIPage::UISelectGun), nullptr);
    EXPECT_FALSE(InputOn());

    // At 2.05 s the screen is black and the change has happened.
    RunSeconds(0.2f);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UICover), nullptr) << "the title is closed when black";
    BaseUI* weapons = Mgr()->GetUI(UIPage::UISelectGun);
    ASSERT_NE(weapons, nullptr);
    EXPECT_EQ(OpenCount(UIPage::UISelectGun), 1);
    // The placeholder shows what it was opened with; the weapon screen itself reads the same.
    if (auto* placeholder = dynamic_cast<UIPlaceholder*>(weapons)) {
        EXPECT_EQ(placeholder->params, (std::vector<int>{1, static_cast<int>(UIPage::UICover)}))
            << "edit the equipped slot, return to the title";
    }
    EXPECT_FALSE(InputOn()) << "off while the weapon screen fades in";
    // The fade back starts at 2 s and lasts 0.3 s. This check falls at 2.2 s, still inside it, and
    // the next at 2.35 s, just after its end.
    RunSeconds(0.15f);
    EXPECT_FALSE(InputOn());
    EXPECT_GT(FadeAlpha(), 0.f);
    RunSeconds(0.15f);
    EXPECT_EQ(FadeAlpha(), 0.f) << "faded back in 0.3 s";
    EXPECT_TRUE(InputOn()) << "on again once the weapon screen is in";
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(UITitleScreensTest, APressDuringTheStartFadeDoesNothing) {
    UICover* cover = EnterMenu();
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(testsupport::ClickAt(cover->transform(), "StartButton"));
    RunSeconds(1.f);
    // A person's click cannot reach it, input being off; a press that reaches the handler does
    // not start the fade or the screen change again.
    ASSERT_TRUE(testsupport::ClickAt(cover->transform(), "StartButton"));
    // Calls the handler directly, past the disabled input, so the handler's own guard against a
    // second press is tested.
    cover->OnStartPressed();
    EXPECT_NEAR(FadeAlpha(), 0.5f, 0.05f) << "the fade goes on from where it was";
    // 2.1 s after the first press. A fade restarted by the second press would not end before 3 s,
    // so the weapon screen would still be missing here.
    RunSeconds(1.1f);
    ASSERT_NE(Mgr()->GetUI(UIPage::UISelectGun), nullptr) << "at 2 s from the first press, not later";
    // Runs on to 3.6 s, beyond the point where a second change of screen would have happened, so a
    // duplicate would be counted below.
    RunSeconds(1.5f);
    EXPECT_EQ(OpenCount(UIPage::UISelectGun), 1);
    EXPECT_EQ(FadeAlpha(), 0.f);
    EXPECT_TRUE(InputOn());
}

TEST_F(UITitleScreensTest, SettingsAndAchievementsOpenOverTheTitleWhichIgnoresTheBackKey) {
    UICover* cover = EnterMenu();
    ASSERT_NE(cover, nullptr);
    // The back key is ignored for a short interval; without this wait the test would pass for the
    // wrong reason.
    RunSeconds(0.6f);
    engine::Input::TapKey(engine::Key::Escape);
    RunFrames(1);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UICover), cover);
    EXPECT_FALSE(FadeAnimationScript::GetInstance()->enableAlphaAnimation);

    ASSERT_NE(OpenSettings(cover), nullptr);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UICover), cover) << "opened over the title";
    Mgr()->HideUI(UIPage::UISetting);
    ASSERT_TRUE(testsupport::ClickAt(cover->transform(), "AchieveButton"));
    BaseUI* achievements = Mgr()->GetUI(UIPage::UIAchievementPanel);
    ASSERT_NE(achievements, nullptr);
    if (auto* placeholder = dynamic_cast<UIPlaceholder*>(achievements)) {
        EXPECT_TRUE(placeholder->params.empty());
    }
    EXPECT_EQ(Mgr()->GetUI(UIPage::UICover), cover);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(UITitleScreensTest, TheShareDayIsTodaysLocalDate) {
    // 23:30 UTC plus 60 minutes is 00:30 on 8 March, so the UTC and local dates differ and the
    // wrong one would be noticed.
    engine::Clock::SetFixedUtc({2024, 3, 7, 23, 30});
    engine::Clock::SetLocalOffsetMinutes(60);  // already 8 March locally
    EXPECT_FALSE(UICover::HasShared()) << "nothing stored";
    // Days are stored as one number, year * 10000 + month * 100 + day, so 8 March 2024 is
    // 20240308. Yesterday's number and 0 count as not shared.
    for (auto [stored, shared] :
         {std::pair{20240308, true}, std::pair{20240307, false}, std::pair{0, false}}) {
        engine::Prefs::SetInt(UICover::ShareRecorderKey, stored);
        EXPECT_EQ(UICover::HasShared(), shared) << stored;
    }
}

// --- settings ---

TEST_F(UITitleScreensTest, TurnSpeedShowsOnItsSliderAndOkStoresTheMovedValueInTheSaveFile) {
    struct Case {
        float speed, minValue, maxValue;
        // The position is (speed - min) / (max - min), kept within 0 to 1: 25 in 10..40 gives 15 /
        // 30 = 0.5, and 60 in 5..45 gives 1.375, shown as 1.
        float shown;
        const char* text;
        float movedTo;
        const char* movedText;
        // The way back is min + position * (max - min): 10 + 0.75 * 30 = 32.5 and 5 + 0.2 * 40 =
        // 13. With equal ends any position gives 20.
        float stored;
    } cases[] = {
        {25, 10, 40, 0.5f, "50%", 0.75f, "75%", 32.5f},
        {25, 5, 45, 0.5f, "50%", 0.2f, "20%", 13.f},  // the template's ends
        {12, 20, 20, 0.f, "0%", 0.6f, "60%", 20.f},   // equal ends: no 0/0 on the screen
        {60, 5, 45, 1.f, "100%", 1.f, "100%", 45.f},  // beyond the right end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " in " << c.minValue << ".." << c.maxValue);
        UICover* cover = EnterMenu();
        ASSERT_NE(cover, nullptr);
        // Set before the settings open, because they place the slider from the state at that
        // moment.
        State().cameraSwingSpeed = c.speed;
        UISetting* ui = OpenSettings(cover);
        ASSERT_NE(ui, nullptr);
        // The page is refreshed by hand only when the ends differ from the template's, so a case
        // that uses those ends checks the position set by the opening itself.
        if (c.minValue != ui->minCtrlValue || c.maxValue != ui->maxCtrlValue) {
            ui->minCtrlValue = c.minValue;
            ui->maxCtrlValue = c.maxValue;
            ui->RefreshPage({});
        }
        EXPECT_FLOAT_EQ(ui->slider1->value(), c.shown);
        EXPECT_EQ(ui->text1->text, c.text);
        // Matters most for the speed of 60: the slider stops at its right end, but the stored
        // speed must stay 60 until OK.
        EXPECT_FLOAT_EQ(State().cameraSwingSpeed, c.speed) << "showing it changes nothing";

        ui->slider1->SetValue(c.movedTo);  // through the template's binding
        EXPECT_EQ(ui->text1->text, c.movedText);
        // 0.337 is cut to 33%, where rounding would give 34%.
        ui->slider2->SetValue(0.337f);
        EXPECT_EQ(ui->text2->text, "33%");
        ASSERT_TRUE(testsupport::ClickAt(ui->transform(), "Panel/OkButton"));
        EXPECT_EQ(Mgr()->GetUI(UIPage::UISetting), nullptr);
        EXPECT_EQ(Mgr()->GetUI(UIPage::UICover), cover) << "back on the title";
        EXPECT_FLOAT_EQ(State().cameraSwingSpeed, c.stored);
        EXPECT_FLOAT_EQ(SavedTurnSpeed(), c.stored);
        RestartProcess();
    }
}

TEST_F(UITitleScreensTest, CancelPutsBothSwitchesBackAndKeepsTheTurnSpeed) {
    struct Case {
        bool music, effect;
    } cases[] = {{true, true}, {true, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << ", effects " << c.effect);
        UICover* cover = EnterMenu();
        ASSERT_NE(cover, nullptr);
        // Both switches are set before the settings open, since Cancel has to bring back the
        // values found at opening.
        Sound().SetMusicOn(c.music);
        Sound().SetEffectOn(c.effect);
        State().cameraSwingSpeed = 25.f;
        UISetting* ui = OpenSettings(cover);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->music->isOn(), c.music);
        EXPECT_EQ(ui->effect->isOn(), c.effect);

        // A person's clicks on both switches set them at once.
        ASSERT_TRUE(testsupport::ClickAt(ui->transform(), "Panel/Music"));
        ASSERT_TRUE(testsupport::ClickAt(ui->transform(), "Panel/Effect"));
        EXPECT_EQ(Sound().MusicOn(), !c.music);
        EXPECT_EQ(Sound().EffectOn(), !c.effect);
        // Moved so that there is something to discard: 0.9 in 5..45 would be 41, and the speed
        // must still be 25 after Cancel.
        ui->slider1->SetValue(0.9f);

        ASSERT_TRUE(testsupport::ClickAt(ui->transform(), "Panel/CancelButton"));
        EXPECT_EQ(Mgr()->GetUI(UIPage::UISetting), nullptr);
        EXPECT_EQ(Sound().MusicOn(), c.music);
        EXPECT_EQ(Sound().EffectOn(), c.effect);
        EXPECT_FLOAT_EQ(State().cameraSwingSpeed, 25.f);
        EXPECT_FLOAT_EQ(SavedTurnSpeed(), 25.f) << "closing saved the unchanged speed";
        RestartProcess();
    }
}

TEST_F(UITitleScreensTest, TheBackKeyActsAsOkKeepingTheMovedSliderAndApplyingTheMusicSwitch) {
    UICover* cover = EnterMenu();
    ASSERT_NE(cover, nullptr);
    engine::AudioSource* music = MenuMusic();
    ASSERT_NE(music, nullptr);
    // The starting volume is needed as a reference, so that the later 0 is known to come from
    // closing the settings.
    ASSERT_EQ(music->volume, 1.f);
    State().cameraSwingSpeed = 25.f;
    UISetting* ui = OpenSettings(cover);
    ASSERT_NE(ui, nullptr);
    ui->slider1->SetValue(0.75f);
    ASSERT_TRUE(testsupport::ClickAt(ui->transform(), "Panel/Music"));
    EXPECT_FALSE(Sound().MusicOn());
    EXPECT_EQ(music->volume, 1.f) << "the switch alone leaves the playing music as it is";

    RunSeconds(0.6f);
    engine::Input::TapKey(engine::Key::Escape);
    RunFrames(1);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UISetting), nullptr);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UICover), cover) << "the key went to the settings only";
    EXPECT_FALSE(Sound().MusicOn());
    EXPECT_EQ(music->volume, 0.f) << "OK applies the music switch";
    // 0.75 in the template's range of 5..45 gives 5 + 0.75 * 40 = 35.
    EXPECT_FLOAT_EQ(State().cameraSwingSpeed, 35.f);
    EXPECT_FLOAT_EQ(SavedTurnSpeed(), 35.f);
}

// --- exit ---

TEST_F(UITitleScreensTest, ExitQuitsOnYesAndClosesOnNoOrTheBackKey) {
    struct Case {
        // Serves as the trace text and, except for the back key, as the path of the button to
        // click.
        const char* how;
        bool quits;
    } cases[] = {{"Panel/YesButton", true}, {"Panel/NoButton", false}, {"back key", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        UICover* cover = EnterMenu();
        ASSERT_NE(cover, nullptr);
        // Opened directly through the manager, as this test is about the answers and not about
        // what brings the question up.
        auto* ui = dynamic_cast<UIExit*>(Mgr()->ShowUI(UIPage::UIExit, {}));
        ASSERT_NE(ui, nullptr) << "the real quit question";
        engine::Transform* question = ui->transform()->Find("Panel/Question");
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->gameObject()->GetComponent<engine::Text>()->text, "确定退出游戏吗？");
        RunSeconds(0.6f);
        if (std::string(c.how) == "back key") {
            engine::Input::TapKey(engine::Key::Escape);
            RunFrames(1);
        } else {
            ASSERT_TRUE(testsupport::ClickAt(ui->transform(), c.how));
        }
        // Quitting just raises a flag in the engine, so the test carries on after Yes and can look
        // at the screens.
        EXPECT_EQ(engine::Engine::quitRequested(), c.quits);
        EXPECT_EQ(Mgr()->GetUI(UIPage::UIExit) == nullptr, !c.quits) << "No closes the question";
        EXPECT_EQ(Mgr()->GetUI(UIPage::UICover), cover);
        // The flag must be cleared by hand: the first case raises it, and the next two expect it
        // to be down.
        engine::Engine::ClearQuit();
        RestartProcess();
    }
}

}  // namespace
