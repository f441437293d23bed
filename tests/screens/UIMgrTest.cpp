// The screen manager: opening pages with parameters, the registry, closing, the back key and the
// screen input switch.
#include <gtest/gtest.h>

#include <utility>

#include "core/GameApp.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/BaseUI.h"
#include "screens/UIGetReward.h"
#include "screens/UIPlaceholder.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using namespace Rotmarch;

// Drives the screen manager through the fixture's mgr and compares what ShowUI returns with what
// GetUI and registeredScreens report afterwards. Where a screen is expected to go away, the tests
// hold it in an engine::Ref, which turns false once its object is destroyed, while a raw pointer
// would dangle. The back key tests first let game time pass, because presses are limited by that
// clock. A second fixture at the end opens a panel by its template name through GameApp instead of
// by page.
class UIMgrTest : public screentest::ScreenTest {};

TEST_F(UIMgrTest, OpensAPageUnderTheCanvasWithItsParameters) {
    // A page whose screen is still a labelled placeholder shows what it was given.
    BaseUI* ui = mgr->ShowUI(UIPage::UIRank, {1, 0});
    // ShowUI hands back the base type. The cast shows which screen was really built, and a null
    // stops the test before the placeholder's fields are read.
    auto* rank = dynamic_cast<UIPlaceholder*>(ui);
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->page, UIPage::UIRank);
    EXPECT_EQ(rank->params, (std::vector<int>{1, 0}));
    ASSERT_NE(rank->label.get(), nullptr);
    EXPECT_EQ(rank->label->text, "UIRank [1, 0]");
    EXPECT_EQ(ui->transform()->parent()->gameObject()->name(), "Canvas");
    auto* rect = ui->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // Being attached to the canvas must leave no offset, size difference or scale behind on the
    // page's rectangle.
    EXPECT_EQ(rect->anchoredPosition(), engine::vec2(0, 0));
    EXPECT_EQ(rect->sizeDelta(), engine::vec2(0, 0));
    EXPECT_EQ(ui->transform()->localScale(), engine::vec3(1));
    EXPECT_EQ(mgr->GetUI(UIPage::UIRank), ui);
    EXPECT_EQ(mgr->GetUI(UIPage::UICover), nullptr);
    EXPECT_EQ(ErrorCount(), 0);
}

// A page whose screen is not built yet is never a dead end: a click on it closes it, also where
// its back key is taken.
TEST_F(UIMgrTest, APlaceholderPageClosesOnAClick) {
    // The second pair clears backKeyCloses, which shows that closing on a click does not depend on
    // that flag.
    for (auto [page, backKeyCloses] : {std::pair{UIPage::UIRank, true}, std::pair{UIPage::UIArena, false}}) {
        BaseUI* ui = mgr->ShowUI(page, {});
        auto* placeholder = dynamic_cast<UIPlaceholder*>(ui);
        ASSERT_NE(placeholder, nullptr) << UIPageName(page);
        placeholder->backKeyCloses = backKeyCloses;
        ASSERT_TRUE(testsupport::ClickAt(ui->transform(), "Label"));
        EXPECT_EQ(mgr->GetUI(page), nullptr) << UIPageName(page);
    }
}

TEST_F(UIMgrTest, HideClosesAtOnceAndRunsTheCloseCallbackOnce) {
    int closed = 0;
    // SetOnCloseCallBack returns the screen, so it can be chained onto ShowUI. The callback holds
    // closed by reference, so the counter has to outlive the screen.
    BaseUI* ui = mgr->ShowUI(UIPage::UIShop, {})->SetOnCloseCallBack([&] { ++closed; });
    engine::Ref<BaseUI> ref(ui);
    mgr->HideUI(UIPage::UIShop, true);
    EXPECT_FALSE(ref);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(mgr->GetUI(UIPage::UIShop), nullptr);
    mgr->HideUI(UIPage::UIShop, true);  // nothing open: nothing happens
    // A frame is run before counting again, so that a callback deferred to a later frame would
    // show up as a second call.
    RunFrames(1);
    EXPECT_EQ(closed, 1);
    // Reopening gives a fresh screen that the registry reaches.
    BaseUI* again = mgr->ShowUI(UIPage::UIShop, {});
    EXPECT_EQ(mgr->GetUI(UIPage::UIShop), again);
}

TEST_F(UIMgrTest, ClosingASecondCopyOfAPageKeepsTheFirstRegistered) {
    BaseUI* first = mgr->ShowUI(UIPage::UISetting, {});
    // Opening a page that is already open builds another copy, but the registry keeps one entry
    // per page, and that entry stays with the first copy.
    BaseUI* second = mgr->ShowUI(UIPage::UISetting, {});
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(mgr->GetUI(UIPage::UISetting), first);
    EXPECT_EQ(mgr->registeredScreens().size(), 1u);
    // HideUI takes a page and would reach the registered first copy, so the second is destroyed
    // directly. Its teardown must not drop the registry entry merely because the page matches.
    engine::DestroyImmediate(second->gameObject());
    ASSERT_EQ(mgr->GetUI(UIPage::UISetting), first);
    engine::Ref<BaseUI> ref(first);
    mgr->HideUI(UIPage::UISetting);
    EXPECT_FALSE(ref);
}

TEST_F(UIMgrTest, ToastsAreNeverRegistered) {
    BaseUI* a = mgr->ShowUI(UIPage::UIShowTip, {5, 1});
    BaseUI* b = mgr->ShowUI(UIPage::UIShowTip, {3});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(mgr->GetUI(UIPage::UIShowTip), nullptr);
    EXPECT_TRUE(mgr->registeredScreens().empty());
    // With no registry entry to find, HideUI leaves both toasts alone.
    mgr->HideUI(UIPage::UIShowTip);
    EXPECT_TRUE(a->alive());
    EXPECT_TRUE(b->alive());
}

TEST_F(UIMgrTest, RewardPopupGetsItsThreeValues) {
    mgr->ShowUIGetReward(100, 5, "M4");
    auto* reward = dynamic_cast<UIGetReward*>(mgr->GetUI(UIPage::UIGetReward));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->cashNum, 100);
    EXPECT_EQ(reward->diaNum, 5);
    EXPECT_EQ(reward->gunName, "M4");
    EXPECT_EQ(reward->gunText->text, "M4");
    // The first popup has to be closed before the next one opens. Otherwise GetUI would go on
    // returning the old one with its 100 and 5.
    mgr->HideUI(UIPage::UIGetReward);
    mgr->ShowUIGetReward(0, 5, "");
    reward = dynamic_cast<UIGetReward*>(mgr->GetUI(UIPage::UIGetReward));
    ASSERT_NE(reward, nullptr);
    // An amount of 0 hides its item, while the 5 keeps the other one visible.
    EXPECT_FALSE(reward->cashItem->gameObject()->activeSelf());
    EXPECT_TRUE(reward->diaItem->gameObject()->activeSelf());
}

TEST_F(UIMgrTest, PagesThatCannotOpenLogOneLine) {
    // Page values that have no screen give null and one error line each, so the count stands at 2
    // after both.
    EXPECT_EQ(mgr->ShowUI(static_cast<UIPage>(21), {}), nullptr);
    EXPECT_EQ(mgr->ShowUI(static_cast<UIPage>(40), {}), nullptr);
    EXPECT_EQ(ErrorCount(), 2);
    // Without the canvas even a valid page cannot open. This step comes last because it spoils the
    // scene for every page after it.
    engine::DestroyImmediate(engine::GameObject::Find("Canvas"));
    EXPECT_EQ(mgr->ShowUI(UIPage::UILevel, {}), nullptr);
    EXPECT_EQ(ErrorCount(), 3);
    EXPECT_TRUE(LogContains("has no object \"Canvas\""));
    EXPECT_TRUE(mgr->registeredScreens().empty());
}

TEST_F(UIMgrTest, BackKeyReachesTheTopScreenOncePerHalfSecondOfGameTime) {
    // Moves game time past the half second, so that the first press is not refused as too early.
    PassTime(1.f);
    BaseUI* below = mgr->ShowUI(UIPage::UIRank, {});
    BaseUI* top = mgr->ShowUI(UIPage::UILottery, {});
    engine::Ref<BaseUI> belowRef(below), topRef(top);
    PressBack();
    EXPECT_FALSE(topRef);  // the placeholder closes on back
    EXPECT_TRUE(belowRef);
    // The presses fall at 0, 0.3 and 0.6 s. The last one is delivered although it comes only 0.3 s
    // after the ignored one, so an ignored press does not restart the interval.
    PassTime(0.3f);
    PressBack();  // 0.3 s later: ignored
    EXPECT_TRUE(belowRef);
    PassTime(0.3f);
    PressBack();
    EXPECT_FALSE(belowRef);
}

TEST_F(UIMgrTest, BackKeySkipsScreensThatDoNotAcceptIt) {
    PassTime(1.f);
    BaseUI* below = mgr->ShowUI(UIPage::UIArena, {});
    BaseUI* overlay = mgr->ShowUI(UIPage::UIEndlessMode, {});
    // The overlay was opened last and lies on top, yet the press passes through it to the screen
    // below, and only that one closes.
    overlay->acceptBackKey = false;
    engine::Ref<BaseUI> belowRef(below), overlayRef(overlay);
    PressBack();
    EXPECT_FALSE(belowRef);
    EXPECT_TRUE(overlayRef);
}

TEST_F(UIMgrTest, BackKeyIsIgnoredDuringAFadeOrWithoutAFader) {
    PassTime(1.f);
    engine::Ref<BaseUI> ui(mgr->ShowUI(UIPage::UIShop, {}));
    fader->FadeInBlack(0.2f, nullptr);
    RunFrames(1);
    PressBack();
    EXPECT_TRUE(ui);
    // The ignored press did not count: a press right after the fade, within 0.5 s, is delivered.
    RunSeconds(0.25f);
    ASSERT_FALSE(fader->enableAlphaAnimation);
    PressBack();
    EXPECT_FALSE(ui);

    engine::Ref<BaseUI> other(mgr->ShowUI(UIPage::UIShop, {}));
    // Once the fader is destroyed GetInstance gives null. The full second that passes before the
    // press rules out the half-second limit as the reason it is ignored.
    engine::DestroyImmediate(fader->gameObject());
    EXPECT_EQ(FadeAnimationScript::GetInstance(), nullptr);
    PassTime(1.f);
    PressBack();
    EXPECT_TRUE(other);
}

TEST_F(UIMgrTest, AfterAHonouredPressOnAPausedGameFurtherPressesWaitForGameTime) {
    PassTime(1.f);
    engine::Ref<BaseUI> a(mgr->ShowUI(UIPage::UIArena, {}));
    engine::Ref<BaseUI> b(mgr->ShowUI(UIPage::UIPause, {}));
    PressBack();
    EXPECT_FALSE(b);
    engine::Time::SetTimeScale(0.f);
    // At time scale 0 these two seconds add no game time, so the half second since the honoured
    // press is still running. Back at scale 1, 0.6 s is enough.
    RunSeconds(2.f);
    PressBack();
    EXPECT_TRUE(a);
    engine::Time::SetTimeScale(1.f);
    PassTime(0.6f);
    PressBack();
    EXPECT_FALSE(a);
}

TEST_F(UIMgrTest, ScreenInputSwitchFollowsTheScenesEventSystem) {
    auto* events = engine::GameObject::Find("EventSystem")->GetComponent<engine::EventSystem>();
    mgr->SetUIEnable(false);
    EXPECT_FALSE(events->enabled());
    mgr->SetUIEnable(true);
    EXPECT_TRUE(events->enabled());
    // The next scene brings its own event system, which the switch then finds.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("loading"));
    // The component has to be looked up again, since events belonged to the scene that was just
    // replaced.
    auto* next = engine::GameObject::Find("EventSystem")->GetComponent<engine::EventSystem>();
    mgr->SetUIEnable(false);
    EXPECT_FALSE(next->enabled());
}

TEST_F(UIMgrTest, SceneChangeLeavesAnEmptyRegistry) {
    mgr->ShowUI(UIPage::UILevel, {});
    mgr->ShowUI(UIPage::UIShop, {});
    mgr->DoChangeScene();
    EXPECT_TRUE(mgr->registeredScreens().empty());
    EXPECT_EQ(mgr->GetUI(UIPage::UILevel), nullptr);
    // This page is left open while the scene is loaded without DoChangeScene, so its entry has to
    // disappear along with the scene.
    mgr->ShowUI(UIPage::UIDaily, {});
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("loading"));
    EXPECT_TRUE(mgr->registeredScreens().empty());
}

}  // namespace

namespace {

// Uses the same scene set-up as the manager tests, under a suite name of its own.
class GameAppScreensTest : public screentest::ScreenTest {};

TEST_F(GameAppScreensTest, ShowUIPlacesATemplateByNameUnderTheCanvas) {
    engine::GameObject* obj = Rotmarch::GameApp::GetInstance().ShowUI("UIExit", 7);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->name(), "UIExit");
    EXPECT_EQ(obj->transform()->parent()->gameObject()->name(), "Canvas");
    // The second argument becomes the panel's local z, so 7 gives (0, 0, 7).
    EXPECT_EQ(obj->transform()->localPosition(), engine::vec3(0, 0, 7));
    EXPECT_EQ(Rotmarch::GameApp::GetInstance().ShowUI("NoSuchPanel", 0), nullptr);
    EXPECT_EQ(ErrorCount(), 1);
}

}  // namespace
