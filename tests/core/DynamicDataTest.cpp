// The run data's level counters, lifetime totals, listeners and resets.
#include <gtest/gtest.h>

#include <vector>

#include "core/DynamicData.h"
#include "core/GameHooks.h"
#include "tests/support/GameTest.h"

namespace {

using Rotmarch::DynamicData;
using Rotmarch::GameHooks;

// Gives each test the run data as it stands after the base set-up.
class DynamicDataTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        data = DynamicData::Instance();
        ASSERT_NE(data, nullptr);
    }
    DynamicData* data = nullptr;
};

TEST_F(DynamicDataTest, StartValues) {
    EXPECT_FALSE(data->isInit);
    EXPECT_EQ(data->SelectLevel, 1);
    EXPECT_EQ(data->gameMode(), Rotmarch::GameMode::NORMAL);
    EXPECT_TRUE(data->targetScene.empty());
    // Four counters checked as one sum, which stands for each being 0 as long as none is negative.
    EXPECT_EQ(data->KillNum() + data->HeadShotNum() + data->KillBoss() + data->reviveNum, 0);
}

// One report has several ways out: a single listener slot per counter, an event with many
// subscribers, and the game-wide hooks.
TEST_F(DynamicDataTest, CountersReachListenersEventAndDailyTasks) {
    std::vector<int> kills, heads, bosses, headEvent;
    int killHooks = 0, headHooks = 0;
    // The hooks are static and these lambdas refer to local counters, so both must be removed
    // before the test returns.
    const int k = GameHooks::enemyKilled().Add([&] { ++killHooks; });
    const int h = GameHooks::headShot().Add([&] { ++headHooks; });
    // A kill with no level objective still counts the level, the lifetime total and the task.
    data->DoKillEnemy();
    EXPECT_EQ(data->KillNum(), 1);
    EXPECT_EQ(data->totalKillNum, 1);
    EXPECT_EQ(killHooks, 1);

    // Set after the first kill, so the first number this listener hears is 2.
    data->killNumListener = [&](int n) { kills.push_back(n); };
    data->headShotNumListener = [&](int n) { heads.push_back(n); };
    data->bossKillListener = [&](int n) { bosses.push_back(n); };
    const int token = data->OnHeadShotNumChanged.Add([&](int n) { headEvent.push_back(n); });
    data->DoKillEnemy();
    data->DoKillBoss();
    data->DoHeadShot();
    data->DoHeadShot();
    EXPECT_EQ(kills, (std::vector<int>{2}));
    EXPECT_EQ(bosses, (std::vector<int>{1}));
    EXPECT_EQ(heads, (std::vector<int>{1, 2}));
    EXPECT_EQ(headEvent, (std::vector<int>{1, 2}));
    EXPECT_EQ(data->totalHeadShotNum, 2);
    EXPECT_EQ(headHooks, 2);
    EXPECT_EQ(killHooks, 2);  // a boss kill is no extra daily-task kill
    // After the removal a third headshot is counted but no longer reaches this subscriber.
    data->OnHeadShotNumChanged.Remove(token);
    data->DoHeadShot();
    EXPECT_EQ(headEvent.size(), 2u);
    GameHooks::enemyKilled().Remove(k);
    GameHooks::headShot().Remove(h);
}

// The two flags act independently: clearReviveData zeroes the revive count, and isReset keeps the
// event's subscribers, which are otherwise dropped.
TEST_F(DynamicDataTest, ClearLevelDataCases) {
    struct Case {
        bool clearReviveData, isReset;
        int reviveAfter;
        bool subscriberKept;
    };
    const Case cases[] = {
        {true, false, 0, false},  // continuing after a win, giving up, quitting
        {false, true, 2, true},   // the next endless wave
        {true, true, 0, true},
        {false, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "clearReviveData=" << c.clearReviveData << " isReset=" << c.isReset);
        int events = 0;
        // A subscriber kept by the case before would still refer to that case's dead local
        // counter.
        data->OnHeadShotNumChanged.Clear();
        data->OnHeadShotNumChanged.Add([&](int) { ++events; });
        data->reviveNum = 2;
        data->DoKillEnemy();
        data->DoHeadShot();
        data->DoKillBoss();
        const int totalKills = data->totalKillNum;
        data->ClearLevelData(c.clearReviveData, c.isReset);
        EXPECT_EQ(data->KillNum(), 0);
        EXPECT_EQ(data->HeadShotNum(), 0);
        EXPECT_EQ(data->KillBoss(), 0);
        EXPECT_EQ(data->reviveNum, c.reviveAfter);
        EXPECT_EQ(data->totalKillNum, totalKills);  // lifetime totals stay
        // The headshot before the clearing made one event; this one makes a second if the
        // subscriber survived.
        data->DoHeadShot();
        EXPECT_EQ(events, c.subscriberKept ? 2 : 1);
    }
}

// Three bosses die in the first level. If their count were carried over, the next kill would
// report 4 and a target of 2 would never be met.
TEST_F(DynamicDataTest, BossObjectiveOfASecondLevelCountsFromZero) {
    int reachedAt = -1;
    const int target = 2;
    data->DoKillBoss();
    data->DoKillBoss();
    data->DoKillBoss();
    data->ClearLevelData(true, false);
    // Reads the counter inside the listener, which shows that it is raised before the listener is
    // called.
    data->bossKillListener = [&](int n) {
        if (n == target && reachedAt < 0) reachedAt = data->KillBoss();
    };
    data->DoKillBoss();
    EXPECT_EQ(reachedAt, -1);
    data->DoKillBoss();
    EXPECT_EQ(reachedAt, 2);
}

}  // namespace
