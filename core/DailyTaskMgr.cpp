/*
 * Counts progress on the daily tasks and turns it into energy that makes boxes ready. Hooks
 * installed during static initialisation feed in kills, headshots and spending, so the reporting
 * code needs no link to this class. Reports pass through AddDailyTaskNum, which loads the stored
 * day first if that has not happened. Energy and box readiness are not stored but worked out from
 * the counts on each query, while claim flags are kept beside them. Changes stay in memory until
 * SaveDailyTaskRecorder writes them.
 */
#include "core/DailyTaskMgr.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/GameHooks.h"
#include "core/RecorderKey.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Prefs.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(DailyTaskMgr)

namespace {
constexpr DailyTask TaskAt(int value) {
    return static_cast<DailyTask>(value);
}

void Report(DailyTask task, int num, bool save) {
    // The hooks may fire while the engine is not running; such a report is dropped before the
    // singleton is asked for.
    if (!engine::Engine::initialized()) return;
    if (DailyTaskMgr* mgr = DailyTaskMgr::Instance()) mgr->AddDailyTaskNum(task, num, save);
}

// Start-up, the run data and the progress model reach the daily tasks through these hooks.
const bool kHooked = [] {
    GameHooks::loadDailyTaskRecorder().Add([] {
        if (!engine::Engine::initialized()) return;
        if (DailyTaskMgr* mgr = DailyTaskMgr::Instance()) mgr->LoadDailyTaskRecorder();
    });
    // Kills and headshots can come often, so they change memory alone and wait for a later save.
    // The spending reports below save at once.
    GameHooks::enemyKilled().Add([] { Report(DailyTask::KILL_ZOMBIE, 1, false); });
    GameHooks::headShot().Add([] { Report(DailyTask::HEADSHOT, 1, false); });
    GameHooks::cashSpent().Add([](int amount) { Report(DailyTask::CONSUME_CASH, amount, true); });
    GameHooks::diamondsSpent().Add([](int amount) { Report(DailyTask::CONSUME_DIA, amount, true); });
    return true;
}();
}  // namespace

void DailyTaskMgr::Describe(engine::Describer& d) {
    Singleton<DailyTaskMgr>::Describe(d);
    d.Field("DailyEnegery", &DailyTaskMgr::DailyEnegery);
    d.Field("DailyMaxNum", &DailyTaskMgr::DailyMaxNum);
    d.Field("DailyBoxNeedEnegery", &DailyTaskMgr::DailyBoxNeedEnegery);
}

// Enters every task name with 0, so lookups made before the load find an entry and the new-day
// reset can simply walk the maps.
DailyTaskMgr::DailyTaskMgr() {
    for (int i = 0; i < kDailyTaskCount; ++i) {
        const std::string name(DailyTaskName(TaskAt(i)));
        dailyTaskTimes[name] = 0;
        dailyTaskIsGot[name] = 0;
    }
}

// The name is the prefix, so KILL_ZOMBIE is stored under "KILL_ZOMBIETimes".
std::string DailyTaskMgr::TimesKey(DailyTask task) {
    return std::string(DailyTaskName(task)) + "Times";
}
std::string DailyTaskMgr::IsGotKey(DailyTask task) {
    return std::string(DailyTaskName(task)) + "IsGot";
}
std::string DailyTaskMgr::BoxKey(int index) {
    return std::string(RecorderKey::DAILY_BOX_RECODER) + std::to_string(index);
}

bool DailyTaskMgr::ValidTask(DailyTask task) {
    const int v = static_cast<int>(task);
    if (v >= 0 && v < kDailyTaskCount) return true;
    engine::Debug::LogError("DailyTaskMgr: task " + std::to_string(v) +
                            " is not one of the twelve daily tasks");
    return false;
}

bool DailyTaskMgr::ValidBox(int index, const char* caller) {
    if (index >= 0 && index < kBoxCount) return true;
    engine::Debug::LogError(std::string("DailyTaskMgr.") + caller + ": box " + std::to_string(index) +
                            " is outside 0..4");
    return false;
}

void DailyTaskMgr::LoadDailyTaskRecorder() {
    if (isLoad) return;
    // Set before anything is read, so later calls, including the one in each save, return at once
    // and cannot replace newer counts with stored ones.
    isLoad = true;
    const std::string dateText = engine::Prefs::GetString(RecorderKey::DAILY_DATE_RECODER, kDefaultDate);
    engine::DateTime stored;
    const bool dateRead = engine::DateTime::Parse(dateText, stored);
    if (!dateRead) {
        // The counts belong to no known day: they are dropped as on a new day.
        engine::Debug::LogError("DailyTaskMgr: stored \"" + std::string(RecorderKey::DAILY_DATE_RECODER) +
                                "\" = \"" + dateText + "\" is not a date; a new day starts");
    }
    recorderDate = stored.Date();
    for (int i = 0; i < kBoxCount; ++i) boxIsGot[i] = engine::Prefs::GetInt(BoxKey(i), 0);
    for (int i = 0; i < kDailyTaskCount; ++i) {
        const std::string name(DailyTaskName(TaskAt(i)));
        dailyTaskTimes[name] = engine::Prefs::GetInt(TimesKey(TaskAt(i)), 0);
        dailyTaskIsGot[name] = engine::Prefs::GetInt(IsGotKey(TaskAt(i)), 0);
    }
    const engine::DateTime today = engine::Clock::LocalNow();
    // Any different date starts a new day, an earlier one too, so setting the clock back also
    // clears the counts.
    if (dateRead && recorderDate.SameDate(today)) return;
    // A new day, written with the next save.
    recorderDate = today.Date();
    // Clears claims, counts and task flags together. The stored values remain until the next save,
    // and a restart before then repeats the same reset.
    boxIsGot.fill(0);
    for (auto& [name, count] : dailyTaskTimes) count = 0;
    for (auto& [name, flag] : dailyTaskIsGot) flag = 0;
}

void DailyTaskMgr::SaveDailyTaskRecorder() {
    LoadDailyTaskRecorder();  // never overwrite the stored day with a day that was not read
    engine::Prefs::SetString(RecorderKey::DAILY_DATE_RECODER, recorderDate.Format("yyyy-M-d"));
    for (int i = 0; i < kBoxCount; ++i) engine::Prefs::SetInt(BoxKey(i), boxIsGot[i]);
    for (int i = 0; i < kDailyTaskCount; ++i) {
        const std::string name(DailyTaskName(TaskAt(i)));
        engine::Prefs::SetInt(TimesKey(TaskAt(i)), dailyTaskTimes[name]);
        engine::Prefs::SetInt(IsGotKey(TaskAt(i)), dailyTaskIsGot[name]);
    }
    engine::Prefs::Save();
}

void DailyTaskMgr::AddDailyTaskNum(DailyTask task, int num, bool save) {
    // Must come before the map access: an invalid task has the name "", and operator[] would
    // create an entry for it.
    if (!ValidTask(task)) return;
    LoadDailyTaskRecorder();
    int& count = dailyTaskTimes[std::string(DailyTaskName(task))];
    // The sum is made in 64 bits and then clamped: 2147483647 plus 1 stays 2147483647 instead of
    // overflowing.
    const int64_t sum = static_cast<int64_t>(count) + num;
    count = static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (save) SaveDailyTaskRecorder();
}

// Does not trigger the load, so before it the answer is what memory holds, 0 at first.
int DailyTaskMgr::GetDailyTaskNum(DailyTask task) const {
    if (!ValidTask(task)) return 0;
    const auto it = dailyTaskTimes.find(DailyTaskName(task));
    return it == dailyTaskTimes.end() ? 0 : it->second;
}

// A task gives its full energy or none. With the default tables, 3 normal levels, 2 endless levels
// and 1 share give 10 + 0 + 20 = 30, enough for box 0 at 20 but not for box 1 at 40. Completing
// everything gives 150, so the last box at 100 does not need every task.
int DailyTaskMgr::GetDailyEnegeryNum() const {
    int energy = 0;
    for (int i = 0; i < kDailyTaskCount; ++i)
        if (GetDailyTaskNum(TaskAt(i)) >= DailyMaxNum[i]) energy += DailyEnegery[i];
    return energy;
}

bool DailyTaskMgr::GetBoxIsReady(int index) const {
    if (!ValidBox(index, "GetBoxIsReady")) return false;
    // Energy is a threshold and is not spent: claiming one box leaves the others' readiness
    // unchanged. A claimed box still counts as ready here, which is why GetHasReadyBox tests both.
    return GetDailyEnegeryNum() >= DailyBoxNeedEnegery[index];
}

bool DailyTaskMgr::GetDailyBoxGot(int index) const {
    if (!ValidBox(index, "GetDailyBoxGot")) return false;
    return boxIsGot[index] == 1;
}

void DailyTaskMgr::SetDailyBoxGot(int index) {
    if (!ValidBox(index, "SetDailyBoxGot")) return;
    // The flag is set before the callback so that GetHasReadyBox no longer counts this box.
    boxIsGot[index] = 1;
    InvokeCallback(RefreshDayMissionBtn, GetHasReadyBox());
}

bool DailyTaskMgr::GetHasReadyBox() const {
    for (int i = 0; i < kBoxCount; ++i)
        if (GetBoxIsReady(i) && !GetDailyBoxGot(i)) return true;
    return false;
}

bool DailyTaskMgr::GetDilyTaskGot(DailyTask task) const {
    if (!ValidTask(task)) return false;
    const auto it = dailyTaskIsGot.find(DailyTaskName(task));
    return it != dailyTaskIsGot.end() && it->second == 1;
}

// This flag is separate from the energy, which depends on the count alone.
void DailyTaskMgr::SetDailyTaskGot(DailyTask task) {
    if (!ValidTask(task)) return;
    dailyTaskIsGot[std::string(DailyTaskName(task))] = 1;
}

}  // namespace Rotmarch
