// The achievement screen in the menu scene, clicked as a person clicks it: the empty list this
// game ships with, rows of a test registry (progress, Roman tier, stars, the three button states,
// the order), claims that pay, toast and move to the next tier, rewards that must not pay, the
// close callback of the screen that opened it, and the announcement's stack and timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/AchievementGroup.h"
#include "core/AchievementInfoManager.h"
#include "core/AchievementSystem.h"
#include "core/ResourceConfigScript.h"
#include "core/SignManager.h"
#include "core/TipType.h"
#include "engine/core/Debug.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "screens/AchievementPanel.h"
#include "screens/AchievementUIItem.h"
#include "screens/AchievementUIPop.h"
#include "screens/UIShowTip.h"
#include "tests/screens/LevelSelectFixture.h"

namespace {

using namespace Rotmarch;
using levelselect::LevelSelectTest;

// The four kinds in the test registry. Tests use these names to store a tier, find a row whatever
// its position, and compare row orders.
constexpr auto kCoin = AchievementType::Achievement_GetCoin;
constexpr auto kDiamond = AchievementType::Achievement_GetDiamond;
constexpr auto kGuns = AchievementType::Achievement_OwnGuns;
constexpr auto kLogin = AchievementType::Achievement_LoginCount;

// Stores a kind's place in its tiers as a previous session left it.
void StoreTier(AchievementType type, int current, bool complete, bool receive) {
    // The tier index counts from zero: 2 is the third tier, shown as III. A finished kind is
    // stored as its last tier with both flags set, so the two-tier guns use 1, true, true.
    engine::Prefs::SetInt(AchievementGroup::CurrentIndexKey(type), current);
    engine::Prefs::SetInt(AchievementGroup::IsCompleteKey(type), complete ? 1 : 0);
    engine::Prefs::SetInt(AchievementGroup::IsReceiveKey(type), receive ? 1 : 0);
}

// Drives the achievement list from start-up to payment. StartWithRecords puts a registry in place
// and starts the menu, OpenFromTitle clicks the list open, Rows and RowOf find what it built, and
// Claim clicks a row's button. The results are then read from the balances, the row's widgets and
// Toasts. Balances are set before the list opens, because a row measures progress with the number
// it was built with.
class AchievementScreensTest : public LevelSelectTest {
protected:
    // The registry the menu's start-up builds, in this order.
    static std::vector<AchievementInfo> Records() {
        // Each tier is a threshold and a reward text of kind_amount pairs parted by commas. The
        // threshold takes the place of {0}: the first coin tier reads "拥有 100 金币" and pays 100
        // coins and 5 diamonds. The order of the records matters, since rows that are not waiting
        // for a claim keep it.
        return {
            {kDiamond,
             "钻石收藏家",
             "拥有 {0} 颗钻石",
             {{10, "Coin_10"}, {50, "Coin_20"}, {100, "Diamond_2"}}},
            {kGuns, "军火库", "拥有 {0} 把枪", {{1, "Coin_1"}, {2, "Coin_2"}}},
            {kCoin, "小富翁", "拥有 {0} 金币", {{100, "Coin_100,Diamond_5"}, {500, "Coin_50"}}},
            {kLogin, "常来看看", "登录 {0} 天", {{1, "Diamond_3"}}},
        };
    }

    void StartWithRecords(std::vector<AchievementInfo> records = Records()) {
        // The loader has to be in place before StartMenu, whose start-up builds the registry from
        // it. The lambda holds its own copy of the records, so it stays usable after this method
        // returns.
        AchievementInfoManager::SetRecordLoader([records] { return records; });
        StartMenu();
    }

    // Alert_cash takes a change, not a balance, so the present balance is subtracted first: going
    // from 100 to 135 passes 35, and a lower target passes a negative number.
    static void SetCash(int cash) { State().Alert_cash(cash - State().Cash()); }
    static void SetDiamond(int diamond) { State().Alert_diamond(diamond - State().Diamond()); }

    // The title's achievement button, pressed as a person presses it.
    AchievementPanel* OpenFromTitle() {
        BaseUI* cover = Mgr()->GetUI(UIPage::UICover);
        // An EXPECT, because a gtest ASSERT cannot be used in a function that returns a value.
        // Failure comes back as null, which the callers assert on.
        EXPECT_NE(cover, nullptr);
        if (!cover || !testsupport::ClickAt(cover->transform(), "AchieveButton")) return nullptr;
        return Panel();
    }
    static AchievementPanel* Panel() {
        // Null when the page is not open, which the tests use as the sign that the list has
        // closed.
        return dynamic_cast<AchievementPanel*>(Mgr()->GetUI(UIPage::UIAchievementPanel));
    }
    static engine::Transform* Grid(AchievementPanel* panel) {
        return panel && panel->gridRect ? panel->gridRect->transform() : nullptr;
    }
    static std::vector<AchievementUIItem*> Rows(AchievementPanel* panel) {
        std::vector<AchievementUIItem*> rows;
        // The grid's child order is the order on screen. A child without the component is kept as
        // a null entry, so the size still equals the number of children; RowOf skips such entries.
        // A null panel gives an empty list.
        if (engine::Transform* grid = Grid(panel))
            for (int i = 0; i < grid->childCount(); ++i)
                rows.push_back(grid->GetChild(i)->gameObject()->GetComponent<AchievementUIItem>());
        return rows;
    }
    static AchievementUIItem* RowOf(AchievementPanel* panel, AchievementType type) {
        for (AchievementUIItem* row : Rows(panel))
            if (row && row->achieveGather && row->achieveGather->type() == type) return row;
        return nullptr;
    }
    // Asks whether the object is active in the hierarchy, so a hidden parent also counts as not
    // shown. A path that is not found fails the test, and does not pass quietly as "hidden".
    static bool RowShows(AchievementUIItem* row, const std::string& path) {
        engine::Transform* t = row->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t && t->gameObject()->activeInHierarchy();
    }
    static int StarsShown(AchievementUIItem* row) {
        int n = 0;
        // The && binds tighter than the ?:, so the whole condition picks 1 or 0, and a null slot
        // adds nothing.
        for (const auto& star : row->starArray) n += star && star->activeInHierarchy() ? 1 : 0;
        return n;
    }
    // The amounts and kinds of the toasts on screen.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        const ResourceConfigScript* registry = ResourceConfigScript::Instance();
        for (UIShowTip* tip : engine::FindObjectsOfType<UIShowTip>()) {
            // The kind is told by comparing the icon with the registry's coin sprite. Whatever
            // does not match is listed as diamond, and a toast without a number text appears as
            // "?".
            const bool coin = tip->icon && registry && tip->icon->sprite == registry->coinIcon;
            out.push_back((tip->num ? tip->num->text : "?") + (coin ? " cash" : " diamond"));
        }
        // Sorted so that the comparisons do not depend on the order in which objects are found.
        // The sort is by text, so "100 cash" comes before "5 diamond".
        std::sort(out.begin(), out.end());
        return out;
    }
    // Destroys at once, not at the end of a frame, so the next Toasts call sees just what was made
    // after this point.
    static void ClearToasts() {
        for (UIShowTip* tip : engine::FindObjectsOfType<UIShowTip>())
            engine::DestroyImmediate(tip->gameObject());
    }
    // Returns void so that ASSERT can be used; a failure leaves this helper but not the calling
    // test. The click is also expected to land on a button that is not interactable, which is how
    // a claim that must do nothing is tried.
    void Claim(AchievementUIItem* row) {
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(testsupport::ClickAt(row->transform(), "ClaimButton"));
    }
};

TEST_F(AchievementScreensTest, TheShippedEmptyListSaysSoAndClosesByButtonOrBackKey) {
    // Both ways of closing run the same checks. RestartProcess at the end of a pass lets the
    // second one start the menu anew.
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        StartMenu();
        AchievementPanel* panel = OpenFromTitle();
        ASSERT_NE(panel, nullptr) << "the title opens the real achievement screen";
        EXPECT_TRUE(Rows(panel).empty());
        EXPECT_TRUE(panel->emptyTip && panel->emptyTip->activeInHierarchy());
        EXPECT_EQ(TextAt(panel, "Panel/Scroll/Empty/Text"), "暂无成就");
        EXPECT_EQ(panel->gridRect->sizeDelta().y, 0.f) << "no rows take no height";
        if (backKey) {
            RunSeconds(0.6f);
            // The tap is input for the next frame, so one frame has to run before the panel can be
            // expected to be gone.
            engine::Input::TapKey(engine::Key::Escape);
            RunFrames(1);
        } else {
            Click(panel, "Panel/CloseButton");
        }
        EXPECT_EQ(Panel(), nullptr);
        EXPECT_NE(Mgr()->GetUI(UIPage::UICover), nullptr) << "the title is still there";
        EXPECT_EQ(ErrorCount(), 0);
        RestartProcess();
    }
}

TEST_F(AchievementScreensTest, RowsShowTierProgressStarsAndStateWithWaitingRewardsFirst) {
    StoreTier(kDiamond, 2, false, false);  // on its third tier
    StoreTier(kGuns, 1, true, true);       // finished
    StartWithRecords();
    // Set after the menu starts and before the list opens. 135 coins pass the first tier's 100,
    // while 35 diamonds fall short of the third tier's 100, which gives one row to claim and one
    // still open.
    SetCash(135);
    SetDiamond(35);
    AchievementPanel* panel = OpenFromTitle();
    ASSERT_NE(panel, nullptr);
    const auto rows = Rows(panel);
    ASSERT_EQ(rows.size(), 4u);
    // Reached and waiting first (coins, then the login day), then the others in registry order.
    std::vector<AchievementType> order;
    for (AchievementUIItem* row : rows) order.push_back(row->achieveGather->type());
    EXPECT_EQ(order, (std::vector<AchievementType>{kCoin, kLogin, kDiamond, kGuns}));
    EXPECT_EQ(panel->gridRect->sizeDelta().y, 4 * 132.f + 3 * 12.f) << "four rows and three gaps";

    const ResourceConfigScript* registry = ResourceConfigScript::Instance();
    ASSERT_NE(registry, nullptr);
    // A finished row shows no reward and no claim button, so its icon and amount are null and its
    // bar values are zero here. The loop leaves it before those fields are read.
    struct Expect {
        AchievementType type;
        const char *name, *desc, *progress, *button;
        float bar, barMax;
        int stars;
        bool interactable, reward, finished;
        std::shared_ptr<engine::Sprite> icon;
        const char* amount;
    };
    const Expect expects[] = {
        // 135 coins against 100: a full bar, capped text; the last pair's amount and icon.
        {kCoin, "小富翁 I", "拥有 100 金币", "100/100", AchievementUIItem::kClaimText, 100, 100, 0, true,
         true, false, registry->diamondIcon, "5"},
        {kDiamond, "钻石收藏家 III", "拥有 100 颗钻石", "35/100", AchievementUIItem::kOpenText, 35, 100, 2,
         false, true, false, registry->diamondIcon, "2"},
        {kGuns, "军火库 II", "拥有 2 把枪", "", AchievementUIItem::kDoneText, 0, 0, 5, false, false, true,
         nullptr, nullptr},
    };
    for (const Expect& e : expects) {
        AchievementUIItem* row = RowOf(panel, e.type);
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(row->nameText->text);
        EXPECT_EQ(row->nameText->text, e.name);
        EXPECT_EQ(row->processText->text, e.progress);
        EXPECT_EQ(row->buttonText->text, e.button);
        // Stars count the tiers already claimed: two for diamonds on the third tier, none for
        // coins whose first tier is still unclaimed. A finished kind shows all five, though guns
        // have just two tiers.
        EXPECT_EQ(StarsShown(row), e.stars);
        EXPECT_EQ(RowShows(row, "Reward"), e.reward);
        EXPECT_EQ(RowShows(row, "RewardMax"), e.finished);
        EXPECT_EQ(RowShows(row, "ClaimButton"), !e.finished);
        // Everything below belongs to a row with a tier still to reach or claim. Going on for a
        // finished row would compare a std::string with the null amount.
        if (e.finished) continue;
        EXPECT_EQ(row->descText->text, e.desc);
        EXPECT_FLOAT_EQ(row->processBar->maxValue(), e.barMax);
        EXPECT_FLOAT_EQ(row->processBar->value(), e.bar);
        EXPECT_EQ(row->button->interactable, e.interactable);
        // The button's look follows its state: full opacity when it can be pressed, half when it
        // cannot.
        EXPECT_FLOAT_EQ(row->buttonImage->color.a, e.interactable ? 1.f : 0.5f);
        EXPECT_EQ(row->rewardImg->sprite, e.icon);
        EXPECT_EQ(row->rewardText->text, e.amount);
    }
    EXPECT_TRUE(LogContains("成就已达成"));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(AchievementScreensTest, ClaimPaysToastsSavesAndShowsTheNextTierWithTheSameProgress) {
    StoreTier(kGuns, 1, true, true);  // finished
    StartWithRecords();
    SetCash(135);
    SetDiamond(0);
    const int diamonds = 0;
    AchievementPanel* panel = OpenFromTitle();
    ASSERT_NE(panel, nullptr);
    AchievementUIItem* coins = RowOf(panel, kCoin);
    Claim(coins);
    // 135 coins plus the tier's 100 make 235, and both pairs of "Coin_100,Diamond_5" are paid by
    // the one click.
    EXPECT_EQ(State().Cash(), 235);
    EXPECT_EQ(State().Diamond(), diamonds + 5);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"100 cash", "5 diamond"}));
    // The second tier, measured with the number the row was built with (not the new 235).
    EXPECT_EQ(coins->nameText->text, "小富翁 II");
    EXPECT_EQ(coins->processText->text, "135/500");
    EXPECT_EQ(coins->buttonText->text, AchievementUIItem::kOpenText);
    EXPECT_FALSE(coins->button->interactable);
    EXPECT_EQ(StarsShown(coins), 1);
    EXPECT_EQ(coins->rewardText->text, "50");
    EXPECT_EQ(coins->rewardImg->sprite, ResourceConfigScript::Instance()->coinIcon);
    Claim(coins);  // not reached: nothing
    EXPECT_EQ(State().Cash(), 235);

    // The login day is its only tier: claimed, the kind is finished and moves behind the others.
    ClearToasts();
    AchievementUIItem* login = RowOf(panel, kLogin);
    // The coin row is no longer waiting, yet it keeps index 0 and the login row index 1. Rows are
    // sorted when the list is built, not on a claim.
    ASSERT_EQ(Rows(panel)[1], login) << "rows do not move on a claim";
    Claim(login);
    // 5 diamonds from the coin tier and 3 from the login tier.
    EXPECT_EQ(State().Diamond(), diamonds + 8);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"3 diamond"}));
    EXPECT_EQ(login->buttonText->text, AchievementUIItem::kDoneText);
    EXPECT_EQ(login->processText->text, "");
    EXPECT_FALSE(RowShows(login, "ClaimButton"));
    EXPECT_FALSE(RowShows(login, "Reward"));
    EXPECT_TRUE(RowShows(login, "RewardMax"));
    EXPECT_EQ(ErrorCount(), 0);

    // Reopening builds the rows again. Nothing waits now: 8 diamonds are under 10 and 235 coins
    // are under 500, so the result is plain registry order, with the finished guns still ahead of
    // the coins.
    Click(panel, "Panel/CloseButton");
    panel = OpenFromTitle();
    ASSERT_NE(panel, nullptr);
    std::vector<AchievementType> order;
    for (AchievementUIItem* row : Rows(panel)) order.push_back(row->achieveGather->type());
    EXPECT_EQ(order, (std::vector<AchievementType>{kDiamond, kGuns, kCoin, kLogin}));

    // Each payment was saved: a new process reads the balances back.
    RestartProcess();
    StartMenu();
    EXPECT_EQ(State().Cash(), 235);
    EXPECT_EQ(State().Diamond(), diamonds + 8);
}

TEST_F(AchievementScreensTest, RewardsThatCannotBePaidPayNothingAndSaySo) {
    StartWithRecords();
    AchievementGroup* login = AchievementInfoManager::Instance()->GetAchieveGroup(kLogin);
    ASSERT_NE(login, nullptr);
    // The login tier's threshold is 1, so one counted login day makes the row claimable in every
    // case below.
    ASSERT_GE(SignManager::Instance().LoginDayNum(), 1) << "the login tier is reached";
    struct Case {
        const char* rewards;
        int cash, diamonds;
        std::vector<std::string> toasts;
        bool claimed;
        const char* error;  // a part of the error line, or null for none
    };
    // A text that does not parse pays nothing at all: "Coin_100,Diamond_x" withholds even its
    // readable 100 coins and leaves the tier unclaimed. A well-formed pair of an unknown kind is
    // different: it is reported and passed over, the other pairs are paid, and the tier counts as
    // claimed.
    const Case cases[] = {
        {"Coin_100,Diamond_5", 100, 5, {"100 cash", "5 diamond"}, true, nullptr},
        {"Coin_100,Gem_7", 100, 0, {"100 cash"}, true, "unknown reward \"Gem\" in \"Coin_100,Gem_7\""},
        {"Coin_100,Diamond", 100, 0, {"100 cash"}, true, nullptr},  // a trailing name is ignored
        {"Coin_100,Diamond_x", 0, 0, {}, false, "\"Coin_100,Diamond_x\" does not parse"},
        {"Coin_-5", 0, 0, {}, false, "\"Coin_-5\" does not parse"},
        {"Coin_1e12", 0, 0, {}, false, "\"Coin_1e12\" does not parse"},
        {"Diamond_,Coin_5", 0, 0, {}, false, "\"Diamond_,Coin_5\" does not parse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rewards);
        // Emptied for each case, so that the error count and the log search below see this
        // reward's lines alone.
        engine::Debug::ClearCapture();
        // Puts the login kind back to its unclaimed first tier, since the cases that pay leave it
        // claimed.
        StoreTier(kLogin, 0, false, false);
        login->achievementInfo.AchiItems[0].Rewards = c.rewards;
        // The reward text is changed in the tier list and in the group's current item, so that
        // both agree before the row is built.
        login->nextItem = login->achievementInfo.AchiItems[0];
        // Balances carry over from case to case, so payments are measured as differences. After
        // the first two cases the cash has already risen by 200.
        const int cash = State().Cash(), diamonds = State().Diamond();
        AchievementPanel* panel = OpenFromTitle();
        ASSERT_NE(panel, nullptr);
        AchievementUIItem* row = RowOf(panel, kLogin);
        EXPECT_EQ(row->buttonText->text, AchievementUIItem::kClaimText) << "a claimable row says so";
        Claim(row);
        EXPECT_EQ(State().Cash() - cash, c.cash);
        EXPECT_EQ(State().Diamond() - diamonds, c.diamonds);
        EXPECT_EQ(Toasts(), c.toasts);
        EXPECT_EQ(login->isReceive(), c.claimed) << "a reward that cannot be read stays to claim";
        if (c.error) {
            EXPECT_EQ(ErrorCount(), 1);
            EXPECT_TRUE(LogContains(c.error));
            EXPECT_TRUE(LogContains("Achievement_LoginCount \"常来看看\" tier 1")) << "names the achievement";
        } else {
            EXPECT_EQ(ErrorCount(), 0);
        }
        ClearToasts();
        Click(panel, "Panel/CloseButton");
        ASSERT_EQ(Panel(), nullptr);
    }
}

TEST_F(AchievementScreensTest, ClosingRefreshesTheLevelSelectsDotAndNeverReachesAScreenThatIsGone) {
    StartWithRecords();
    ASSERT_NE(Reenter(), nullptr);
    // The dot depends on the stored completion state, which opening the list brings up to date. So
    // it is off now and on after the first open and close, with no claim in between.
    EXPECT_FALSE(Shown("AchievementButton/RedPoint")) << "nothing is reached before the list shows it";
    Click("AchievementButton");
    ASSERT_NE(Panel(), nullptr);
    Click(Panel(), "Panel/CloseButton");
    EXPECT_TRUE(Shown("AchievementButton/RedPoint")) << "the login day waits";

    Click("AchievementButton");
    AchievementPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // A claim may reach the next tier at once; claim until nothing waits.
    for (int pass = 0; pass < 4; ++pass)
        for (AchievementUIItem* row : Rows(panel))
            if (row->achieveGather->isComplete() && !row->achieveGather->isReceive()) Claim(row);
    EXPECT_FALSE(AchievementInfoManager::Instance()->IsAchievementComplete());
    // The dot is still on although nothing waits, which shows that the close callback refreshes
    // it, not the claim.
    EXPECT_TRUE(Shown("AchievementButton/RedPoint")) << "refreshed when the list closes";
    Click(panel, "Panel/CloseButton");
    EXPECT_FALSE(Shown("AchievementButton/RedPoint"));

    // The level select goes while the list is open: closing the list still works.
    Click("AchievementButton");
    ASSERT_NE(Panel(), nullptr);
    // Takes away the screen that the list's close callback belongs to. The close below must still
    // remove the list without logging an error.
    Mgr()->HideUI(UIPage::UILevel);
    ASSERT_EQ(Level(), nullptr);
    Click(Panel(), "Panel/CloseButton");
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(AchievementScreensTest, TheAnnouncementStacksReachedKindsAndShowsEachForFiveSeconds) {
    StartWithRecords();
    // Creating the object is what sets AchievementUIPop::instance. The announcements below reach
    // the screen through that pointer.
    engine::GameObject* obj = engine::Instantiate(engine::Resources::LoadTemplate("AchievementUIPop"));
    ASSERT_NE(obj, nullptr);
    auto* pop = obj->GetComponent<AchievementUIPop>();
    ASSERT_EQ(AchievementUIPop::instance, pop);
    AchievementSystem& sys = AchievementSystem::Instance();
    // 60 diamonds also pass the second tier's 50, but one call announces one tier. The second coin
    // call compares 100 with 500 and adds nothing, so two entries wait on the stack.
    sys.AchievementPopUI(kDiamond, 60);  // tier 1 (10)
    sys.AchievementPopUI(kCoin, 100);    // tier 1 (100)
    sys.AchievementPopUI(kCoin, 100);    // tier 2 needs 500
    ASSERT_EQ(pop->achieveUIPool.size(), 2u);
    pop->JudgeStackIsEmpty();
    EXPECT_EQ(pop->achieveItem.type(), kCoin) << "the newest first";
    EXPECT_TRUE(pop->showAchieve);
    // 4.9 seconds is just inside the five and the further 0.2 makes 5.1, just past them, so the
    // pair brackets the limit.
    RunSeconds(4.9f);
    EXPECT_TRUE(pop->showAchieve);
    RunSeconds(0.2f);
    EXPECT_FALSE(pop->showAchieve);
    // The timer is back at its full length once the display ends, ready for the next entry.
    EXPECT_FLOAT_EQ(pop->showDuration, AchievementUIPop::kShowSeconds);
    pop->JudgeStackIsEmpty();
    EXPECT_EQ(pop->achieveItem.type(), kDiamond);
    pop->JudgeStackIsEmpty();  // empty: nothing changes
    EXPECT_EQ(pop->achieveItem.type(), kDiamond);

    // Destroying the object must also clear the static pointer. The call after it reaches the
    // second diamond tier, and would use a destroyed object if the pointer were kept.
    engine::DestroyImmediate(obj);
    EXPECT_EQ(AchievementUIPop::instance, nullptr);
    sys.AchievementPopUI(kDiamond, 60);  // tier 2 (50): announced to nobody
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
