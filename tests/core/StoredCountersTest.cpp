// Counters that are stored (in the settings or the save file) stop at the int range when they are
// raised past it: a wrapped count would come back negative at every later start.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "core/AchievementState.h"
#include "core/DailyTaskMgr.h"
#include "core/DynamicData.h"
#include "core/RecorderKey.h"
#include "core/SignManager.h"
#include "core/TimeMgr.h"
#include "engine/core/Prefs.h"
#include "tests/core/DaysFixture.h"

namespace {

using namespace daystest;
using namespace Rotmarch;

class StoredCountersTest : public DaysTest {};

TEST_F(StoredCountersTest, RaisingAStoredCountStopsAtTheIntRange) {
    struct Counter {
        const char* what;
        std::function<void(int)> set;  // the stored value before the step
        std::function<void()> raise;   // the game's own step that counts one more
        std::function<int()> stored;
    };
    AchievementState achievements;
    achievements.save = nullptr;
    const Counter counters[] = {
        {"sign-in days (\"login_num\"), on the next day",
         [](int v) { engine::Prefs::SetInt(SignManager::kTotalLoginKey, v); },
         [] {
             engine::Clock::Advance(kDay);
             SignManager::Instance().ResetData();
         },
         [] { return engine::Prefs::GetInt(SignManager::kTotalLoginKey); }},
        {"daily task count",
         [](int v) {
             DailyTaskMgr* mgr = DailyTaskMgr::Instance();
             mgr->AddDailyTaskNum(DailyTask::KILL_ZOMBIE, v - mgr->GetDailyTaskNum(DailyTask::KILL_ZOMBIE),
                                  true);
         },
         [] { DailyTaskMgr::Instance()->AddDailyTaskNum(DailyTask::KILL_ZOMBIE, 1, true); },
         [] { return engine::Prefs::GetInt(DailyTaskMgr::TimesKey(DailyTask::KILL_ZOMBIE)); }},
        {"lottery slot use count",
         [](int v) {
             engine::Prefs::SetString(RecorderKey::LOTTERY_STATE, std::to_string(v) + "_0_0");
             engine::Prefs::SetInt(RecorderKey::LOTTERY_TIMES, TimeMgr::maxLotteryTimes);
             TimeMgr::Existing()->InitColdDownData();
         },
         [] { ASSERT_TRUE(TimeMgr::Existing()->DoLottery(1)); },  // every used slot counts on
         [] {
             TimeMgr::Existing()->LoadLotteryState();
             return TimeMgr::Existing()->GetLotteryState(0);
         }},
        {"lifetime kills", [](int v) { DynamicData::Instance()->totalKillNum = v; },
         [] { DynamicData::Instance()->DoKillEnemy(); },
         [] { return DynamicData::Instance()->totalKillNum; }},
        {"lifetime headshots", [](int v) { DynamicData::Instance()->totalHeadShotNum = v; },
         [] { DynamicData::Instance()->DoHeadShot(); },
         [] { return DynamicData::Instance()->totalHeadShotNum; }},
        {"achievement kills", [&](int v) { achievements.enemyKills = v; }, [&] { achievements.KillEnemy(); },
         [&] { return achievements.enemyKills; }},
        {"achievement guns got", [&](int v) { achievements.newWeaponsGot = v; },
         [&] { achievements.GotNewWeapon(); }, [&] { return achievements.newWeaponsGot; }},
        {"achievement score", [&](int v) { achievements.score = v; }, [&] { achievements.AddScore(1); },
         [&] { return achievements.score; }},
    };
    StartGame();
    for (const Counter& c : counters) {
        for (int start : {INT_MAX - 1, INT_MAX}) {
            SCOPED_TRACE(std::string(c.what) + " from " + std::to_string(start));
            c.set(start);
            c.raise();
            EXPECT_EQ(c.stored(), INT_MAX);
        }
    }
    // The next sign-in cell is read from a stored count too: the lowest int opens none.
    engine::Prefs::SetInt(SignManager::kLoginDayNumKey, INT_MIN);
    EXPECT_EQ(SignManager::Instance().ClaimableIndex(), -1);
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
