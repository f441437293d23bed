// The XML demo scene headless: its screen built from the generated description, buttons starting
// their animations with a beep, the music switch, and the seconds counted by a timed task.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "legacy2d/TaskMangager.h"
#include "legacy2d/UIButtonBase.h"
#include "legacy2d/UIHelper.h"
#include "legacy2d/UIManager.h"
#include "legacy2d/UIText.h"
#include "legacy2d/demo/XmlDemo.h"
#include "legacy2d/iPhoneInputMgr.h"
#include "tests/support/EngineTest.h"

using engine::Input;
using engine::vec2;

namespace {

class XmlDemoSceneTest : public testsupport::EngineTest {
protected:
    // The resets come before the load so the scene doesn't meet touches or tasks from an earlier
    // test. The frames after it let the scene start and build its screen before anything is looked
    // up.
    void SetUp() override {
        EngineTest::SetUp();
        legacy2d::iPhoneInputMgr::Reset();
        legacy2d::TaskMangager::Reset();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Legacy2DXmlDemo"));
        RunFrames(2);
        demo = engine::FindObjectOfType<legacy2d::XmlDemo>();
        ASSERT_NE(demo, nullptr);
        helper = demo->GetComponent<legacy2d::UIHelper>();
        ASSERT_NE(helper, nullptr);
    }
    // The engine goes down first, while the tasks of the scene still exist; the reset then clears
    // whatever is left for the next test.
    void TearDown() override {
        EngineTest::TearDown();
        legacy2d::TaskMangager::Reset();
    }
    // Press and release fall before the same frame, and the input manager reports them as Began
    // and Ended in successive frames. Two frames are therefore needed for a whole click.
    void Click(vec2 at) {
        Input::MoveMouse(at);
        Input::PressMouseButton(0);
        Input::ReleaseMouseButton(0);
        RunFrames(2);
    }
    // Counts direct children with exactly this name, each comparison adding 0 or 1. The sounds are
    // recognised by the names of the objects made for them.
    int Children(const std::string& name) const {
        int n = 0;
        for (int i = 0; i < demo->gameObject()->childCount(); ++i)
            n += demo->gameObject()->childObject(i)->name() == name;
        return n;
    }
    legacy2d::XmlDemo* demo = nullptr;
    legacy2d::UIHelper* helper = nullptr;
};

TEST_F(XmlDemoSceneTest, ButtonsAnimateBeepSwitchMusicAndTheClockTicks) {
    EXPECT_EQ(ErrorCount(), 0);
    EXPECT_EQ(helper->controls().size(), 9u);
    EXPECT_EQ(helper->animations().size(), 3u);
    ASSERT_NE(engine::FindObjectOfType<legacy2d::UIManager>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<legacy2d::UIManager>()->controls().size(), 9u);
    EXPECT_FALSE(helper->control(5)->Enable()) << "enable=\"0\" in the description";
    ASSERT_TRUE(demo->hintText);
    EXPECT_EQ(demo->hintText->text, demo->hintMouse);

    legacy2d::UIControl* first = helper->control(1);
    Click({150, 466});
    EXPECT_TRUE(helper->animations().at(1).IsRuning());
    EXPECT_EQ(Children("AudioSound::L2DBeep"), 1);
    RunSeconds(0.75f);
    // Starting from 80, the button has gone 150 of its way. The wide tolerance takes in the frames
    // already run inside the click.
    EXPECT_NEAR(first->GetRect().x, 230, 8) << "half way over";
    // Together with the time above this is 3.25 seconds, a little more than the way over and back,
    // so the exact start value can be expected.
    RunSeconds(2.5f);
    EXPECT_EQ(first->GetRect().x, 80) << "over and back";
    EXPECT_EQ(Children("AudioSound::L2DBeep"), 0) << "the beep's object went after its clip";

    Click({150, 106});
    EXPECT_EQ(Children("AudioSound::L2DBeep"), 0) << "the disabled button raises nothing";

    Click({150, 196});
    EXPECT_TRUE(demo->musicOn());
    EXPECT_EQ(Children("AudioMusic::L2DLoop"), 1);
    // The same button switches the music off again, and the object playing it must go too.
    Click({150, 196});
    EXPECT_EQ(Children("AudioMusic::L2DLoop"), 0);

    const int before = demo->seconds();
    // The extra tenth keeps the second tick clear of rounding in the frame times; the count is
    // compared with the value just before, as the clock has been running since the start.
    RunSeconds(2.1f);
    EXPECT_EQ(demo->seconds(), before + 2);
    auto* clock = dynamic_cast<legacy2d::UIText*>(helper->control(20));
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->GetText(), std::to_string(demo->seconds()));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(XmlDemoSceneTest, LeavingTheSceneEndsItsClock) {
    // Makes sure the clock was there at first, so that finding none later means it was ended.
    ASSERT_NE(legacy2d::TaskMangager::Instance().GetTask("XmlDemoClock"), nullptr);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Legacy2DDemo"));
    RunFrames(2);
    EXPECT_EQ(legacy2d::TaskMangager::Instance().GetTask("XmlDemoClock"), nullptr);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Legacy2DXmlDemo"));
    RunSeconds(1.1f);
    // Looked up afresh, because the fixture's pointer belongs to the scene that was left.
    auto* again = engine::FindObjectOfType<legacy2d::XmlDemo>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->seconds(), 1) << "the name was freed, so the new scene has its clock";
}

}  // namespace
