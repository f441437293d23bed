// Named timed callbacks: periods and limits counted on frame time, the final call, removal, and
// global tasks surviving scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "legacy2d/TaskMangager.h"
#include "tests/support/EngineTest.h"

using legacy2d::enTaskState;
using legacy2d::TaskMangager;

namespace {

// Records the time and the final flag of each task callback and compares them with the period and
// limit the task was given. Recorder makes the callbacks, running frames makes the tasks fire, and
// the single task manager answers for their state. That manager is shared by all tests, so it is
// reset around each one. Two tiny scenes let a test load from one to the other and see which tasks
// live on.
struct Call {
    float time;
    bool finish;
};

class TaskTest : public testsupport::EngineTest {
protected:
    // The scenes have to be written, and put in the build list, before A can be loaded by name.
    void SetUp() override {
        EngineTest::SetUp();
        TaskMangager::Reset();
        WriteTestAsset("scenes/A.json", R"({"objects": [{"name": "InA"}]})");
        WriteTestAsset("scenes/B.json", R"({"objects": [{"name": "InB"}]})");
        UseTestAssets();
        engine::SceneManager::SetBuildList({"A", "B"});
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("A"));
    }
    void TearDown() override {
        // Tasks are dropped while the engine is still up, before the base class takes it down.
        TaskMangager::Reset();
        EngineTest::TearDown();
    }
    // The vector is captured by reference, so it must outlive every frame in which the task can
    // still fire.
    legacy2d::CallbackFunc Recorder(std::vector<Call>& calls) {
        return [&calls](const std::any&, const std::any&, bool finish) {
            calls.push_back({engine::Time::time(), finish});
        };
    }
    TaskMangager& tasks() { return TaskMangager::Instance(); }
};

// With a period of 1 and a limit of 2, the calls come at about 1, 2 and 3 seconds. The third is
// the extra, final one, and CallTimes counts it too.
TEST_F(TaskTest, CallsEveryPeriodNTimesThenTheFinalCall) {
    std::vector<Call> calls;
    std::any seenParam, seenAttach;
    const float start = engine::Time::time();
    ASSERT_TRUE(tasks().AddTimeTask("t", 1.f, 2, Recorder(calls), std::string("p"), 7, false));
    engine::GameObject* obj = engine::GameObject::Find("t");
    ASSERT_NE(obj, nullptr) << "one object named after the task";
    // Long enough for a fourth and fifth call to show up if the task did not stop.
    RunSeconds(5);
    ASSERT_EQ(calls.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The overshoot of each period is dropped: every call may come up to a frame later.
        const float at = calls[i].time - start;
        EXPECT_GE(at, i + 1.f - 1e-3f) << "call " << i;
        // Lateness adds up over the periods: the third call may come as late as 3 seconds plus
        // three frames.
        EXPECT_LE(at, (i + 1) * (1 + testsupport::kFrame) + 1e-3f) << "call " << i;
        EXPECT_EQ(calls[i].finish, i == 2);
    }
    legacy2d::Task* t = tasks().GetTask("t");
    ASSERT_NE(t, nullptr) << "a finished task stays registered";
    EXPECT_EQ(t->CallTimes(), 3);
    EXPECT_EQ(t->State(), enTaskState::kFinish);

    // The callback sees the values it was given.
    ASSERT_TRUE(tasks().AddTimeTask(
        "args", 0, 1,
        [&](const std::any& p, const std::any& a, bool) {
            seenParam = p;
            seenAttach = a;
        },
        std::string("p"), 7, false));
    // Period 0 fires on the very next frame, so one frame is enough to see the arguments.
    RunFrames(1);
    EXPECT_EQ(std::any_cast<std::string>(seenParam), "p");
    EXPECT_EQ(std::any_cast<int>(seenAttach), 7);
}

TEST_F(TaskTest, ForeverEveryFrameAndWithoutCallback) {
    std::vector<Call> calls;
    ASSERT_TRUE(tasks().AddTimeTask("frames", 0, 0, Recorder(calls), {}, {}, false));
    ASSERT_TRUE(tasks().AddTimeTask("silent", 0.1f, 2, nullptr, {}, {}, false));
    // About half a second, in which three periods of the silent task pass. That would bring it to
    // its final call if periods without a callback were counted.
    RunFrames(30);
    EXPECT_EQ(calls.size(), 30u) << "period 0: every frame, no limit";
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const Call& c) { return c.finish; }), 0);
    legacy2d::Task* silent = tasks().GetTask("silent");
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->CallTimes(), 0);
    EXPECT_EQ(silent->State(), enTaskState::kDoing) << "no callback: never reaches its limit";

    std::vector<Call> other;
    EXPECT_FALSE(tasks().AddTimeTask("frames", 1, 1, Recorder(other), {}, {}, false)) << "name taken";
    const auto all = engine::FindObjectsOfType<legacy2d::TimeTask>();
    // A refused add must leave no second object behind, so objects are counted as well as the
    // return value checked.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](auto* t) { return t->name() == "frames"; }), 1);
}

TEST_F(TaskTest, GetTaskFindsTheTimeTaskByItsBaseName) {
    ASSERT_TRUE(tasks().AddTimeTask("t", 1, 1, nullptr, {}, {}, false));
    engine::GameObject* obj = engine::GameObject::Find("t");
    ASSERT_NE(obj, nullptr);
    // The lookup returns a Task pointer, and it has to be the very component sitting on the object
    // of that name.
    EXPECT_EQ(tasks().GetTask("t"), obj->GetComponent<legacy2d::TimeTask>());
    EXPECT_EQ(tasks().GetTask("other"), nullptr);
}

TEST_F(TaskTest, RemoveStopsTheCallbacksOfEveryTask) {
    for (bool global : {false, true}) {
        SCOPED_TRACE(global ? "global" : "scene");
        std::vector<Call> calls;
        ASSERT_TRUE(tasks().AddTimeTask("r", 0, 0, Recorder(calls), {}, {}, global));
        RunFrames(3);
        const size_t before = calls.size();
        EXPECT_EQ(before, 3u);
        tasks().RemoveTask("r");
        RunFrames(5);
        // Five more frames at period 0 would have added five calls.
        EXPECT_EQ(calls.size(), before);
        EXPECT_EQ(engine::GameObject::Find("r"), nullptr);
        EXPECT_EQ(tasks().GetTask("r"), nullptr);
        EXPECT_TRUE(tasks().AddTimeTask("r", 0, 0, nullptr, {}, {}, false)) << "the name is free again";
        tasks().RemoveTask("r");
        RunFrames(1);
    }
    // Removing an unknown name only logs a line.
    tasks().RemoveTask("never");
    EXPECT_TRUE(LogContains("dont fint the Task = never : "));
}

TEST_F(TaskTest, GlobalTasksRunAcrossSceneLoadsOthersEndWithTheirScene) {
    std::vector<Call> global, local;
    ASSERT_TRUE(tasks().AddTimeTask("g", 0, 0, Recorder(global), {}, {}, true));
    ASSERT_TRUE(tasks().AddTimeTask("l", 0, 0, Recorder(local), {}, {}, false));
    RunFrames(2);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("B"));
    RunFrames(4);
    // Two frames in scene A and four in scene B; the load itself adds no call.
    EXPECT_EQ(global.size(), 6u);
    EXPECT_EQ(local.size(), 2u);
    EXPECT_EQ(tasks().GetTask("l"), nullptr) << "its object went with scene A";
    // GetTask and the name check answer differently here: a null task does not mean that its name
    // can be added.
    EXPECT_FALSE(tasks().AddTimeTask("l", 0, 0, nullptr, {}, {}, false)) << "the name stays taken";
    ASSERT_NE(tasks().GetTask("g"), nullptr);
    EXPECT_TRUE(tasks().GetTask("g")->Global());
}

}  // namespace
