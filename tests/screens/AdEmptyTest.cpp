// The advert manager with a scripted host activity: rewarded videos granted at once while the
// host serves no adverts, stopped game time and the host's answers once it does, the dialog as a
// person answers it, the store channel's rules, one manager across scene loads, a request that
// outlives its scene or gets no answer, the log switch, the desktop host, the unlock button and
// the loading picture.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Delegates.h"
#include "core/DynamicData.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/detail/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "screens/ADButton.h"
#include "screens/AdEmpty.h"
#include "screens/GameOver.h"
#include "screens/HideLoadingImage.h"
#include "screens/Plat.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/AdSupport.h"
#include "tests/support/ScriptedHost.h"

namespace {

using namespace Rotmarch;
using testsupport::AnswerRewardDialog;
using testsupport::RewardDialogShowing;

// Runs the advert manager against a host that records calls and answers on command. Scripting of
// the host comes first, then StartManager wakes the manager, and ServeAdverts switches it from
// granting at once to asking the host. A request passes Grant as its reward, the dialog or Answer
// settles it, and the outcome is read from the granted count and the game's time scale. Tests that
// need a new manager per case call TearDown and SetUp themselves.
class AdEmptyTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        host = &testsupport::ScriptedHost::Install();
    }

    // The manager, awake (it reads the channel then) and started.
    AdEmpty* StartManager() {
        // The channel is read as the manager wakes, so platformName and the phone-build flag have
        // to be scripted before this call. The frame that follows lets the manager start.
        AdEmpty* ads = AdEmpty::Get();
        EXPECT_NE(ads, nullptr);
        RunFrames(1);
        return ads;
    }

    // Switches adverts on the way the host does, by a message, and runs a frame to let it arrive.
    // A failed ASSERT leaves this helper, not the test that called it.
    void ServeAdverts(AdEmpty* ads) {
        host->SendAdTagToTrue();
        RunFrames(1);
        ASSERT_TRUE(ads->AdTag) << "the host's message reaches the manager by its object's name";
    }

    // Sends the host's answer by hand, addressed to the manager's object and method by name. Use
    // it where the timing matters; AnswerRewardedVideos makes the host reply by itself.
    void Answer(const std::string& text) {
        host->Send(testsupport::kAdManagerObject, "ReceiveRewardFromAndroid", text);
        RunFrames(1);
    }

    // Counts runs instead of setting a flag, so a reward paid twice shows as one too many. It
    // captures this, so it must not be run after the fixture is gone.
    NoneParamDelegate Grant() {
        return [this] { ++granted; };
    }

    // Gives "<no text>" when the path or its component is not found, so a changed dialog layout
    // fails a comparison and does not dereference null.
    static std::string DialogText(AdEmpty* ads) {
        engine::Transform* t = ads->transform()->Find("CustomCanvas/Panel/RewardDialog/Text_Dialog");
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text>";
    }

    static float TimeScale() { return engine::Time::timeScale(); }

    testsupport::ScriptedHost* host = nullptr;
    int granted = 0;
};

TEST_F(AdEmptyTest, WithoutTheHostsAdvertsAConfirmedVideoIsGrantedAtOnceAndDecliningGrantsNothing) {
    AdEmpty* ads = StartManager();
    ASSERT_NE(ads, nullptr);
    ASSERT_FALSE(ads->AdTag);

    ads->ShowRewardPanel("观看视频获取奖励", Grant());
    RunFrames(1);
    ASSERT_TRUE(RewardDialogShowing());
    EXPECT_EQ(DialogText(ads), "观看视频获取奖励");
    EXPECT_FLOAT_EQ(TimeScale(), 1.f) << "game time runs while the dialog shows";
    // PlayStopped is separate from the time scale: it is true while the dialog is open even though
    // time runs at 1.
    EXPECT_TRUE(AdEmpty::PlayStopped());
    ASSERT_TRUE(AnswerRewardDialog(true));
    EXPECT_EQ(granted, 1);
    EXPECT_FLOAT_EQ(TimeScale(), 1.f);
    EXPECT_FALSE(RewardDialogShowing());
    EXPECT_FALSE(AdEmpty::PlayStopped());
    EXPECT_EQ(host->CallCount("ADShowReward"), 0) << "no video is asked of a host without adverts";
    EXPECT_TRUE(LogContains("ADShowReward:Reward"));

    // The time scale in force before the request comes back, not always 1.
    engine::Time::SetTimeScale(0.5f);
    ads->ShowRewardPanel("观看视频获取奖励", Grant());
    ASSERT_TRUE(AnswerRewardDialog(true));
    EXPECT_EQ(granted, 2);
    EXPECT_FLOAT_EQ(TimeScale(), 0.5f);

    // Declined: nothing now, and no later answer pays what was declined.
    ads->ShowRewardPanel("观看视频可以复活", Grant());
    ASSERT_TRUE(AnswerRewardDialog(false));
    EXPECT_FALSE(RewardDialogShowing());
    EXPECT_FLOAT_EQ(TimeScale(), 0.5f);
    // The host's success answer arrives after the player declined. The count has to stay at 2, so
    // declining must drop the stored reward as well as close the dialog.
    Answer("Reward");
    EXPECT_EQ(granted, 2);
    EXPECT_FLOAT_EQ(TimeScale(), 0.5f) << "an answer to no request leaves time alone";
}

TEST_F(AdEmptyTest, ServedAdvertsStopTimeUntilTheHostAnswersAndOnlyAWatchedVideoPaysOnce) {
    AdEmpty* ads = StartManager();
    ServeAdverts(ads);

    // The shortfall prompt's request: no dialog, the video at once.
    ads->ShowRewardPanel("", Grant());
    EXPECT_FALSE(RewardDialogShowing());
    EXPECT_FLOAT_EQ(TimeScale(), 0.f);
    // Asserted, not just expected, because the next line calls back() on the recorded calls, which
    // needs at least one.
    ASSERT_EQ(host->CallCount("ADShowReward"), 1);
    EXPECT_EQ(host->calls().back().arg, std::optional<std::string>("Reward"));
    RunSeconds(2.f);
    EXPECT_EQ(granted, 0);
    EXPECT_FLOAT_EQ(TimeScale(), 0.f) << "time waits for the host";
    Answer("Reward");
    EXPECT_EQ(granted, 1);
    EXPECT_FLOAT_EQ(TimeScale(), 1.f);
    Answer("Reward");
    EXPECT_EQ(granted, 1) << "a second answer without a new request runs nothing";

    // A video that was not watched: nothing paid, time goes on.
    host->AnswerRewardedVideos("fail");
    ads->ShowRewardPanel("观看视频获取奖励", Grant());
    ASSERT_TRUE(AnswerRewardDialog(true));
    RunFrames(1);
    // The host's call count runs on through the test: one from the request without a dialog, and
    // this one.
    EXPECT_EQ(host->CallCount("ADShowReward"), 2);
    EXPECT_EQ(granted, 1);
    EXPECT_FLOAT_EQ(TimeScale(), 1.f);
    EXPECT_FALSE(AdEmpty::PlayStopped());

    // A watched one, answered by the host itself.
    host->AnswerRewardedVideos("Reward");
    ads->ShowRewardPanel("观看视频获取奖励", Grant());
    ASSERT_TRUE(AnswerRewardDialog(true));
    RunFrames(1);
    EXPECT_EQ(granted, 2);
    EXPECT_FLOAT_EQ(TimeScale(), 1.f);
}

TEST_F(AdEmptyTest, TheStoreChannelDecidesInterstitialsNativeAdvertsAndWhatShows) {
    // Texts that are empty, unknown or absent all end up as VIVO. OPPO turns an interstitial into
    // a native advert, and MI alone allows a native advert that is not forced. OPPO alone keeps a
    // plat object shown, and MI alone tints the loading picture black.
    struct Case {
        const char* channel;  // null: the host has no such field
        AdEmpty::platformName platform;
        const char* interstitialCall;
        bool nativeUnforced;
        bool platShows;
        engine::Color tint;
    } cases[] = {
        {"OPPO", AdEmpty::platformName::OPPO, "ADShowNative", false, true, {1, 1, 1, 1}},
        {"VIVO", AdEmpty::platformName::VIVO, "ADShowChaPing", false, false, {1, 1, 1, 1}},
        {"MI", AdEmpty::platformName::MI, "ADShowChaPing", true, false, {0, 0, 0, 1}},
        {"", AdEmpty::platformName::VIVO, "ADShowChaPing", false, false, {1, 1, 1, 1}},
        {"HUAWEI", AdEmpty::platformName::VIVO, "ADShowChaPing", false, false, {1, 1, 1, 1}},
        {nullptr, AdEmpty::platformName::VIVO, "ADShowChaPing", false, false, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel ? c.channel : "(no field)");
        // With a null channel the field is never set on the host, which is a different case from
        // an empty text.
        if (c.channel) host->SetStaticText("platformName", c.channel);
        AdEmpty* ads = StartManager();
        ASSERT_NE(ads, nullptr);
        EXPECT_EQ(AdEmpty::CurrentPlatform(), c.platform);

        // Clears what start-up may have asked of the host, so the next check can demand exactly
        // one call.
        host->ClearCalls();
        ads->ADShowChaPing();
        ASSERT_EQ(host->calls().size(), 1u);
        EXPECT_EQ(host->calls()[0].method, c.interstitialCall);
        // An equality, so the line must also be absent on the other channels. That relies on the
        // log starting empty after the TearDown and SetUp below, or the OPPO line would still be
        // found in the VIVO case.
        EXPECT_EQ(LogContains("OPPO平台插屏自动转化为原生"), c.platform == AdEmpty::platformName::OPPO);

        host->ClearCalls();
        ads->ADShowNative(false);
        EXPECT_EQ(host->CallCount("ADShowNative"), c.nativeUnforced ? 1 : 0);
        EXPECT_EQ(LogContains("非小米平台，原生已禁用"), !c.nativeUnforced);
        ads->ADShowNative(true);
        // Counted on top of the unforced request: on MI both go through and make 2, elsewhere the
        // forced one alone makes 1.
        EXPECT_EQ(host->CallCount("ADShowNative"), c.nativeUnforced ? 2 : 1) << "a forced one always shows";

        engine::GameObject* shown = engine::GameObject::Create("OppoOnly");
        shown->AddComponent<plat>();
        engine::GameObject* picture = engine::GameObject::Create("LoadingPicture");
        auto* image = picture->AddComponent<engine::Image>();
        // Grey is neither of the two expected tints, so a component that did nothing would fail
        // for white as well as for black.
        image->color = {0.5f, 0.5f, 0.5f, 1};
        picture->AddComponent<HideLoadingImage>();
        // Checked before a frame runs: the tint is applied as the component is added, whereas
        // hiding the plat object is checked after a frame.
        EXPECT_EQ(image->color, c.tint);
        RunFrames(1);
        EXPECT_EQ(shown->activeSelf(), c.platShows);
        EXPECT_EQ(LogContains("成功设置"), !c.platShows);
        // Each channel needs a new manager and a new host. The pair here balances the framework's
        // own SetUp before the test and TearDown after it, so the last pass ends with a fixture
        // that is set up.
        TearDown();
        SetUp();
    }
}

TEST_F(AdEmptyTest, AFailingHostIsIgnoredAndTheGameGoesOn) {
    // The scripted failure is still recorded as a call, which is why the count below can reach 2:
    // one from the manager directly and one from the game-over component.
    host->FailCallsTo("ADShowChaPing");
    AdEmpty* ads = StartManager();
    ServeAdverts(ads);
    ads->ADShowChaPing();
    EXPECT_TRUE(LogContains("ADShowChaPing"));
    engine::GameObject::Create("Over")->AddComponent<GameOver>();
    EXPECT_TRUE(LogContains("游戏结束"));
    EXPECT_EQ(host->CallCount("ADShowChaPing"), 2) << "the game-over component asks for one when shown";
    // Calls the four remaining host requests through member pointers. Closing the native advert
    // goes out under another name, DestroyNativeAd; the sum of 4 covers one call for each.
    for (auto call : {&AdEmpty::SignoutOnlyAccount, &AdEmpty::Btn_DisableShowBanner,
                      &AdEmpty::Btn_EnableShowBanner, &AdEmpty::Btn_CloseNativeAd})
        (ads->*call)();
    EXPECT_EQ(host->CallCount("SignOutOnlyAccount") + host->CallCount("DisableShowBanner") +
                  host->CallCount("EnableShowBanner") + host->CallCount("DestroyNativeAd"),
              4);
    EXPECT_TRUE(LogContains("CloseNativeAd"));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(AdEmptyTest, ASecondManagerDestroysItselfAndTheFirstKeepsItsState) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    RunFrames(1);
    AdEmpty* first = AdEmpty::Instance();
    ASSERT_NE(first, nullptr) << "the menu scene holds the manager";
    EXPECT_EQ(first->gameObject()->name(), testsupport::kAdManagerObject);
    // Besides enabling adverts this marks the first manager. A manager that had replaced it would
    // show by a different pointer or by a lost AdTag.
    ServeAdverts(first);
    EXPECT_TRUE(LogContains("赋值自身instance"));

    // Main is loaded twice in a row, so the manager it holds meets the surviving one more than
    // once. After two frames just one may be left.
    for (const char* scene : {"loading", "Main", "Main"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
        RunFrames(2);
        EXPECT_EQ(AdEmpty::Instance(), first);
        EXPECT_EQ(engine::FindObjectsOfType<AdEmpty>().size(), 1u);
        EXPECT_TRUE(first->AdTag);
    }
    EXPECT_TRUE(LogContains("销毁自身"));
    // Host messages still find the first by name.
    first->AdTag = false;
    ServeAdverts(first);
}

TEST_F(AdEmptyTest, NothingAskedForInASceneThatHasGoneRunsAndTimeStartsAgain) {
    AdEmpty* ads = StartManager();
    ServeAdverts(ads);  // and the host never answers

    // The request is made with time already at 0, so putting back the scale from before would
    // leave the next scene frozen. A scene change has to set 1 instead.
    engine::Time::SetTimeScale(0.f);  // a paused level: its pause screen restores time when it goes
    ads->ShowRewardPanel("", Grant());
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("loading"));
    EXPECT_FLOAT_EQ(TimeScale(), 1.f) << "the new scene's one-second wait must run out";
    Answer("Reward");
    EXPECT_EQ(granted, 0);

    // The same rule for a request still at its question: the load takes the dialog away, and an
    // answer after that pays nothing.
    ads->ShowRewardPanel("观看视频获取奖励", Grant());
    ASSERT_TRUE(RewardDialogShowing());
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("loading"));
    EXPECT_FALSE(RewardDialogShowing());
    EXPECT_FALSE(AdEmpty::PlayStopped());
    Answer("Reward");
    EXPECT_EQ(granted, 0);
}

TEST_F(AdEmptyTest, AnUnansweredVideoStopsTimeOnlyUntilTheWindowIsBackOrForABoundedWait) {
    AdEmpty* ads = StartManager();
    ServeAdverts(ads);
    engine::Time::SetTimeScale(0.5f);
    ads->ShowRewardPanel("", Grant());
    // Longer steps than a normal frame keep the number of frames in these long waits small.
    const float step = 0.1f;
    // Stops one second short of the bound; the next 1.5 seconds go half a second past it. The wait
    // has to count real time, because game time stands still at a scale of 0 and would never reach
    // the bound.
    RunSeconds(AdEmpty::kAnswerWaitSeconds - 1.f, step);
    EXPECT_FLOAT_EQ(TimeScale(), 0.f);
    RunSeconds(1.5f, step);
    EXPECT_FLOAT_EQ(TimeScale(), 0.5f) << "the wait is over; the time scale from before comes back";
    EXPECT_TRUE(LogContains("has not answered the rewarded video"));
    // The request no longer counts as pending and play goes on, but its reward is kept, so the
    // late answer below still pays once.
    EXPECT_FALSE(AdEmpty::RewardPending());
    Answer("Reward");
    EXPECT_EQ(granted, 1) << "a video watched to its end still pays, however late";
    EXPECT_FLOAT_EQ(TimeScale(), 0.5f);

    // The video's activity covers the game (no focus) for longer than the bound: that is the
    // video's time. The window comes back: time goes on.
    ads->ShowRewardPanel("", Grant());
    engine::detail::InputApplyEvent({engine::detail::InputEvent::FocusLost});
    // Twice the bound without focus and time is still stopped, so the wait does not run out while
    // the window is away. Regaining focus then restores 0.5 within one frame, with no reward,
    // since no answer came.
    RunSeconds(2 * AdEmpty::kAnswerWaitSeconds, step);
    EXPECT_FLOAT_EQ(TimeScale(), 0.f);
    engine::detail::InputApplyEvent({engine::detail::InputEvent::FocusGained});
    RunFrames(1);
    EXPECT_FLOAT_EQ(TimeScale(), 0.5f);
    EXPECT_EQ(granted, 1);
}

TEST_F(AdEmptyTest, TheLogIsSwitchedOffOnlyInAPhoneBuild) {
    struct Case {
        bool phone;
        bool logOn;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone ? "phone" : "desktop or test");
        host->SetPhoneBuild(c.phone);
        StartManager();
        // The forced setting would hide the manager's own switch. It is lifted just long enough to
        // read the result, then forcing and logging are turned back on so that later log checks
        // work.
        engine::Debug::SetForceEnabled(false);
        const bool on = engine::Debug::enabled();
        engine::Debug::SetForceEnabled(true);
        engine::Debug::SetEnabled(true);
        EXPECT_EQ(on, c.logOn);
        TearDown();
        SetUp();
    }
    EXPECT_FALSE(engine::DesktopHost().phoneBuild());
}

TEST_F(AdEmptyTest, TheDesktopHostReadsTheChannelAndAnswersAVideoItCannotShowWithFail) {
    // Takes the place of the scripted host before the manager wakes, so this test does not use the
    // fixture's host pointer. The object name tells the desktop host where to send its answers.
    engine::Host::Install(std::make_unique<engine::DesktopHost>("MI", AdEmpty::kObjectName));
    AdEmpty* ads = StartManager();
    EXPECT_EQ(AdEmpty::CurrentPlatform(), AdEmpty::platformName::MI);
    ads->ShowRewardPanel("", Grant());
    EXPECT_EQ(granted, 1) << "no adverts served: granted at once";
    // Told that adverts are served after all, it still has no video to show.
    ads->SetAdTagToTrue();
    ads->ShowRewardPanel("", Grant());
    // Time is stopped as the request goes out, and the host's answer arrives with the next frame.
    // It brings time back to 1 but leaves the count at 1, as a video that was not watched does.
    EXPECT_FLOAT_EQ(TimeScale(), 0.f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(TimeScale(), 1.f);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(LogContains("Host (desktop): ADShowReward(\"Reward\")"));
}

TEST_F(AdEmptyTest, UnlockButtonsHideWithoutAdvertsAndUnlockForGoodAfterOneVideo) {
    AdEmpty* ads = StartManager();
    // The parent's name matters: a button of type ParentName takes "ShopOffer" as its key and
    // ignores the one set on it.
    engine::GameObject* parent =
        engine::GameObject::Create("ShopOffer", engine::GameObject::Find("Canvas")->transform());
    // Activating the object is what settles the key and reads the stored unlock. Both can be
    // checked as soon as this returns, while hiding a button for want of adverts is checked after
    // a frame.
    auto make = [&](AdKeyType type, const std::string& key) {
        engine::GameObject* obj = engine::GameObject::Create("Unlock", parent->transform());
        obj->SetActive(false);  // so the fields are set before it wakes
        obj->AddComponent<engine::Button>();
        auto* b = obj->AddComponent<ADButton>();
        b->adKeyType = type;
        b->key = key;
        obj->SetActive(true);
        return b;
    };
    ADButton* hidden = make(AdKeyType::Input, "unused");
    RunFrames(1);
    EXPECT_FALSE(hidden->gameObject()->activeSelf()) << "no adverts: no unlock buttons";

    ServeAdverts(ads);
    host->AnswerRewardedVideos("Reward");
    // Makes sure that the stored key found later was written by the unlock in this test.
    ASSERT_FALSE(engine::Prefs::HasKey("ShopOffer"));
    struct Case {
        AdKeyType type;
        const char* key;        // as set in the editor
        const char* expectKey;  // null: a new GUID
        bool stored;
    } cases[] = {
        {AdKeyType::ParentName, "ignored", "ShopOffer", true},
        {AdKeyType::Input, "gun_unlock_M4", "gun_unlock_M4", true},
        {AdKeyType::Guid, "ignored", nullptr, false},
    };
    std::vector<std::string> guids;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ADButton* b = make(c.type, c.key);
        if (c.expectKey) {
            EXPECT_EQ(b->key, c.expectKey);
        } else {
            // A GUID written as text has 32 hex digits and 4 hyphens, 36 characters in all.
            EXPECT_EQ(b->key.size(), 36u);
            guids.push_back(b->key);
            // A second button made with the same settings has to get another key. Both keys are
            // kept for the search of the settings file at the end.
            guids.push_back(make(c.type, c.key)->key);
            EXPECT_NE(guids[0], guids[1]) << "a GUID is new for every button";
        }
        RunFrames(1);
        ASSERT_TRUE(b->gameObject()->activeSelf());
        b->GetComponent<engine::Button>()->Press();
        ASSERT_TRUE(RewardDialogShowing());
        EXPECT_EQ(DialogText(ads), "观看视频解锁");
        ASSERT_TRUE(AnswerRewardDialog(true));
        // The first frame after the dialog lets the scripted host's answer arrive; by the end of
        // the second the button must be unlocked and hidden.
        RunFrames(2);
        EXPECT_TRUE(b->unlocked());
        EXPECT_FALSE(b->gameObject()->activeSelf());
        // The two named keys are written to the settings. A GUID is new for each button, so a
        // stored one could never be matched again.
        EXPECT_EQ(engine::Prefs::HasKey(b->key), c.stored);
        if (c.stored) {
            EXPECT_EQ(engine::Prefs::GetInt(b->key), 1);
            EXPECT_TRUE(make(c.type, c.key)->unlocked()) << "a new button of the same key starts unlocked";
        }
    }
    // Nothing of the GUID buttons reached the settings file.
    engine::Prefs::Save();
    std::ifstream file(engine::Prefs::file());
    std::stringstream text;
    text << file.rdbuf();
    for (const std::string& g : guids) EXPECT_EQ(text.str().find(g), std::string::npos);
}

TEST_F(AdEmptyTest, TheLoadingPictureShowsForFourSecondsOfRealTimeEvenWithTimeStopped) {
    AdEmpty* ads = StartManager();
    engine::GameObject* picture = ads->Loading1;
    ASSERT_NE(picture, nullptr);
    ASSERT_FALSE(picture->activeSelf());
    // With game time stopped a scaled timer would never end, so the picture going away proves that
    // real time is counted.
    engine::Time::SetTimeScale(0.f);
    ads->Loading(picture);
    EXPECT_TRUE(picture->activeSelf());
    // 0.1 seconds before the limit, then 0.2 more, which lands 0.1 seconds past it.
    RunSeconds(AdEmpty::kLoadingSeconds - 0.1f);
    EXPECT_TRUE(picture->activeSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(picture->activeSelf());
    auto* image = picture->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->name, "menu/loading");
}

}  // namespace
