// The lottery reel: where it stops (odds and the fixed 40th and 80th spins), how long it spins on
// game time, what it pays and saves, and the reels rejected for data that could never stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Weapon.h"
#include "core/DailyTaskMgr.h"
#include "core/GameApp.h"
#include "core/LotteryBtn.h"
#include "core/LotteryItem.h"
#include "core/LotteryItemInfo.h"
#include "core/ResourceConfigScript.h"
#include "core/SaveFile.h"
#include "core/TimeMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/UIMgr.h"
#include "screens/UIShowTip.h"
#include "tests/support/GameTest.h"

namespace {

using namespace Rotmarch;

constexpr float kCell = 127.f;  // the authored cell height

// The authored odds as ranges of the draw 0..99, written out independently of the reel's table.
int AuthoredCellForDraw(int r) {
    const int upper[] = {25, 40, 41, 55, 65, 75, 83, 90, 95, 97, 99};
    for (int i = 0; i < 11; ++i)
        if (r <= upper[i]) return i;
    return -1;
}

int FirstDraw(uint64_t seed) {
    engine::Random::Seed(seed);
    return engine::Random::Range(0, 100);
}

class LotteryTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
        RunFrames(1);
    }

    // A reel from the authored template under an inactive holder, so the test can change its data
    // before it wakes; Wake() places it.
    LotteryItem* MakeReel(int slot) {
        holder = engine::GameObject::Create("ReelHolder", engine::GameObject::Find("Canvas")->transform());
        holder->SetActive(false);
        engine::GameObject* obj =
            engine::Instantiate(engine::Resources::LoadTemplate("LotteryReel"), holder->transform());
        auto* reel = obj->GetComponent<LotteryItem>();
        reel->index = slot;
        reel->ui = [this](int s, bool enabled) { locks.push_back({s, enabled}); };
        return reel;
    }
    LotteryItem* Wake(LotteryItem* reel) {
        holder->SetActive(true);
        return reel;
    }
    // Runs until the reel has stopped and paid (or the limit passes); returns the game seconds run.
    float RunUntilPaid(float limit = 10.f) {
        const size_t before = locks.size();
        float t = 0;
        while (t < limit && locks.size() == before) {
            RunFrames(1);
            t += testsupport::kFrame * engine::Time::timeScale();
        }
        return t;
    }
    static std::string CellAt(const LotteryItem* reel, int position) {
        return reel->allRewards[position]->gameObject()->name();
    }
    GameState& State() { return GameApp::GetInstance().GetGameState(); }

    engine::GameObject* holder = nullptr;
    std::vector<std::pair<int, bool>> locks;
};

TEST_F(LotteryTest, StopCellByOddsAndFixedSpins) {
    struct Case {
        int times, slot;
        uint64_t seed;
        int expected;  // -1: the seed's draw through the authored odds
    };
    const Case cases[] = {
        {40, 0, 1, 10}, {40, 1, 2, 2},  {40, 2, 3, 10},  // the 40th spin, whatever the odds
        {80, 0, 4, 2},  {80, 1, 5, 10}, {80, 2, 6, 9},   // the 80th
        {41, 1, 7, -1}, {1, 0, 8, -1},  {39, 2, 9, -1}, {81, 2, 10, -1}, {120, 0, 11, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spin " << c.times << " slot " << c.slot);
        const int expected = c.expected >= 0 ? c.expected : AuthoredCellForDraw(FirstDraw(c.seed));
        LotteryItem* reel = Wake(MakeReel(c.slot));
        engine::Random::Seed(c.seed);
        reel->DoStart(c.times, c.slot);
        EXPECT_EQ(reel->stopIndex, expected);
        EXPECT_TRUE(reel->isStart);
        RunUntilPaid();
        EXPECT_EQ(CellAt(reel, 2), "Item" + std::to_string(expected));
        engine::DestroyImmediate(holder);
    }
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(LotteryTest, DrawEdgesOfTheOddsTable) {
    LotteryItem* reel = Wake(MakeReel(0));
    const std::pair<int, int> draws[] = {{0, 0},  {25, 0}, {26, 1},  {40, 1}, {41, 2},
                                         {42, 3}, {97, 9}, {98, 10}, {99, 10}};
    for (auto [r, cell] : draws) EXPECT_EQ(reel->CellForDraw(r), cell) << "draw " << r;
    // A table ending below a draw selects nothing: the previous stop cell is kept.
    reel->probability = {10, 20};
    EXPECT_EQ(reel->CellForDraw(21), -1);
}

TEST_F(LotteryTest, SpinsAtLeastThreeSecondsAndFreezesAtTimeScaleZero) {
    LotteryItem* reel = Wake(MakeReel(1));
    const int counted = DailyTaskMgr::Instance()->GetDailyTaskNum(DailyTask::LOTTERY);
    reel->DoStart(40, 1);
    ASSERT_EQ(locks, (std::vector<std::pair<int, bool>>{{1, false}}));
    EXPECT_EQ(DailyTaskMgr::Instance()->GetDailyTaskNum(DailyTask::LOTTERY), counted + 1);
    EXPECT_TRUE(reel->spinAudio.isPlaying());
    RunSeconds(2.9f);
    EXPECT_TRUE(reel->isStart);
    EXPECT_GT(reel->moveSpeed, 2900.f);

    // Game time stopped: nothing scrolls, nothing stops, however long real time runs.
    engine::Time::SetTimeScale(0);
    const float y0 = reel->allRewards[0]->anchoredPosition().y;
    const std::string first = CellAt(reel, 0);
    RunSeconds(10.f);
    EXPECT_TRUE(reel->isStart);
    EXPECT_EQ(reel->allRewards[0]->anchoredPosition().y, y0);
    EXPECT_EQ(CellAt(reel, 0), first);
    EXPECT_EQ(locks.size(), 1u);

    engine::Time::SetTimeScale(1);
    RunSeconds(0.09f);
    EXPECT_TRUE(reel->isStart);  // 2.9 + 0.09 s of game time: still below 3 s
    // One turn of 11 cells takes under half a second at full speed; then 0.5 s to the reward.
    const float more = RunUntilPaid(3.f);
    EXPECT_LT(more, 1.2f);
    EXPECT_FALSE(reel->isStart);
    EXPECT_EQ(reel->moveSpeed, 0.f);
    EXPECT_FALSE(reel->spinAudio);
    EXPECT_EQ(locks.back(), (std::pair<int, bool>{1, true}));
    EXPECT_EQ(CellAt(reel, 2), "Item2");
    RunSeconds(0.5f);  // the settle tween has ended: three visible cells at 2h, h, 0
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(reel->allRewards[k]->anchoredPosition().y, (2 - k) * kCell, 0.01f) << "position " << k;

    // A reel switched off mid-spin stops its looping sound.
    reel->DoStart(41, 1);
    engine::AudioSource* source = reel->spinAudio.source();
    ASSERT_NE(source, nullptr);
    holder->SetActive(false);
    EXPECT_FALSE(reel->spinAudio);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(LotteryTest, PaysTheCellAndSaves) {
    struct Case {
        LotteryType type;
        int num;
        std::string gun;
        int cash, diamonds;    // expected change
        std::vector<int> tip;  // the tip's parameters; empty: no tip
        bool saved;
    };
    const Case cases[] = {
        {LotteryType::CASH, 500, "", 500, 0, {500, 0}, true},
        {LotteryType::DIAMOND, 5, "", 0, 5, {5, 1}, true},
        {LotteryType::GUN, 0, "M4", 0, 0, {}, true},
        {LotteryType::GUN, 0, "No Such Gun", 0, 0, {}, false},
    };
    LotteryItem* reel = Wake(MakeReel(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "num " << c.num << " gun " << c.gun);
        std::filesystem::remove(SaveFile::DefaultPath());
        for (UIShowTip* open : engine::FindObjectsOfType<UIShowTip>())
            engine::DestroyImmediate(open->gameObject());
        const int cash = State().Cash(), diamonds = State().Diamond();
        LotteryItemInfo info;
        info.type = c.type;
        info.num = c.num;
        info.gunName = c.gun;
        reel->ShowResult(info);
        EXPECT_EQ(State().Cash() - cash, c.cash);
        EXPECT_EQ(State().Diamond() - diamonds, c.diamonds);
        const std::vector<UIShowTip*> tips = engine::FindObjectsOfType<UIShowTip>();  // never registered
        if (c.tip.empty()) {
            EXPECT_TRUE(tips.empty());
        } else {
            ASSERT_EQ(tips.size(), 1u);
            // The toast of the amount with the coin or the diamond.
            ASSERT_TRUE(tips[0]->num && tips[0]->icon);
            EXPECT_TRUE(tips[0]->num->gameObject()->activeSelf());
            EXPECT_EQ(tips[0]->num->text, std::to_string(c.tip[0]));
            const ResourceConfigScript* registry = ResourceConfigScript::Instance();
            EXPECT_EQ(tips[0]->icon->sprite, c.tip[1] == 0 ? registry->coinIcon : registry->diamondIcon);
        }
        EXPECT_EQ(engine::Files::FileExists(SaveFile::DefaultPath()), c.saved);
    }
    EXPECT_EQ(State().GetWeaponByName("M4")->Exist, WeaponExistState::Owned);
}

TEST_F(LotteryTest, FixedGunSpinIsPaidAndSurvivesARestart) {
    ASSERT_NE(State().GetWeaponByName("Desert Eagle")->Exist, WeaponExistState::Owned);
    State().lotteryTimes = 40;
    LotteryItem* reel = Wake(MakeReel(1));
    reel->DoStart(40, 1);
    RunUntilPaid();
    EXPECT_EQ(State().GetWeaponByName("Desert Eagle")->Exist, WeaponExistState::Owned);

    RestartProcess();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    EXPECT_EQ(State().GetWeaponByName("Desert Eagle")->Exist, WeaponExistState::Owned);
    EXPECT_EQ(State().lotteryTimes, 40);  // the spin count went out with the reward's save
}

TEST_F(LotteryTest, ReelsThatCouldNeverStopAreRejectedAtLoad) {
    struct Case {
        const char* what;
        int slot;
        void (*spoil)(LotteryItem*);
        const char* reason;
    };
    const Case cases[] = {
        {"odds end below 99", 0, [](LotteryItem* r) { r->probability.back() = 98; },
         "the odds table must end at 99 or more"},
        {"no odds", 0, [](LotteryItem* r) { r->probability.clear(); },
         "the odds table must end at 99 or more"},
        {"a drawn cell is missing", 0, [](LotteryItem* r) { r->allRewards.erase(r->allRewards.begin() + 4); },
         "no cell is named \"Item4\""},
        {"the fixed cell of slot 2 is missing", 2,
         [](LotteryItem* r) {
             r->allRewards.pop_back();  // Item10, drawn by 98 and 99
             r->probability.pop_back();
             r->probability.back() = 99;
         },
         "the fixed spin of slot 2 stops on cell 10"},
        {"fewer than three cells", 0, [](LotteryItem* r) { r->allRewards.resize(2); },
         "needs at least 3 cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Debug::ClearCapture();
        locks.clear();
        LotteryItem* reel = MakeReel(c.slot);
        c.spoil(reel);
        Wake(reel);
        EXPECT_FALSE(reel->isUsable());
        EXPECT_EQ(ErrorCount(), 1);
        EXPECT_TRUE(LogContains("reel \"LotteryReel\" rejected"));
        EXPECT_TRUE(LogContains(c.reason));
        reel->DoStart(40, c.slot);
        EXPECT_FALSE(reel->isStart);
        EXPECT_TRUE(locks.empty());  // the slot's buttons stay usable
        engine::DestroyImmediate(holder);
    }
}

TEST_F(LotteryTest, EntryButtonShowsRedDotOrCountDown) {
    struct Case {
        int freeSpins;
        float coolDown;
        bool redDot, timeShown;
        const char* text;
    };
    const Case cases[] = {
        {3, 0.f, true, false, nullptr},   {1, 100.f, true, false, nullptr},  {0, 185.f, false, true, "01:05"},
        {0, 360.f, false, true, "00:00"}, {0, 359.9f, false, true, "01:59"}, {0, 120.f, false, true, "00:00"},
        {0, 60.5f, false, true, "01:00"}, {0, 0.9f, false, true, "00:00"},   {0, 9.f, false, true, "00:09"},
    };
    TimeMgr* mgr = TimeMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    const size_t listeners = mgr->OnTimeTick.size();
    auto* button = engine::Instantiate(engine::Resources::LoadTemplate("LotteryBtn"),
                                       engine::GameObject::Find("Canvas")->transform())
                       ->GetComponent<LotteryBtn>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(mgr->OnTimeTick.size(), listeners + 1);
    // n free spins left: a first start, then the spins of the first slots used.
    auto freeSpins = [&](int n) {
        engine::Prefs::DeleteAll();
        mgr->InitColdDownData();
        for (int slot = 0; slot < TimeMgr::maxLotteryTimes - n; ++slot) ASSERT_TRUE(mgr->DoLottery(slot));
        ASSERT_EQ(mgr->LotteryTimes(), n);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.freeSpins << " free spins, cool-down " << c.coolDown);
        freeSpins(c.freeSpins);
        mgr->SetLotteryColdDown(c.coolDown);
        mgr->OnTimeTick();
        EXPECT_EQ(button->redPoint->activeSelf(), c.redDot);
        EXPECT_EQ(button->time->gameObject()->activeSelf(), c.timeShown);
        if (c.text) {
            EXPECT_EQ(button->time->text, c.text);
        }
    }
    // Using the last free spin refreshes the dot and the count-down at once.
    freeSpins(1);
    mgr->OnTimeTick();
    ASSERT_TRUE(button->redPoint->activeSelf());
    button->test2();
    EXPECT_EQ(mgr->LotteryTimes(), 0);
    EXPECT_FALSE(button->redPoint->activeSelf());
    EXPECT_TRUE(button->time->gameObject()->activeSelf());
    EXPECT_EQ(button->time->text, "00:00");  // 360 s queued: a whole multiple of 120

    engine::DestroyImmediate(button->gameObject());
    EXPECT_EQ(mgr->OnTimeTick.size(), listeners);
    EXPECT_TRUE(mgr->OnRefreshLotteryTimes.empty());
}

}  // namespace
