#include <gtest/gtest.h>

#include "engine/core/FieldTraits.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/UiSupport.h"

using namespace engine;
using testsupport::MakeCanvas;
using testsupport::MakeRect;

namespace {
std::vector<std::string>* g_events = nullptr;

// Records every pointer event it gets, as "object.Event".
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
    ENGINE_COMPONENT(PointerProbe)
public:
    static void Describe(Describer& d);
    vec2 lastDownPosition{-1};
    float dragX = 0;
    void OnPointerDown(PointerEventData& e) override {
        lastDownPosition = e.position;
        Log("Down");
    }
    void OnPointerUp(PointerEventData&) override { Log("Up"); }
    void OnPointerClick(PointerEventData&) override { Log("Click"); }
    void OnPointerExit(PointerEventData&) override { Log("Exit"); }
    void OnBeginDrag(PointerEventData&) override { Log("BeginDrag"); }
    void OnDrag(PointerEventData& e) override { dragX += e.delta.x; }
    void OnEndDrag(PointerEventData&) override { Log("EndDrag"); }
    void Log(const char* what) {
        if (g_events) g_events->push_back(name() + "." + what);
    }
};
ENGINE_REGISTER_COMPONENT(PointerProbe)
void PointerProbe::Describe(Describer& d) {
    Component::Describe(d);
}

class EventSystemTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> events;
    Canvas* canvas = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        g_events = &events;
        canvas = MakeCanvas();
    }
    void TearDown() override {
        g_events = nullptr;
        EngineTest::TearDown();
    }
    // A probed image: 200x200 units centred at a canvas point.
    PointerProbe* Target(Transform* parent, const std::string& name, vec2 at) {
        RectTransform* rt = MakeRect(parent, name, at, {200, 200});
        rt->gameObject()->AddComponent<Image>();
        return rt->gameObject()->AddComponent<PointerProbe>();
    }
    void Tap(vec2 pixels) {
        Input::FingerDown(0, pixels);
        RunFrames(1);
        Input::FingerUp(0);
        RunFrames(1);
    }
};
}  // namespace

TEST_F(EventSystemTest, TheTopmostTargetInDrawOrderTakesThePress) {
    // "Back" and "Front" overlap at the centre; Front is drawn later, so it is on top.
    Target(canvas->transform(), "Back", {0, 0});
    PointerProbe* front = Target(canvas->transform(), "Front", {100, 0});
    Tap({640, 360});
    EXPECT_EQ(events, (std::vector<std::string>{"Front.Down", "Front.Up", "Front.Click", "Front.Exit"}));
    EXPECT_EQ(front->lastDownPosition, vec2(640, 360));

    // Where only Back lies, Back gets it.
    events.clear();
    Tap({640 - 80, 360});
    EXPECT_EQ(events.front(), "Back.Down");

    // A later, higher-sorted canvas covers both.
    Canvas* top = MakeCanvas("Top", 5, false);
    Target(top->transform(), "Dialog", {0, 0});
    events.clear();
    Tap({640, 360});
    EXPECT_EQ(events.front(), "Dialog.Down");
}

TEST_F(EventSystemTest, ContainersWithoutHandlersPassEventsToParentsAndNonTargetsAreSkipped) {
    PointerProbe* panel = Target(canvas->transform(), "Panel", {0, 0});
    // A child picture without handlers: the event climbs to the panel.
    RectTransform* icon = MakeRect(panel->transform(), "Icon", {0, 0}, {50, 50});
    icon->gameObject()->AddComponent<Image>();
    // An overlay that is not a raycast target, and one under a group that lets rays through.
    RectTransform* glass = MakeRect(canvas->transform(), "Glass", {0, 0}, {400, 400});
    glass->gameObject()->AddComponent<Image>()->raycastTarget = false;
    glass->gameObject()->AddComponent<PointerProbe>();
    RectTransform* ghost = MakeRect(canvas->transform(), "Ghost", {0, 0}, {400, 400});
    ghost->gameObject()->AddComponent<Image>();
    ghost->gameObject()->AddComponent<PointerProbe>();
    ghost->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({640, 360});
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "Panel.Down");
    EXPECT_EQ(std::count(events.begin(), events.end(), "Panel.Click"), 1);
}

TEST_F(EventSystemTest, DisabledEventSystemBlocksAllScreenInputAndReleasesAPress) {
    Target(canvas->transform(), "Pad", {0, 0});
    EventSystem* es = GameObject::Find("EventSystem")->GetComponent<EventSystem>();
    es->SetEnabled(false);
    Tap({640, 360});
    EXPECT_TRUE(events.empty());

    // Switched off in the middle of a press: an up without a click.
    es->SetEnabled(true);
    Input::FingerDown(0, {640, 360});
    RunFrames(1);
    es->SetEnabled(false);
    Input::FingerUp(0);
    RunFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"Pad.Down", "Pad.Up", "Pad.Exit"}));
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndEndsOnRelease) {
    PointerProbe* pad = Target(canvas->transform(), "Pad", {0, 0});
    Input::ScriptDrag(0, {600, 360}, {680, 360}, 8);
    RunFrames(11);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Pad.Down", "Pad.BeginDrag", "Pad.Up", "Pad.EndDrag", "Pad.Exit"}));
    // The deltas after the threshold add up to most of the 80 px move.
    EXPECT_GT(pad->dragX, 60.f);
    EXPECT_LE(pad->dragX, 80.f);
}

TEST_F(EventSystemTest, MouseClicksAndLeavesWithAnExit) {
    Target(canvas->transform(), "Pad", {0, 0});
    Input::MoveMouse({640, 360});
    RunFrames(1);
    Input::PressMouseButton(0);
    RunFrames(1);
    Input::ReleaseMouseButton(0);
    RunFrames(1);
    // The mouse stays over the pad after the click: no exit yet.
    EXPECT_EQ(events, (std::vector<std::string>{"Pad.Down", "Pad.Up", "Pad.Click"}));
    Input::MoveMouse({10, 10});
    RunFrames(1);
    EXPECT_EQ(events.back(), "Pad.Exit");

    // A quick click, pressed and released between two frames, is a click too.
    events.clear();
    Input::MoveMouse({640, 360});
    RunFrames(1);
    Input::PressMouseButton(0);
    Input::ReleaseMouseButton(0);
    RunFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"Pad.Down", "Pad.Up", "Pad.Click"}));

    // While the cursor is locked a click is in the middle of the view, wherever the pointer was.
    events.clear();
    Target(canvas->transform(), "Corner", {-500, 250});
    Input::MoveMouse({140, 610});  // over the corner target
    RunFrames(1);
    Input::SetLockState(CursorLockMode::Locked);
    Input::PressMouseButton(0);
    Input::ReleaseMouseButton(0);
    RunFrames(2);
    Input::SetLockState(CursorLockMode::None);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Pad.Exit", "Corner.Exit", "Pad.Down", "Pad.Up", "Pad.Click"}));
}
