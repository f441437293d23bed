// The UI root: dispatch from the top control down, drawing every visible control, the event
// receiver, and the mouse as one finger.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Mesh.h"
#include "legacy2d/UIImage.h"
#include "legacy2d/UIManager.h"
#include "legacy2d/UIMesh.h"
#include "legacy2d/iPhoneInputMgr.h"
#include "tests/legacy2d/Legacy2DSupport.h"
#include "tests/support/EngineTest.h"

using l2dtest::Touch;
using legacy2d::TouchPhase;
using legacy2d::UITouchInner;

namespace {

// A control that records what it was offered and answers as told.
class Probe : public legacy2d::UIControl {
public:
    // The vector is held by reference and shared by all the probes of a test, so the ids in it
    // show the order in which the root offered the touch. It has to outlive the probes.
    Probe(std::vector<int>& order, int id, bool consume) : order_(order), consume_(consume) { m_Id = id; }
    // The id is noted before the answer is given, so a probe that lets the touch through is listed
    // as well.
    bool HandleInput(UITouchInner) override {
        order_.push_back(m_Id);
        return consume_;
    }
    void Update() override { ++updates; }
    int updates = 0;

private:
    std::vector<int>& order_;
    bool consume_;
};

class TouchDispatchTest : public testsupport::EngineTest {
protected:
    // The parameters are set before the frame that starts the component, so the layer 8 given here
    // is already on the mesh object when a test looks at it.
    legacy2d::UIManager* MakeRoot() {
        auto* root = engine::GameObject::Create("UIRoot")->AddComponent<legacy2d::UIManager>();
        root->SetParameter(8, 1, false);
        RunFrames(1);  // starts it
        return root;
    }
};

TEST_F(TouchDispatchTest, TopControlFirstStoppingAtTheFirstThatConsumes) {
    legacy2d::UIManager* root = MakeRoot();
    ASSERT_NE(root->uiMesh(), nullptr);
    EXPECT_EQ(root->uiMesh()->gameObject()->name(), "UIMesh");
    EXPECT_EQ(root->uiMesh()->layer(), 8);
    std::vector<int> order;
    Probe bottom(order, 1, true), middle(order, 2, true), top(order, 3, false);
    // The order of adding is the order of depth, the last added being on top. Touch 1 goes to 3,
    // which answers false, then to 2, which answers true and ends the dispatch, so 1 is never
    // asked.
    for (Probe* p : {&bottom, &middle, &top}) root->Add(p);
    EXPECT_EQ(bottom.Parent(), root);

    EXPECT_TRUE(root->HandleInput(Touch(TouchPhase::Began, 5, 5)));
    EXPECT_EQ(order, (std::vector<int>{3, 2})) << "the top one lets it through, the next consumes";

    order.clear();
    middle.SetEnable(false);  // never offered, whatever its visibility
    middle.SetVisible(false);
    EXPECT_TRUE(root->HandleInput(Touch(TouchPhase::Began, 5, 5)));
    // With 2 out of the way, the false from 3 carries the touch down to 1.
    EXPECT_EQ(order, (std::vector<int>{3, 1}));

    order.clear();
    bottom.SetEnable(false);
    // No enabled control consumes any more, and that becomes the root's own answer, so a caller
    // can tell an unused touch from a used one.
    EXPECT_FALSE(root->HandleInput(Touch(TouchPhase::Began, 5, 5)));
    EXPECT_EQ(order, (std::vector<int>{3}));

    // Hidden controls are still updated.
    const int before = middle.updates;
    // The middle probe is disabled as well as hidden by now, so neither state may stop its Update,
    // which must run exactly once a frame.
    RunFrames(1);
    EXPECT_EQ(middle.updates, before + 1);
}

TEST_F(TouchDispatchTest, DisabledControlsAreDrawnHiddenOnesAreNot) {
    legacy2d::UIManager* root = MakeRoot();
    auto mat = l2dtest::MaterialOfSize(16, 16);
    legacy2d::UIImage shown, disabled, hidden;
    for (legacy2d::UIImage* img : {&shown, &disabled, &hidden}) {
        img->SetTexture(mat, {0, 0, 8, 8});
        // The three images share one rectangle and one texture area, so nothing but their flags
        // can decide which are drawn.
        img->SetRect({0, 0, 8, 8});
        root->Add(img);
    }
    disabled.SetEnable(false);
    hidden.SetVisible(false);
    RunFrames(1);
    ASSERT_EQ(root->uiMesh()->sprites().size(), 2u);
    // Sprites are compared by address: the mesh lists the controls' own sprites, in the order the
    // controls were added.
    EXPECT_EQ(root->uiMesh()->sprites()[0], &shown.sprite(0));
    EXPECT_EQ(root->uiMesh()->sprites()[1], &disabled.sprite(0));
    // Two sprites of four corners each give 8; the hidden image adds no vertices.
    EXPECT_EQ(root->uiMesh()->mesh()->vertexCount(), 8);

    // Events reach the one receiver; with none they are dropped.
    l2dtest::Recorder handler;
    root->SendEvent(&shown, 4, 1.5f, 2.5f);
    root->SetUIHandler(&handler);
    root->SendEvent(&shown, 4, 1.5f, 2.5f);
    // One event after two sends shows that the first was not kept back and delivered once a
    // receiver was set.
    ASSERT_EQ(handler.events.size(), 1u);
    EXPECT_EQ(handler.events[0].control, &shown);
    EXPECT_EQ(handler.events[0].lparam, 2.5f);
}

TEST(UIControlTest, PointInRectIsHalfOpenAndHonoursTheClip) {
    legacy2d::UIControl c;
    // The numbers are x, y, width and height, so the control spans x from 10 up to 40 and y from
    // 20 up to 60, with the far edges outside: 39.9 is in, 40 is out.
    c.SetRect({10, 20, 30, 40});
    struct Case {
        legacy2d::vec2 p;
        bool inside;
    } cases[] = {
        {{10, 20}, true}, {{39.9f, 59.9f}, true}, {{40, 30}, false}, {{20, 60}, false}, {{9.9f, 30}, false}};
    for (const auto& k : cases) EXPECT_EQ(c.PtInRect(k.p), k.inside) << k.p.x << "," << k.p.y;
    // The clip spans x from 0 to 20. A point must lie in both areas: x 15 does, x 25 is in the
    // control alone.
    c.SetClip({0, 0, 20, 100});
    EXPECT_TRUE(c.PtInRect({15, 30}));
    EXPECT_FALSE(c.PtInRect({25, 30})) << "inside the rectangle, outside the clip";
    c.ClearClip();
    EXPECT_TRUE(c.PtInRect({25, 30}));
}

TEST_F(TouchDispatchTest, MouseAsOneFinger) {
    using engine::Input;
    // The touch state is reached through static calls and would otherwise carry over from an
    // earlier test.
    legacy2d::iPhoneInputMgr::Reset();
    // Runs one frame and reads the touches twice: repeated reads within a frame must give the same
    // list, not use it up. The result is copied, so it stays as it was when later frames change
    // the list.
    auto frame = [&] {
        RunFrames(1);
        const auto& a = legacy2d::iPhoneInputMgr::MockTouches();
        const auto& b = legacy2d::iPhoneInputMgr::MockTouches();
        EXPECT_EQ(&a, &b);
        return a;  // a copy
    };
    Input::MoveMouse({100, 200});
    EXPECT_TRUE(frame().empty());
    Input::PressMouseButton(0);
    auto t = frame();
    ASSERT_EQ(t.size(), 1u) << "a press is reported once in its frame";
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    EXPECT_EQ(t[0].position, legacy2d::vec2(100, 200));
    EXPECT_EQ(t[0].fingerId, 0);
    EXPECT_TRUE(frame().empty()) << "held still: nothing, not a stationary touch";
    EXPECT_TRUE(frame().empty());
    Input::MoveMouse({110, 195});
    t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Moved);
    // Measured from the press: 110 - 100 = 10 and 195 - 200 = -5.
    EXPECT_EQ(t[0].deltaPosition, legacy2d::vec2(10, -5));
    // Two still frames and the frame of the move have passed since the press was reported, hence
    // three.
    EXPECT_NEAR(t[0].deltaTime, 3 * testsupport::kFrame, 1e-4f) << "covers the whole still period";
    Input::ReleaseMouseButton(0);
    t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_EQ(t[0].deltaPosition, legacy2d::vec2(0));
    EXPECT_TRUE(frame().empty());

    // A click pressed and released within one frame is not lost.
    Input::PressMouseButton(0);
    // Both happen before any frame runs, yet one frame reports Began and the next Ended, so a
    // reader never gets two phases of the finger at once.
    Input::ReleaseMouseButton(0);
    t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
}

}  // namespace
