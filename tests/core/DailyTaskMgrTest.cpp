// The daily tasks: counts reported by the game, the day decided once per process at start-up from
// the local calendar date, the energy and its boxes, and what reaches the stored settings.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/DailyTaskMgr.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "tests/core/DaysFixture.h"

namespace {

using namespace daystest;
using Rotmarch::DailyTask;
using Rotmarch::DailyTaskMgr;

// The stored day is text without zero padding, as in "2026-3-7", so the expected strings below
// must be written the same way.
const std::string kDate = "dailyDateRecorderKey";

// Builds the settings key of a task's count: "LOTTERY" gives "LOTTERYTimes".
std::string Times(const char* task) {
    return std::string(task) + "Times";
}

class DailyTaskMgrTest : public DaysTest {
public:
    // Looked up on each call, because a Restart between steps ends the process that the earlier
    // object belonged to.
    DailyTaskMgr* mgr() { return DailyTaskMgr::Existing(); }
    Rotmarch::GameState& state() { return Rotmarch::GameApp::GetInstance().GetGameState(); }

    // One action and what must hold after it. The counts are complete, since an unlisted task must
    // be 0, while the stored list is partial and checks just the keys it names.
    struct Step {
        const char* what;
        std::function<void(DailyTaskMgrTest&)> act;
        const char* recorderDate;         // "Y-M-D" the counts belong to
        std::map<DailyTask, int> counts;  // tasks not listed count 0
        std::vector<Stored> stored;
    };
    // Steps run in order on the same game, and each starts from the counts, settings and clock the
    // one before left. Moving or removing a step changes what the later ones must expect.
    void Play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.act(*this);
            // Stops the whole run of steps, as the checks below use the pointer.
            ASSERT_NE(mgr(), nullptr);
            EXPECT_EQ(mgr()->recorderDate.Format("yyyy-M-d"), step.recorderDate);
            // Goes through every task, not just the listed ones, so a report counted under the
            // wrong task fails too.
            for (int i = 0; i < Rotmarch::kDailyTaskCount; ++i) {
                const auto task = static_cast<DailyTask>(i);
                const auto it = step.counts.find(task);
                EXPECT_EQ(mgr()->GetDailyTaskNum(task), it == step.counts.end() ? 0 : it->second)
                    << Rotmarch::DailyTaskName(task);
            }
            ExpectStored(step.stored, step.what);
        }
    }
};

// The clock runs through the steps: 18:00 on 7 March, 19:00 after the first restart, 01:00 on 8
// March after the six hours, then a day back to 7 March and three days on to 10 March.
TEST_F(DailyTaskMgrTest, CountsBelongToTheDayTheProcessStartedOn) {
    // Local time is UTC+8: the start is 2026-03-07 18:00 local.
    Play({
        {"fresh install: a new day, written with the first save",
         [](DailyTaskMgrTest& t) { t.StartGame(); },
         "2026-3-7",
         {},
         {Absent(kDate), Absent(Times("CONSUME_CASH")), Absent("dailyBoxRecorderKey0")}},
        {"spending 600 and 500 cash is counted and saved",
         [](DailyTaskMgrTest& t) {
             // Gaining cash is not counted as spending: after +2000, -600 and -500 the task stands
             // at 1100.
             ASSERT_TRUE(t.state().Alert_cash(2000));
             ASSERT_TRUE(t.state().Alert_cash(-600));
             ASSERT_TRUE(t.state().Alert_cash(-500));
             EXPECT_FALSE(t.state().Alert_cash(-1000000));  // refused: not spent, not counted
             // The two spends together pass the target of 1000, which gives this task's 10 energy.
             EXPECT_EQ(t.mgr()->GetDailyEnegeryNum(), 10);
         },
         "2026-3-7",
         {{DailyTask::CONSUME_CASH, 1100}},
         {Text(kDate, "2026-3-7"), Int(Times("CONSUME_CASH"), 1100), Int(Times("KILL_ZOMBIE"), 0),
          Int("CONSUME_CASHIsGot", 0), Int("dailyBoxRecorderKey0", 0), Int("dailyBoxRecorderKey4", 0),
          Absent("dailyBoxRecorderKey5"), Absent("dailyEnegeryRecorderKey")}},
        {"39 kills and a headshot are counted, not saved",
         [](DailyTaskMgrTest&) {
             // Kills and headshots are reported through the run data, which passes them on to the
             // daily tasks without a save.
             Rotmarch::DynamicData* data = Rotmarch::DynamicData::Instance();
             for (int i = 0; i < 39; ++i) data->DoKillEnemy();
             data->DoHeadShot();
         },
         "2026-3-7",
         {{DailyTask::CONSUME_CASH, 1100}, {DailyTask::KILL_ZOMBIE, 39}, {DailyTask::HEADSHOT, 1}},
         {Int(Times("KILL_ZOMBIE"), 0), Int(Times("HEADSHOT"), 0)}},
        {"closed without a saving report, started again the same day",
         [](DailyTaskMgrTest& t) { t.Restart(3600); },
         "2026-3-7",
         {{DailyTask::CONSUME_CASH, 1100}},
         {Int(Times("KILL_ZOMBIE"), 0), Int(Times("CONSUME_CASH"), 1100)}},
        {"kills then a saving report: both reach the settings",
         [](DailyTaskMgrTest& t) {
             // The 39 unsaved kills were lost with the restart, so this one makes the count 1. The
             // level report after it saves every task's count, the kill included.
             Rotmarch::DynamicData::Instance()->DoKillEnemy();
             t.mgr()->AddDailyTaskNum(DailyTask::NORMAL_LEVEL, 1, true);
         },
         "2026-3-7",
         {{DailyTask::CONSUME_CASH, 1100}, {DailyTask::KILL_ZOMBIE, 1}, {DailyTask::NORMAL_LEVEL, 1}},
         {Int(Times("KILL_ZOMBIE"), 1), Int(Times("NORMAL_LEVEL"), 1)}},
        {"midnight passes in the same process: still the day it started on",
         [](DailyTaskMgrTest& t) {
             engine::Clock::Advance(6 * 3600);  // 01:00 local on 8 March
             // The save keeps the date the process started with and does not read the clock again,
             // so this spin still belongs to 7 March.
             t.mgr()->AddDailyTaskNum(DailyTask::LOTTERY, 1, true);
         },
         "2026-3-7",
         {{DailyTask::CONSUME_CASH, 1100},
          {DailyTask::KILL_ZOMBIE, 1},
          {DailyTask::NORMAL_LEVEL, 1},
          {DailyTask::LOTTERY, 1}},
         {Text(kDate, "2026-3-7"), Int(Times("LOTTERY"), 1)}},
        {"started on the next day: a new day in memory, the settings keep the old one until a save",
         [](DailyTaskMgrTest& t) { t.Restart(60); },
         "2026-3-8",
         {},
         {Text(kDate, "2026-3-7"), Int(Times("CONSUME_CASH"), 1100)}},
        {"a saving report writes the new day whole",
         [](DailyTaskMgrTest& t) { t.mgr()->AddDailyTaskNum(DailyTask::BUY_GUN, 1, true); },
         "2026-3-8",
         {{DailyTask::BUY_GUN, 1}},
         {Text(kDate, "2026-3-8"), Int(Times("CONSUME_CASH"), 0), Int(Times("LOTTERY"), 0),
          Int(Times("BUY_GUN"), 1)}},
        {"the clock set back a day: another date, so a new day",
         [](DailyTaskMgrTest& t) { t.Restart(-kDay); },
         "2026-3-7",
         {},
         {Text(kDate, "2026-3-8"), Int(Times("BUY_GUN"), 1)}},
        {"two days skipped: a new day",
         [](DailyTaskMgrTest& t) { t.Restart(3 * kDay); },
         "2026-3-10",
         {},
         {Text(kDate, "2026-3-8")}},
    });
    // None of the steps logs an error, not even the refused spend or the clock set back.
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(DailyTaskMgrTest, EnergyOpensBoxesOncePerDay) {
    StartGame();
    DailyTaskMgr* m = mgr();
    ASSERT_NE(m, nullptr);
    // One round of reports, with the total energy and the state of the five boxes expected after
    // it.
    struct Case {
        const char* what;
        std::map<DailyTask, int> counts;  // on top of the cases before
        int energy;
        std::vector<bool> ready;
    };
    // Counts add up from case to case. The cash task stops at 999 and gives nothing, and the
    // single unit in the last case brings it to 1000 and completes it.
    const std::vector<Case> cases = {
        {"nothing done", {}, 0, {false, false, false, false, false}},
        {"a task one short of its target",
         {{DailyTask::CONSUME_CASH, 999}},
         0,
         {false, false, false, false, false}},
        {"three tasks done",
         {{DailyTask::NORMAL_LEVEL, 3}, {DailyTask::LOTTERY, 6}, {DailyTask::BUY_GUN, 1}},
         40,
         {true, true, false, false, false}},
        {"counts beyond the target give no more",
         {{DailyTask::NORMAL_LEVEL, 10}},
         40,
         {true, true, false, false, false}},
        {"every task done",
         {{DailyTask::ENDLESS_LEVEL, 3},
          {DailyTask::DEFEND_LEVEL, 3},
          {DailyTask::REWARD_LEVEL, 3},
          {DailyTask::SHARE_GAME, 1},
          {DailyTask::CONSUME_CASH, 1},
          {DailyTask::CONSUME_DIA, 10},
          {DailyTask::UPGRADE_GUN, 2},
          {DailyTask::KILL_ZOMBIE, 40},
          {DailyTask::HEADSHOT, 10}},
         150,
         {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reported without saving, so the counts stay in memory until the explicit save further
        // down.
        for (const auto& [task, n] : c.counts) m->AddDailyTaskNum(task, n, false);
        EXPECT_EQ(m->GetDailyEnegeryNum(), c.energy);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(m->GetBoxIsReady(i), c.ready[i]) << "box " << i;
        // While no box is claimed, having a ready box comes down to reaching 20 energy.
        EXPECT_EQ(m->GetHasReadyBox(), c.energy >= 20);
    }

    std::vector<bool> told;
    // The callback receives whether a ready box is still left after the claim. With all five
    // ready, the first four claims give true and the last gives false.
    m->RefreshDayMissionBtn = [&](bool ready) { told.push_back(ready); };
    for (int i = 0; i < 5; ++i) m->SetDailyBoxGot(i);
    EXPECT_EQ(told, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_TRUE(m->GetDailyBoxGot(0));
    // Writes the claims together with the counts that were reported without a save.
    m->SaveDailyTaskRecorder();
    ExpectStored(
        {Int("dailyBoxRecorderKey0", 1), Int("dailyBoxRecorderKey4", 1), Int(Times("KILL_ZOMBIE"), 40)},
        "all boxes claimed");

    // A box index outside 0..4 is refused with one error line each.
    EXPECT_FALSE(m->GetBoxIsReady(5));
    EXPECT_FALSE(m->GetDailyBoxGot(-1));
    m->SetDailyBoxGot(5);
    EXPECT_EQ(ErrorCount(), 3);
    // The refused claim of box 5 does not reach the callback, so the five earlier calls are all
    // there are.
    EXPECT_EQ(told.size(), 5u);

    Restart(60);  // the same day: the claims hold
    ASSERT_NE(mgr(), nullptr);
    EXPECT_TRUE(mgr()->GetDailyBoxGot(0));
    // The energy is still there, but a claimed box no longer counts as ready.
    EXPECT_FALSE(mgr()->GetHasReadyBox());
    // A new date clears the claims and the energy together.
    Restart(kDay);
    ASSERT_NE(mgr(), nullptr);
    EXPECT_FALSE(mgr()->GetDailyBoxGot(0));
    EXPECT_EQ(mgr()->GetDailyEnegeryNum(), 0);
}

TEST_F(DailyTaskMgrTest, StoredDayIsNeverOverwrittenUnread) {
    // Today's stored counts, then a kill is reported and saved before the start-up has read them.
    engine::Prefs::SetString(kDate, "2026-3-7");
    engine::Prefs::SetInt(Times("KILL_ZOMBIE"), 5);
    engine::Prefs::SetInt("dailyBoxRecorderKey1", 1);
    // Restarts without entering the menu, so nothing has read the settings written above. The
    // clock does not move, and the stored date is still today's.
    Restart(0, false);
    DailyTaskMgr* m = DailyTaskMgr::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->isLoad);
    // A saving report must load first. The stored 5 and this kill make 6; without the load the
    // save would write 1 and wipe the claim of box 1.
    m->AddDailyTaskNum(DailyTask::KILL_ZOMBIE, 1, true);
    EXPECT_TRUE(m->isLoad);
    ExpectStored({Int(Times("KILL_ZOMBIE"), 6), Int("dailyBoxRecorderKey1", 1), Text(kDate, "2026-3-7")},
                 "reported before the start-up load");

    // A date that cannot be read: one error line, and the counts start as on a new day.
    engine::Prefs::SetString(kDate, "yesterday");
    Restart(0, false);
    // Cleared after the restart, so that the single error counted below comes from the load.
    engine::Debug::ClearCapture();
    m = DailyTaskMgr::Instance();
    ASSERT_NE(m, nullptr);
    m->LoadDailyTaskRecorder();
    EXPECT_EQ(ErrorCount(), 1);
    // The error line quotes the text that could not be read.
    EXPECT_TRUE(LogContains("yesterday"));
    EXPECT_EQ(m->GetDailyTaskNum(DailyTask::KILL_ZOMBIE), 0);
    EXPECT_FALSE(m->GetDailyBoxGot(1));
    // The day falls back to the current local date, not to an empty one.
    EXPECT_EQ(m->recorderDate.Format("yyyy-M-d"), "2026-3-7");
}

}  // namespace
