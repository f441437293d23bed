#pragma once
// The twelve daily tasks and the five energy boxes of one calendar day. Every part of the game
// reports progress through AddDailyTaskNum; a task whose count reaches its target gives its energy,
// and the day's energy opens the boxes, each claimable once a day.
//
// The day is decided once per process, when the recorder is first loaded at start-up: counts made
// after midnight in the same process still belong to the day the process started on.
//
// Stored settings (written whole by SaveDailyTaskRecorder): "dailyDateRecorderKey" (text "Y-M-D"
// without leading zeros, default "1970-1-1"), "dailyBoxRecorderKey0".."4" (int, 1 = claimed),
// "<TASK>Times" and "<TASK>IsGot" (int) for each task name, all 0 by default.
#include <array>
#include <functional>
#include <map>
#include <string>

#include "core/DailyTask.h"
#include "core/Delegates.h"
#include "core/Singleton.h"
#include "engine/core/Clock.h"

namespace Rotmarch {

class DailyTaskMgr : public Singleton<DailyTaskMgr> {
    ENGINE_COMPONENT(DailyTaskMgr)
public:
    static void Describe(engine::Describer& d);

    static constexpr int kBoxCount = 5;
    static constexpr std::string_view kDefaultDate = "1970-1-1";

    // Editor-set tables, by task value and by box index.
    std::array<int, kDailyTaskCount> DailyEnegery{10, 10, 10, 10, 10, 20, 10, 15, 15, 10, 10, 20};
    std::array<int, kDailyTaskCount> DailyMaxNum{3, 3, 3, 3, 6, 1, 1000, 10, 2, 40, 10, 1};
    std::array<int, kBoxCount> DailyBoxNeedEnegery{20, 40, 60, 80, 100};

    // The calendar date the counts belong to (date only).
    engine::DateTime recorderDate{1970, 1, 1};
    std::array<int, kBoxCount> boxIsGot{};
    // By task name ("NORMAL_LEVEL", ...); every task is present.
    std::map<std::string, int, std::less<>> dailyTaskTimes;
    std::map<std::string, int, std::less<>> dailyTaskIsGot;
    bool isLoad = false;
    // Single listener, told whether a box is ready to claim.
    BoolParamDelagate RefreshDayMissionBtn;

    DailyTaskMgr();

    // Once per process: the stored day, or a new day when the local date has changed.
    void LoadDailyTaskRecorder();
    // Writes every stored key from memory, then the settings file.
    void SaveDailyTaskRecorder();
    // Adds num to the task's count (no upper limit); saves when save. A report that comes before
    // the start-up load loads first, so it adds to the stored day instead of overwriting it.
    void AddDailyTaskNum(DailyTask task, int num, bool save);
    int GetDailyTaskNum(DailyTask task) const;
    // The energy of the tasks whose count has reached their target.
    int GetDailyEnegeryNum() const;
    // Box index 0..4; outside that an error line and false (or nothing).
    bool GetBoxIsReady(int index) const;
    bool GetDailyBoxGot(int index) const;
    // Marks the box claimed in memory and tells RefreshDayMissionBtn.
    void SetDailyBoxGot(int index);
    // Some box is ready and not claimed.
    bool GetHasReadyBox() const;
    bool GetDilyTaskGot(DailyTask task) const;
    void SetDailyTaskGot(DailyTask task);

    // The stored keys of a task and a box.
    static std::string TimesKey(DailyTask task);
    static std::string IsGotKey(DailyTask task);
    static std::string BoxKey(int index);

private:
    static bool ValidTask(DailyTask task);
    static bool ValidBox(int index, const char* caller);
};

}  // namespace Rotmarch
