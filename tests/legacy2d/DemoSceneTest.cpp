// The demo scene headless: every control of its panel driven by the mouse as one finger (and two
// real fingers for the pinch), each event shown in its text block and label.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Mesh.h"
#include "legacy2d/UIButtonBase.h"
#include "legacy2d/UILabel.h"
#include "legacy2d/UIManager.h"
#include "legacy2d/UIMesh.h"
#include "legacy2d/UIText.h"
#include "legacy2d/demo/DemoScreen.h"
#include "legacy2d/iPhoneInputMgr.h"
#include "tests/support/EngineTest.h"

using engine::Input;
using engine::vec2;

namespace {

// Loads the demo scene and works it through the engine's Input, so a touch takes the whole way
// from the mouse or finger to a control and on to the DemoScreen, whose log of received events is
// then read. Click and Drag feed the input and run the frames that deliver it; Commands turns the
// part of the log after a given index into text. The single test runs through one scene in order,
// so the log keeps growing and each check must start from its own mark.
class DemoSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        legacy2d::iPhoneInputMgr::Reset();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Legacy2DDemo"));
        RunFrames(2);
        demo = engine::FindObjectOfType<legacy2d::DemoScreen>();
        // A fatal failure in SetUp keeps the test body from running, so the body can use the
        // pointer without checking it.
        ASSERT_NE(demo, nullptr);
    }
    void Click(vec2 at) {
        Input::MoveMouse(at);
        Input::PressMouseButton(0);
        Input::ReleaseMouseButton(0);  // within one frame, as a quick click is
        // The button is already up when these frames start, so they must still deliver both the
        // press and the release, or no command would be logged.
        RunFrames(3);
    }
    void Drag(vec2 from, vec2 to, int steps = 4) {
        Input::MoveMouse(from);
        Input::PressMouseButton(0);
        // The press gets a frame of its own, so the gesture begins exactly at the starting point.
        RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            // Evenly spaced places, one for each frame; i runs up to steps, so the last one is the
            // target itself. The joystick's two steps from y 140 to 300 stop at 220 and 300.
            Input::MoveMouse(from + (to - from) * (float(i) / float(steps)));
            RunFrames(1);
        }
        Input::ReleaseMouseButton(0);
        RunFrames(1);
    }
    // The commands the control of that id raised since the mark, in order.
    std::string Commands(int id, size_t from) const {
        // Stays empty if the control raised nothing, which is what the disabled and the blocked
        // button expect.
        std::string out;
        const auto& r = demo->received();
        for (size_t i = from; i < r.size(); ++i)
            if (r[i].id == id)
                out += (out.empty() ? "" : " ") + legacy2d::CommandName(r[i].kind, r[i].command);
        return out;
    }
    legacy2d::DemoScreen* demo = nullptr;
};

TEST_F(DemoSceneTest, EveryControlOfThePanelReportsToTheHandler) {
    EXPECT_EQ(ErrorCount(), 0);
    ASSERT_TRUE(demo->hintText);
    EXPECT_EQ(demo->hintText->text, demo->hintMouse) << "a desktop without --touch speaks of the mouse";
    EXPECT_NE(demo->hintMouse, demo->hintTouch);
    legacy2d::UIManager* root = demo->root();
    ASSERT_NE(root, nullptr);
    EXPECT_GT(root->uiMesh()->mesh()->vertexCount(), 100) << "the panel is drawn";
    EXPECT_GE(root->uiMesh()->subMeshCount(), 4) << "panels, looks, cell font and atlas font take turns";

    size_t mark = 0;
    // Returns the old mark and moves it to the end of the log, so the events from the returned
    // index on belong to the coming action.
    auto next = [&] {
        const size_t m = mark;
        mark = demo->received().size();
        return m;
    };
    // An action on the panel, the id of the control it aims at, and the command names expected
    // from that control, joined by blanks.
    struct Case {
        const char* name;
        int id;
        std::function<void()> act;
        const char* commands;
    };
    // The number of drag steps sets the number of commands: three steps over the drag area give
    // three Moves, the first without MovePos, and three over the twist area give Begin and three
    // Rotates.
    const Case cases[] = {
        {"click button", 1,
         [&] {
             Click({110, 566});
         },
         "Click"},
        {"push button twice", 2,
         [&] {
             Click({290, 566}), Click({290, 566});
         },
         "Down Up"},
        {"select button twice", 3,
         [&] {
             Click({470, 566}), Click({470, 566});
         },
         "Select"},
        {"image", 4,
         [&] {
             Click({648, 566});
         },
         "Click"},
        {"disabled button", 5,
         [&] {
             Click({110, 446});
         },
         ""},
        {"button under the blocker", 6,
         [&] {
             Click({290, 446});
         },
         ""},
        {"wheel", 8,
         [&] {
             Drag({500, 444}, {484, 500}, 2);
         },
         "Down Rotate Rotate Up"},
        {"joystick, held to its maximum", 9,
         [&] {
             Drag({120, 140}, {120, 300}, 2);
         },
         "Down Move Move Up"},
        {"drag area", 10,
         [&] {
             Drag({300, 100}, {360, 160}, 3);
         },
         "Begin Move Move MovePos Move MovePos End"},
        {"twist area", 11,
         [&] {
             Drag({600, 140}, {530, 210}, 3);
         },
         "Begin Rotate Rotate Rotate End"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t m = next();
        c.act();
        EXPECT_EQ(Commands(c.id, m), c.commands);
        // With no command expected the log may hold nothing new, and its last entry would then
        // belong to an earlier control.
        if (*c.commands) {
            EXPECT_EQ(demo->received().back().id, c.id) << "no other control answered";
        }
        mark = demo->received().size();
    }
    const auto& r = demo->received();
    for (const auto& e : r)
        if (e.id == 9 && e.command == 1) {
            // The drag ends 160 above the stick's centre, so this holds only if the distance is
            // cut.
            EXPECT_LE(e.lparam, 60.f) << "joystick distance bounded";
        }
    auto* stick = static_cast<legacy2d::UIButtonBase*>(demo->control(9));
    EXPECT_EQ(stick->sprite(0).Position(), vec2(120, 140)) << "the knob is back in the middle";

    // Two real fingers pinch; the mouse stands aside while fingers are down.
    const size_t m = demo->received().size();
    // The fingers land in separate frames, 40 apart. Moving the second to x 760 makes the distance
    // 100.
    Input::FingerDown(0, {660, 140});
    RunFrames(1);
    Input::FingerDown(1, {700, 140});
    RunFrames(1);
    Input::FingerMove(1, {760, 140});
    RunFrames(1);
    // Both fingers lift before the next frame, yet just one End may follow, since the first
    // release already finishes the pinch.
    Input::FingerUp(1);
    Input::FingerUp(0);
    RunFrames(2);
    EXPECT_EQ(Commands(12, m), "Begin Zoom End");
    // The log reference taken earlier still shows the live list: Begin is at m and Zoom at m + 1.
    EXPECT_FLOAT_EQ(r[m + 1].wparam, 60) << "the distance grew by 60";

    // The newest event heads the text block and fills the label.
    EXPECT_EQ(demo->logText()->GetText().rfind("#12 pinch End", 0), 0u) << demo->logText()->GetText();
    EXPECT_GT(demo->logText()->spriteCount(), 20);
    EXPECT_GT(demo->lastLabel()->spriteCount(), 5);
    // The atlas font's description names "#" and the space by placeholder words; both glyphs exist.
    EXPECT_GT(demo->lastLabel()->GetTextWidth("#"), 10);
    EXPECT_GT(demo->lastLabel()->GetTextWidth(" "), 0);
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
