// The popups and the shop over the real menu scene, clicked as a person clicks: the toast and what
// each kind shows, two toasts at once, the reward popup's tiles, the shortfall prompt's video
// top-ups and its buy-first form, the shop's offers, the money panel's counters, and the older
// prompt, gift page and tip. Rewarded videos go through the menu's advert manager: its dialog is
// answered with a click, and a scripted host answers the videos once it serves adverts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Weapon.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "core/GameState.h"
#include "core/ResourceConfigScript.h"
#include "core/SaveFile.h"
#include "core/TipType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "screens/AdEmpty.h"
#include "screens/UIGetReward.h"
#include "screens/UIGift.h"
#include "screens/UIMgr.h"
#include "screens/UIMoneyPanel.h"
#include "screens/UINeedBuy.h"
#include "screens/UINotEnough.h"
#include "screens/UIShangCheng.h"
#include "screens/UIShowTip.h"
#include "screens/UITip.h"
#include "tests/support/AdSupport.h"
#include "tests/support/GameTest.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/UiSupport.h"

namespace {

using namespace Rotmarch;

// Clicks through the popups, the shop and the money panel on the menu scene and checks what they
// show, what they pay and when they go. SetUp loads the menu and keeps the screen manager, the
// canvas and the scripted host; Open shows a screen through the manager, Click and PressBack act
// on it as input would. The balances live in the app's shared game state and run on from case to
// case, so payments are checked as differences, and Saved reads the file back to be compared with
// Now.
class PopupTest : public testsupport::GameTest {
protected:
    // The host is installed before the scene loads, so whatever the menu asks of a host while it
    // starts reaches the scripted one. A failed assertion here makes gtest skip the test body, so
    // the tests can use these members without checking them again.
    void SetUp() override {
        GameTest::SetUp();
        host = &testsupport::ScriptedHost::Install();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));  // the start-up chain: a save exists
        RunFrames(2);
        mgr = UIMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        canvas = engine::GameObject::Find("Canvas")->transform();
        // Pictures of their own, so a toast's coin and diamond are told apart whatever the art is.
        ResourceConfigScript* registry = ResourceConfigScript::Instance();
        ASSERT_NE(registry, nullptr);
        // The tests compare sprites by pointer, so two separately made sprites differ even if they
        // looked alike.
        registry->coinIcon = engine::Sprite::FromColor({1, 0.8f, 0.2f, 1}, {32, 32});
        registry->diamondIcon = engine::Sprite::FromColor({0.4f, 0.8f, 1, 1}, {32, 32});
        RunSeconds(1.f);  // past the menu's fade-in and the back key's interval
    }

    // Returned by reference: a test that sets a level or a balance through it changes the state
    // the screens work on.
    static GameState& State() { return GameApp::GetInstance().GetGameState(); }

    // From now on the host serves adverts and answers every video with `answer`.
    void ServeAdverts(const std::string& answer) {
        // The host announces that it has adverts; the frame that follows lets the advert manager
        // take this in before its tag is checked.
        host->SendAdTagToTrue();
        RunFrames(1);
        ASSERT_TRUE(AdEmpty::Instance() && AdEmpty::Instance()->AdTag);
        // The answer holds until it is replaced, so a test may call AnswerRewardedVideos again
        // before a click to change the outcome of the next video.
        host->AnswerRewardedVideos(answer);
    }

    // Reads the text by its path below the advert manager. If that path does not exist it returns
    // a readable marker, so the comparison in the test fails with a message instead of following a
    // null pointer.
    static std::string DialogText() {
        engine::Transform* t =
            AdEmpty::Instance()->transform()->Find(std::string(testsupport::kRewardDialog) + "/Text_Dialog");
        return t ? t->gameObject()->GetComponent<engine::Text>()->text : "<no dialog text>";
    }

    // Shows a page through the manager and casts it to the class the test expects; the result is
    // null if the page is of another class. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value, so callers that go on to use the pointer assert it
    // themselves. The meaning of param depends on the page: value and kind for a toast, the
    // TipType for a prompt, the index for the gift page.
    template <class T>
    T* Open(UIPage page, const std::vector<int>& param = {}) {
        auto* ui = dynamic_cast<T*>(mgr->ShowUI(page, param));
        EXPECT_NE(ui, nullptr) << UIPageName(page) << " is not its real screen";
        return ui;
    }

    // The path is relative to the screen's root. True tells that the click was delivered, not that
    // anything reacted: the tests also click a title and inert buttons and expect true. What the
    // click did has to be checked separately.
    bool Click(engine::Component* ui, const std::string& path) {
        return testsupport::ClickAt(ui->transform(), path);
    }

    // The key is handled in the first frame. The wait after it also moves game time on by 0.6
    // seconds, which ages any toast still on the screen.
    void PressBack() {
        engine::Input::TapKey(engine::Key::Escape);
        RunFrames(1);
        RunSeconds(0.6f);  // the next press is delivered again
    }

    // Searches by type, because toasts are not registered with the manager and GetUI cannot find
    // them.
    static std::vector<UIShowTip*> Toasts() { return engine::FindObjectsOfType<UIShowTip>(); }

    // Cash and diamonds as one value, so that a single EXPECT_EQ compares both. The -1 defaults
    // keep a pair that was never filled from passing for an empty purse.
    struct Balances {
        int cash = -1, diamonds = -1;
        bool operator==(const Balances&) const = default;
    };
    static Balances Now() { return {State().Cash(), State().Diamond()}; }
    // The balances in the save file, read into a fresh model.
    static Balances Saved() {
        // A new model on the same configuration is prepared with Init and InitLevelData before the
        // file is loaded into it. The running state is left alone, so the result shows what was
        // really written. The run totals are read only because Load asks for them.
        GameState saved(GameApp::GetInstance().GetGameConfig());
        saved.Init();
        saved.InitLevelData();
        RunTotals run;
        SaveFile file;
        EXPECT_EQ(file.Load(saved, run), SaveFile::LoadResult::Loaded);
        return {saved.Cash(), saved.Diamond()};
    }

    // Story levels 1..n won, n + 1 open, the rest locked.
    static void WinStoryLevels(int n) {
        // With n = 4, levels 1 to 4 become Complete, 5 Open and 6 to 30 Lock; with n = 0 only
        // level 1 is open. All thirty are written, so nothing is left over from an earlier case.
        for (int id = 1; id <= 30; ++id)
            State().GetLevelData(id)->state = id <= n       ? LevelState::Complete
                                              : id == n + 1 ? LevelState::Open
                                                            : LevelState::Lock;
        // The number the state derives from the levels has to agree with n before a test builds on
        // it.
        ASSERT_EQ(State().GetCompleteLevelNum(), n);
    }

    // An object counts as shown only if it and its parents are active, so a piece inside a hidden
    // panel is not shown. A null pointer counts as not shown. The overload below does the same for
    // a plain game object.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

    UIMgr* mgr = nullptr;
    engine::Transform* canvas = nullptr;
    testsupport::ScriptedHost* host = nullptr;
};

// ---- the toast ----

TEST_F(PopupTest, ToastShowsWhatItsKindPicks) {
    const ResourceConfigScript* registry = ResourceConfigScript::Instance();
    // The one piece of the toast that a kind is expected to show. AMOUNT stands for the number and
    // its icon together, NOTHING for a toast with all of its pieces hidden.
    enum Shows { AMOUNT, TIP, VIDEO_CD, VIDEO_MAX, TIP_MSG, NOTHING };
    // The param is the value followed by the kind, and a missing kind means 0. The rows cover
    // kinds 0 to 7 and, with 8 and -1, one on each side of them, where the diamond is expected.
    struct Case {
        std::vector<int> param;
        Shows shows;
        std::shared_ptr<engine::Sprite> icon;  // of an amount
        std::string text;
    } cases[] = {
        {{500, 0}, AMOUNT, registry->coinIcon, "500"},
        {{7}, AMOUNT, registry->coinIcon, "7"},  // no kind: cash
        {{5, 1}, AMOUNT, registry->diamondIcon, "5"},
        {{3, 8}, AMOUNT, registry->diamondIcon, "3"},
        {{4, -1}, AMOUNT, registry->diamondIcon, "4"},
        {{0, 3}, TIP, nullptr, ""},
        {{30, 4}, VIDEO_CD, nullptr, "请稍候, 30 秒后再次观看!"},
        {{0, 5}, VIDEO_MAX, nullptr, ""},
        {{0, 7}, TIP_MSG, nullptr, ""},
        {{0, 2}, NOTHING, registry->gunSprite[10], ""},  // the gun picture, left hidden
        {{0, 6}, NOTHING, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << (c.param.size() > 1 ? c.param[1] : 0));
        auto* toast = Open<UIShowTip>(UIPage::UIShowTip, c.param);
        ASSERT_NE(toast, nullptr);
        // Each piece is compared with the expectation both ways, so a piece wrongly left on fails
        // just as one wrongly hidden does.
        EXPECT_EQ(Shown(toast->num.get()), c.shows == AMOUNT);
        EXPECT_EQ(Shown(toast->icon.get()), c.shows == AMOUNT);
        EXPECT_EQ(Shown(toast->tip.get()), c.shows == TIP);
        EXPECT_EQ(Shown(toast->videoCD.get()), c.shows == VIDEO_CD);
        EXPECT_EQ(Shown(toast->videoMax.get()), c.shows == VIDEO_MAX);
        EXPECT_EQ(Shown(toast->tipMsg.get()), c.shows == TIP_MSG);
        if (c.shows == AMOUNT) {
            EXPECT_EQ(toast->num->text, c.text);
        }
        if (c.shows == VIDEO_CD) {
            EXPECT_EQ(toast->videoCD->text, c.text);
        }
        // The icon is compared even where it is hidden: kind 2 sets the gun picture but shows
        // nothing.
        if (c.icon) {
            EXPECT_EQ(toast->icon->sprite, c.icon);
        }
        if (c.shows == TIP_MSG) {
            // The free text is not part of the parameters; it is written after the toast has
            // opened.
            toast->InitTipMsg("自由文字");
            EXPECT_EQ(toast->tipMsg->text, "自由文字");
        }
        // Removed directly, since hiding the page through the manager does not reach a toast.
        engine::DestroyImmediate(toast->gameObject());
    }
    EXPECT_TRUE(mgr->GetUI(UIPage::UIShowTip) == nullptr);
}

TEST_F(PopupTest, TwoToastsShowAtOnceAndEachGoesWhenItsOwnAnimationEnds) {
    // A Ref turns false once its object is destroyed, which is how the test sees a toast go
    // without touching a dead pointer.
    engine::Ref<UIShowTip> first(Open<UIShowTip>(UIPage::UIShowTip, {100, 0}));
    engine::Ref<UIShowTip> second(Open<UIShowTip>(UIPage::UIShowTip, {2, 1}));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(mgr->GetUI(UIPage::UIShowTip), nullptr) << "toasts are never registered";
    // Both are seen: the second opens below the first.
    engine::vec2 a[4], b[4];
    first->transform()->Find("Panel")->GetComponent<engine::RectTransform>()->GetCornersIn(canvas, a);
    second->transform()->Find("Panel")->GetComponent<engine::RectTransform>()->GetCornersIn(canvas, b);
    // Both sets of corners are in canvas space with y upwards: corner 1 is an upper one and corner
    // 0 a lower one. The second panel's top must therefore lie under the first panel's bottom.
    EXPECT_LT(b[1].y, a[0].y) << "the second toast covers the first";
    // Hiding the page must leave both toasts alone, as the manager holds neither.
    mgr->HideUI(UIPage::UIShowTip);
    EXPECT_TRUE(first && second);
    // The first two open at 0 s and the third at 0.8 s. At 1.4 s all three live; at 2.2 s the
    // first two are gone while the third, 1.4 s old, remains; at 3.2 s it has gone too. A toast's
    // life must therefore lie between 1.4 and 2.2 seconds, and a change of its animation length
    // has to respect that.
    RunSeconds(0.8f);
    engine::Ref<UIShowTip> third(Open<UIShowTip>(UIPage::UIShowTip, {3, 1}));
    RunSeconds(0.6f);
    EXPECT_TRUE(first && second && third) << "a toast shows for more than a second";
    // It rises while it shows.
    EXPECT_GT(first->transform()->Find("Panel")->localPosition().y, 140.f);
    RunSeconds(0.8f);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(third) << "each toast keeps its own time";
    RunSeconds(1.f);
    EXPECT_FALSE(third);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(PopupTest, ToastLetsClicksAndTheBackKeyThroughToTheScreenBelow) {
    auto* shop = Open<UIShangCheng>(UIPage::UIShop);
    ASSERT_NE(shop, nullptr);
    // A toast right over the first offer's button.
    auto* toast = Open<UIShowTip>(UIPage::UIShowTip, {0, 3});
    auto* button = shop->transform()->Find("Offer0/BuyButton")->GetComponent<engine::RectTransform>();
    engine::vec2 c[4];
    // The corners are taken in the toast's own space, because the panel is placed in it. Half the
    // sum of two opposite corners is the centre: (100, 40) and (180, 80) give (140, 60).
    button->GetCornersIn(toast->transform(), c);
    toast->transform()->Find("Panel")->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        (c[0] + c[2]) * 0.5f);
    ASSERT_TRUE(Click(shop, "Offer0/BuyButton"));
    EXPECT_TRUE(testsupport::RewardDialogShowing()) << "the click went through the toast";
    // The dialog is answered first, so that the back key pressed next is meant for the shop and
    // not for the dialog.
    ASSERT_TRUE(testsupport::AnswerRewardDialog(false));
    engine::Ref<UIShangCheng> ref(shop);
    PressBack();
    EXPECT_FALSE(ref) << "the back key reaches the shop under the toast";
}

// ---- the reward popup ----

TEST_F(PopupTest, RewardPopupPlacesATileForEachThingGiven) {
    // The expected place of a tile. The row is centred on x = 0: a single tile stands at 0, two
    // stand at -120 and 120, three at -190, 0 and 190.
    struct Tile {
        std::string name;
        float x;
    };
    // What is given, and the tiles expected from left to right: cash, diamonds, gun. A zero amount
    // or an empty gun name gets no tile, and the last row checks that a reward of nothing still
    // opens the popup.
    struct Case {
        int cash, diamonds;
        std::string gun;
        std::vector<Tile> tiles;
    } cases[] = {
        {0, 5, "", {{"DiaItem", 0}}},
        {100, 5, "M4", {{"CashItem", -190}, {"DiaItem", 0}, {"GunItem", 190}}},
        {100, 0, "M4", {{"CashItem", -120}, {"GunItem", 120}}},
        {0, 0, "Desert Eagle", {{"GunItem", 0}}},
        {0, 0, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cash << "/" << c.diamonds << "/" << c.gun);
        mgr->ShowUIGetReward(c.cash, c.diamonds, c.gun);
        auto* popup = dynamic_cast<UIGetReward*>(mgr->GetUI(UIPage::UIGetReward));
        ASSERT_NE(popup, nullptr);
        std::vector<std::string> shown;
        // The names are collected in the order of showItem, so the comparison covers both which
        // tiles are shown and their sequence.
        for (engine::RectTransform* tile : popup->showItem) shown.push_back(tile->gameObject()->name());
        std::vector<std::string> expected;
        for (const Tile& t : c.tiles) expected.push_back(t.name);
        EXPECT_EQ(shown, expected);
        for (const Tile& t : c.tiles) {
            auto* tile = popup->transform()->Find("Panel/" + t.name)->GetComponent<engine::RectTransform>();
            EXPECT_TRUE(tile->gameObject()->activeSelf()) << t.name;
            EXPECT_FLOAT_EQ(tile->anchoredPosition().x, t.x) << t.name;
            EXPECT_FLOAT_EQ(tile->anchoredPosition().y, 10.f) << t.name << ": its y stays";
        }
        // Tiles that are not part of the reward must be hidden, not merely absent from showItem.
        for (const char* hidden : {"CashItem", "DiaItem", "GunItem"})
            if (std::find(expected.begin(), expected.end(), hidden) == expected.end()) {
                EXPECT_FALSE(Shown(popup->transform()->Find(std::string("Panel/") + hidden)->gameObject()))
                    << hidden;
            }
        // The texts are written whether or not their tile is shown, so a reward without cash still
        // reads \"0\" in the hidden tile.
        EXPECT_EQ(popup->cashText->text, std::to_string(c.cash));
        EXPECT_EQ(popup->diaText->text, std::to_string(c.diamonds));
        EXPECT_EQ(popup->gunText->text, c.gun);
        if (!c.gun.empty()) {
            EXPECT_EQ(popup->gunSprite->sprite, State().GetWeaponByName(c.gun)->GunSprite());
        }
        // Closed before the next case, so that GetUI then returns the popup opened for that case.
        mgr->HideUI(UIPage::UIGetReward);
    }
}

TEST_F(PopupTest, RewardPopupKeepsItsPictureForAnUnknownGunAndClosesWithGetOrTheBackKey) {
    mgr->ShowUIGetReward(0, 0, "No Such Gun");
    auto* popup = dynamic_cast<UIGetReward*>(mgr->GetUI(UIPage::UIGetReward));
    ASSERT_NE(popup, nullptr);
    // The expected picture is read from the template itself, so the test holds whatever art the
    // template carries. A name that matches no weapon changes the text but leaves this picture.
    const auto authored = engine::Resources::LoadTemplate("UIGetReward")
                              .root()
                              ->transform()
                              ->Find("Panel/GunItem/GunSprite")
                              ->GetComponent<engine::Image>()
                              ->sprite;
    EXPECT_EQ(popup->gunSprite->sprite, authored);
    EXPECT_EQ(popup->gunText->text, "No Such Gun");
    engine::Ref<UIGetReward> ref(popup);
    ASSERT_TRUE(Click(popup, "Panel/Title"));  // a click beside the button does nothing
    EXPECT_TRUE(ref);
    ASSERT_TRUE(Click(popup, "Panel/GetButton"));
    EXPECT_FALSE(ref);
    // Opened a second time because the click on the button has closed the first popup; the back
    // key needs one of its own.
    mgr->ShowUIGetReward(1, 0, "");
    engine::Ref<BaseUI> again(mgr->GetUI(UIPage::UIGetReward));
    ASSERT_TRUE(again);
    PressBack();
    EXPECT_FALSE(again);
}

// ---- the shortfall prompt ----

TEST_F(PopupTest, VideoTopUpPaysByThePromptsKindAndTheLastWonLevel) {
    // The expected cash is a flat 1000 while no level is won. After that it is 1.8 times the size
    // of the last won level's reward, cut to a whole number: 250 gives 450, 333 gives 599.4 and so
    // 599, and -250 pays like 250. A diamond prompt pays 2 whatever the level, and an unwatched
    // video pays nothing.
    struct Case {
        const char* what;
        TipType type;
        int won;         // story levels won
        int lastReward;  // the reward of the last one won
        bool watched;
        int cash, diamonds;  // paid
    } cases[] = {
        {"cash, nothing won yet", TipType::CASH, 0, 0, true, 1000, 0},
        {"cash after level 4", TipType::CASH, 4, 250, true, 450, 0},
        {"cash, a reward that truncates", TipType::CASH, 4, 333, true, 599, 0},
        {"cash, a negative reward", TipType::CASH, 4, -250, true, 450, 0},
        {"diamonds", TipType::DIAMOND, 4, 250, true, 0, 2},
        {"video not watched", TipType::CASH, 4, 250, false, 0, 0},
        {"diamond video not watched", TipType::DIAMOND, 0, 0, false, 0, 0},
    };
    ServeAdverts("Reward");
    // The host counts its calls over the whole test, so the expected number grows by one with each
    // case: one click asks for exactly one video.
    int videos = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A toast from the case before may still be playing; without this the count of one toast
        // further down would be wrong.
        for (UIShowTip* t : Toasts()) engine::DestroyImmediate(t->gameObject());
        WinStoryLevels(c.won);
        // Level 4 is the last won level in the rows that win four. In the rows that win none it is
        // locked, and its reward must not matter.
        State().GetLevelData(4)->reward = c.lastReward;
        const int cash = State().Cash(), diamonds = State().Diamond();
        auto* prompt = Open<UINeedBuy>(UIPage::UINeedBuy, {static_cast<int>(c.type)});
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->btnText1->text, "免费");
        // Set before the click, since the click asks for the video at once.
        host->AnswerRewardedVideos(c.watched ? "Reward" : "fail");
        engine::Ref<UINeedBuy> ref(prompt);
        ASSERT_TRUE(Click(prompt, "Panel/Button1"));
        EXPECT_FALSE(testsupport::RewardDialogShowing()) << "no dialog: the video is asked for at once";
        EXPECT_EQ(host->CallCount("ADShowReward"), ++videos);
        RunFrames(2);  // the host's answer
        // Game time has to run at normal speed again after the video, whether it was watched or
        // not.
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
        EXPECT_EQ(State().Cash() - cash, c.cash);
        EXPECT_EQ(State().Diamond() - diamonds, c.diamonds);
        // An unwatched video leaves the prompt open, so the player can still choose again.
        EXPECT_EQ(static_cast<bool>(ref), !c.watched) << "a watched video closes the prompt";
        const std::vector<UIShowTip*> toasts = Toasts();
        if (!c.watched) {
            EXPECT_TRUE(toasts.empty());
            continue;
        }
        ASSERT_EQ(toasts.size(), 1u);
        // One of the two amounts is zero in each paying row, so their sum is the number paid: 450
        // + 0 or 0 + 2.
        EXPECT_EQ(toasts[0]->num->text, std::to_string(c.cash + c.diamonds));
        EXPECT_EQ(toasts[0]->icon->sprite, c.type == TipType::CASH
                                               ? ResourceConfigScript::Instance()->coinIcon
                                               : ResourceConfigScript::Instance()->diamondIcon);
        // The payment must already be in the save file, not only in memory.
        EXPECT_EQ(Saved(), Now());
    }
}

TEST_F(PopupTest, BuyFirstPromptBuysThroughItsActionAndItsCancelAsksForNoVideo) {
    int bought = 0;
    ServeAdverts("Reward");  // a video asked for would show as a call to the host
    const int cash = State().Cash(), diamonds = State().Diamond();
    // Opens a fresh prompt with the action installed, as each way of closing it uses one up. The
    // action itself checks that the page is already gone from the manager, so a purchase may open
    // another screen without meeting the old prompt.
    auto open = [&] {
        auto* prompt = Open<UINeedBuy>(UIPage::UINeedBuy, {static_cast<int>(TipType::BUYGUN)});
        prompt->SetConfirmCallBack([&] {
            ++bought;
            EXPECT_EQ(mgr->GetUI(UIPage::UINeedBuy), nullptr) << "closed before the purchase runs";
        });
        return prompt;
    };
    UINeedBuy* prompt = open();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->btnText1->text, "取消");
    EXPECT_EQ(prompt->btnText2->text, "购买");
    EXPECT_TRUE(Shown(prompt->buyGunTip.get()));
    EXPECT_FALSE(Shown(prompt->cashTip.get()));
    EXPECT_FALSE(Shown(prompt->diamondTip.get()));

    // The same button asks for a video on a shortfall prompt; for this kind it only closes, hence
    // the check that the host was not called.
    ASSERT_TRUE(Click(prompt, "Panel/Button1"));  // 取消
    EXPECT_EQ(mgr->GetUI(UIPage::UINeedBuy), nullptr);
    EXPECT_EQ(host->CallCount("ADShowReward"), 0) << "cancelling shows no video";
    EXPECT_FALSE(testsupport::RewardDialogShowing());
    EXPECT_EQ(bought, 0);

    ASSERT_TRUE(Click(open(), "Panel/Button2"));  // 购买
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(mgr->GetUI(UIPage::UINeedBuy), nullptr);

    // The close button and the back key must behave like a cancel: the purchase count stays at the
    // one from the confirm button.
    ASSERT_TRUE(Click(open(), "Panel/CloseButton"));
    EXPECT_EQ(mgr->GetUI(UIPage::UINeedBuy), nullptr);
    open();
    PressBack();
    EXPECT_EQ(mgr->GetUI(UIPage::UINeedBuy), nullptr);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(host->CallCount("ADShowReward"), 0);
    // The prompt moves no money of its own; paying is left to the installed action.
    EXPECT_EQ(State().Cash(), cash);
    EXPECT_EQ(State().Diamond(), diamonds);
}

TEST_F(PopupTest, ShortfallPromptShowsOnlyItsOwnMessage) {
    for (TipType type : {TipType::CASH, TipType::DIAMOND}) {
        SCOPED_TRACE(static_cast<int>(type));
        auto* prompt = Open<UINeedBuy>(UIPage::UINeedBuy, {static_cast<int>(type)});
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(Shown(prompt->cashTip.get()), type == TipType::CASH);
        EXPECT_EQ(Shown(prompt->diamondTip.get()), type == TipType::DIAMOND);
        EXPECT_FALSE(Shown(prompt->buyGunTip.get()));
        EXPECT_EQ(prompt->btnText1->text, "免费");
        // Its second button closes it: nobody installs a purchase on a shortfall.
        ASSERT_TRUE(Click(prompt, "Panel/Button2"));
        EXPECT_EQ(mgr->GetUI(UIPage::UINeedBuy), nullptr);
    }
}

// ---- the shop and the money panel ----

TEST_F(PopupTest, ShopOffersGiveTwoDiamondsForAWatchedVideoOnly) {
    for (int offer = 0; offer < 3; ++offer)
        for (bool watched : {true, false}) {
            SCOPED_TRACE(testing::Message() << "offer " << offer << (watched ? " watched" : " declined"));
            auto* shop = Open<UIShangCheng>(UIPage::UIShop);
            ASSERT_NE(shop, nullptr);
            // Taken anew in each round, because the rounds with a watched video raise the balance.
            const int diamonds = State().Diamond();
            ASSERT_TRUE(Click(shop, "Offer" + std::to_string(offer) + "/BuyButton"));
            ASSERT_TRUE(testsupport::RewardDialogShowing());
            EXPECT_EQ(DialogText(), "观看视频获取奖励");
            EXPECT_EQ(State().Diamond(), diamonds) << "nothing before the answer";
            ASSERT_TRUE(testsupport::AnswerRewardDialog(watched));
            EXPECT_EQ(State().Diamond() - diamonds, watched ? 2 : 0);
            auto* popup = dynamic_cast<UIGetReward*>(mgr->GetUI(UIPage::UIGetReward));
            // The reward popup comes only with a watched video; its absence after a declined one
            // is checked by the same line.
            EXPECT_EQ(popup != nullptr, watched);
            if (popup) {
                EXPECT_EQ(popup->showItem.size(), 1u);
                EXPECT_EQ(popup->diaText->text, "2");
                EXPECT_EQ(Saved(), Now());
                ASSERT_TRUE(Click(popup, "Panel/GetButton"));
            }
            // Compared by pointer: it must be the same shop and not one opened again.
            EXPECT_EQ(mgr->GetUI(UIPage::UIShop), shop) << "the shop stays open";
            ASSERT_TRUE(Click(shop, "BackButton"));
            EXPECT_EQ(mgr->GetUI(UIPage::UIShop), nullptr);
        }
    engine::Ref<BaseUI> shop(Open<UIShangCheng>(UIPage::UIShop));
    PressBack();
    EXPECT_FALSE(shop);
}

TEST_F(PopupTest, MoneyPanelFollowsTheBalancesFromItsCreationToItsDestruction) {
    // Other listeners may already be registered in the menu, so the counts are compared with these
    // and not with zero.
    const size_t cashListeners = State().CashNum.size(), diamondListeners = State().DiamondNum.size();
    auto* shop = Open<UIShangCheng>(UIPage::UIShop);
    ASSERT_NE(shop, nullptr);
    auto* panel = shop->GetComponentInChildren<UIMoneyPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->CoinNum && panel->DiaNum) << "the counters are found from the screen's root";
    EXPECT_EQ(panel->CoinNum->text, std::to_string(State().Cash()));
    EXPECT_EQ(panel->DiaNum->text, std::to_string(State().Diamond()));
    EXPECT_FALSE(Shown(shop->transform()->Find("MoneyPanel/ShopButton")->gameObject()))
        << "the shop's own panel opens no second shop";
    // The change is made in the state and not on the panel; the counters must follow through the
    // listeners.
    ASSERT_TRUE(State().Alert_cash(1234));
    ASSERT_TRUE(State().Alert_diamond(7));
    EXPECT_EQ(panel->CoinNum->text, std::to_string(State().Cash()));
    EXPECT_EQ(panel->DiaNum->text, std::to_string(State().Diamond()));
    // Taking more diamonds than there are returns false and changes nothing.
    EXPECT_FALSE(State().Alert_diamond(-1000000));  // refused: the counter stays
    EXPECT_EQ(panel->DiaNum->text, std::to_string(State().Diamond()));
    // One listener for each balance, also after several changes: the panel subscribes once and not
    // at each update.
    EXPECT_EQ(State().CashNum.size(), cashListeners + 1);
    EXPECT_EQ(State().DiamondNum.size(), diamondListeners + 1);

    mgr->HideUI(UIPage::UIShop);
    // Closing the shop destroys its panel, which must take both listeners with it. Otherwise the
    // next change of a balance would call into a destroyed object.
    EXPECT_EQ(State().CashNum.size(), cashListeners);
    EXPECT_EQ(State().DiamondNum.size(), diamondListeners);
    EXPECT_TRUE(State().Alert_cash(1));  // nothing left listening to a destroyed panel

    // Its shop button: the shop over the current screen, registered.
    engine::GameObject::Create("Panel", canvas)->AddComponent<UIMoneyPanel>()->DoOpenShop();
    // The panel was added to a bare object without counters, so opening the shop must not depend
    // on them.
    EXPECT_NE(dynamic_cast<UIShangCheng*>(mgr->GetUI(UIPage::UIShop)), nullptr);
}

// ---- the older prompt, gift page and tip ----

TEST_F(PopupTest, OlderPromptPaysAtOnceAndItsShopButtonOpensTheShop) {
    // No adverts are served in this test: this prompt pays on the click, without a dialog or a
    // video.
    const int cash = State().Cash();
    auto* prompt = Open<UINotEnough>(UIPage::UINotEnough, {static_cast<int>(TipType::CASH)});
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->btnText1->text, "免费");
    EXPECT_EQ(prompt->btnText2->text, "商店");
    ASSERT_TRUE(Click(prompt, "Panel/Button1"));
    // The same 1000 that the newer prompt pays while no level is won.
    EXPECT_EQ(State().Cash() - cash, 1000);
    EXPECT_EQ(mgr->GetUI(UIPage::UINotEnough), nullptr);
    EXPECT_EQ(Toasts().size(), 1u);

    ASSERT_TRUE(
        Click(Open<UINotEnough>(UIPage::UINotEnough, {static_cast<int>(TipType::DIAMOND)}), "Panel/Button2"));
    EXPECT_EQ(mgr->GetUI(UIPage::UINotEnough), nullptr);
    EXPECT_NE(dynamic_cast<UIShangCheng*>(mgr->GetUI(UIPage::UIShop)), nullptr);
    mgr->HideUI(UIPage::UIShop);

    int bought = 0;
    prompt = Open<UINotEnough>(UIPage::UINotEnough, {static_cast<int>(TipType::BUYGUN)});
    prompt->SetConfirmCallBack([&] { ++bought; });
    EXPECT_EQ(prompt->btnText1->text, "取消");
    EXPECT_EQ(prompt->btnText2->text, "购买");
    ASSERT_TRUE(Click(prompt, "Panel/Button2"));
    EXPECT_EQ(bought, 1);
    // The second button has two roles: it opens the shop on a shortfall, but for a purchase it
    // only runs the action.
    EXPECT_EQ(mgr->GetUI(UIPage::UIShop), nullptr);
    Open<UINotEnough>(UIPage::UINotEnough, {static_cast<int>(TipType::BUYGUN)});
    PressBack();
    EXPECT_EQ(mgr->GetUI(UIPage::UINotEnough), nullptr);
}

TEST_F(PopupTest, GiftPageShowsOnePanelByItsIndexAndCloses) {
    // Index 1 picks the gun panel. Both 0 and 5 expect the advert panel, so an index without a
    // panel of its own falls back to that one.
    for (int index : {0, 1, 5}) {
        SCOPED_TRACE(index);
        auto* gift = Open<UIGift>(UIPage::UIGift, {index});
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(gift->giftIndex, index);
        EXPECT_EQ(Shown(gift->panelGun.get()), index == 1);
        EXPECT_EQ(Shown(gift->panelAD.get()), index != 1);
        // These buttons take the click but do nothing; the page must still be the same one
        // afterwards.
        const std::string inert = index == 1 ? "Panel/PanelGun/BuyButton" : "Panel/PanelAD/ADButton";
        ASSERT_TRUE(Click(gift, inert));
        EXPECT_EQ(mgr->GetUI(UIPage::UIGift), gift);
        // The two panels are closed by different buttons.
        ASSERT_TRUE(Click(gift, index == 1 ? "Panel/PanelGun/OutButton" : "Panel/CloseButton"));
        EXPECT_EQ(mgr->GetUI(UIPage::UIGift), nullptr);
    }
    Open<UIGift>(UIPage::UIGift, {1});
    PressBack();
    EXPECT_EQ(mgr->GetUI(UIPage::UIGift), nullptr);
}

TEST_F(PopupTest, OlderTipRunsItsActionOrOpensTheShopRegistered) {
    // Builds the tip straight from its template under the canvas, without the manager, and returns
    // null if the template gives no object.
    auto make = [&] {
        engine::GameObject* obj = engine::Instantiate(engine::Resources::LoadTemplate("UITip"), canvas);
        return obj ? obj->GetComponent<UITip>() : nullptr;
    };
    int ran = 0;
    UITip* tip = make();
    ASSERT_NE(tip, nullptr);
    // Declared before the action that captures it, so the action can see that the tip was
    // destroyed before it runs.
    engine::Ref<UITip> ref(tip);
    tip->SetContent("钻石不足", [&] {
        ++ran;
        EXPECT_FALSE(ref) << "the tip is gone before its action runs";
    });
    EXPECT_EQ(tip->content->text, "钻石不足");
    ASSERT_TRUE(Click(tip, "VideoButton"));
    EXPECT_EQ(ran, 1);

    tip = make();
    // The Ref is pointed at the second tip; it still referred to the destroyed first one.
    ref = tip;
    ASSERT_TRUE(Click(tip, "ShopButton"));
    EXPECT_FALSE(ref);
    engine::Ref<BaseUI> shop(mgr->GetUI(UIPage::UIShop));
    ASSERT_TRUE(shop) << "the shop is registered like every screen";
    // The shop must hang on the canvas: as a child of the tip it would be destroyed along with it.
    EXPECT_EQ(shop->transform()->parent(), canvas);
    PressBack();
    EXPECT_FALSE(shop) << "its back key and closing work";
}

}  // namespace
