/*
 * Exercises the Animator state machine: clip events, transitions, triggers, exit times,
 * cross-fades, layers and behaviours. Each test builds a controller from JSON text, sets
 * parameters, advances by RunFrames or by Step for exact time steps, and checks the current state,
 * bone positions or the shared call log. Frames last 1/60 s, and many expected values are frame
 * counts turned into normalised time, so a change in when a state enters or advances shows up as a
 * shifted number. Tests that loop over several cases give each animator its own name and often
 * deactivate it before the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/FieldTraits.h"
#include "tests/engine/anim/AnimTest.h"

using namespace engine;
using animtest::AnimTest;
using animtest::Calls;
using animtest::Listener;
using animtest::Recorder;
using animtest::SubRecorder;
using testsupport::kFrame;

namespace {

// Calls without the per-frame updates.
std::vector<std::string> Transitions() {
    std::vector<std::string> out;
    // Listener entries are dropped as well, so what remains is the enter and exit entries in
    // order.
    for (const auto& c : Calls())
        if (c.find(".Update") == std::string::npos && c.rfind("Listener.", 0) != 0) out.push_back(c);
    return out;
}

// SPEED is a placeholder for WithSpeed to fill. The effective rate is the state's speed times
// ShootSpeed times the animator's own speed, and the parameterised test varies each factor in
// turn.
const char* kShoot = R"({
  "parameters": [{"name": "ShootSpeed", "type": "float", "default": 1}],
  "clips": {"Shoot": {"length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "OnFire"}]}},
  "layers": [{"states": [{"name": "Shoot", "clip": "Shoot", "speed": SPEED, "speedParameter": "ShootSpeed"}]}]
})";

std::string WithSpeed(float speed) {
    std::string s = kShoot;
    // The search is case-sensitive, so it skips "ShootSpeed" and lands on the placeholder, whose
    // five characters give way to a number such as "3.000000".
    s.replace(s.find("SPEED"), 5, std::to_string(speed));
    return s;
}

// The count comes from the clip time covered in 2 s. At rate 1.67 that is 3.34 s, and events at
// 0.25, 0.75 and so on up to 3.25 make 7; at rate 3 it is 6 s and 12 events.
struct SpeedCase {
    float stateSpeed, parameter, animatorSpeed;
    int expectedIn2s;  // events at 0.25 + 0.5k of clip time
};

// A separate fixture type, because TEST_P needs a parameter interface on top of the usual
// animation setup.
class EventsPerLoop : public AnimTest, public ::testing::WithParamInterface<SpeedCase> {};

}  // namespace

TEST_P(EventsPerLoop, FireOncePerCycleEvenlySpaced) {
    const SpeedCase c = GetParam();
    Animator* a = MakeAnimated(WithSpeed(c.stateSpeed));
    ASSERT_NE(a, nullptr);
    a->SetFloat("ShootSpeed", c.parameter);
    a->SetSpeed(c.animatorSpeed);
    auto* listener = a->GetComponent<Listener>();
    std::vector<long> frames;
    // Single frames for 2 s, so the frame of each shot is known and the gaps can be measured as
    // well as the total.
    for (int i = 0; i < 120; ++i) {
        const int before = listener->fired;
        RunFrames(1);
        ASSERT_LE(listener->fired - before, 1) << "two shots in one frame at frame " << i;
        if (listener->fired > before) frames.push_back(i);
    }
    EXPECT_EQ(listener->fired, c.expectedIn2s);
    // At rate 1 a cycle is 0.5 s or 30 frames, at rate 3 it is 10, at 1.67 about 17.96. Shots can
    // land only on whole frames, so a gap may differ from the exact value by up to about one
    // frame.
    const float cycleFrames = 0.5f / (c.stateSpeed * c.parameter * c.animatorSpeed) / kFrame;
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_NEAR(static_cast<float>(frames[i] - frames[i - 1]), cycleFrames, 1.01f);
    EXPECT_EQ(ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, EventsPerLoop,
                         ::testing::Values(SpeedCase{1, 1, 1, 4}, SpeedCase{3, 1, 1, 12},  // state speed
                                           SpeedCase{1, 3, 1, 12},                         // speed parameter
                                           SpeedCase{1, 1.67f, 1, 7},                      // a rifle's rate
                                           SpeedCase{1, 1, 3, 12}));                       // animator speed

// Step takes any length of time, so these cases can jump over an event, over whole loops or by
// nothing at all, which steady frames can't do.
TEST_F(AnimTest, LongStepsFireEveryCrossedEventOncePerCycle) {
    struct Case {
        bool loop;
        float eventTime;
        std::vector<float> steps;
        std::vector<int> firedAfterEach;
    };
    // In the second case the 1.2 s step goes from 0.3 to 1.5 and crosses 0.6 and 1.1, taking the
    // count from 1 to 3. In the third, reaching 0.5 and then 1.0 exactly counts as a wrap, so the
    // event at 0 fires there too. In the last, 0.4 + 0.1 lands on the event, and the zero step
    // must not fire it again.
    const Case cases[] = {
        {false, 0.1f, {0.3f, 1.0f}, {1, 1}},          // a step spanning the event; no repeat once ended
        {true, 0.1f, {0.3f, 1.2f}, {1, 3}},           // one step crossing two cycles fires twice
        {true, 0.0f, {0.3f, 0.2f, 0.5f}, {1, 2, 3}},  // an event at 0 fires at the start and each wrap
        {true, 0.5f, {0.4f, 0.1f, 0.0f}, {0, 1, 1}},  // an event at the clip's end, a zero step adds none
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const std::string json =
            std::string(R"({"clips": {"C": {"length": 0.5, "loop": )") + (c.loop ? "true" : "false") +
            R"(, "events": [{"time": )" + std::to_string(c.eventTime) +
            R"(, "function": "OnFire"}]}}, "layers": [{"states": [{"name": "S", "clip": "C"}]}]})";
        Animator* a = MakeAnimated(json, engine::Str("M", n++));
        ASSERT_NE(a, nullptr);
        auto* listener = a->GetComponent<Listener>();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            a->Step(c.steps[i]);
            EXPECT_EQ(listener->fired, c.firedAfterEach[i]) << "after step " << i;
        }
    }
}

TEST_F(AnimTest, EventArgumentReachesTheMethod) {
    Animator* a = MakeAnimated(R"({"clips": {"C": {"length": 1, "events": [{"time": 0.5, "function": "OnArg",
        "argument": 7}]}}, "layers": [{"states": [{"name": "S", "clip": "C"}]}]})");
    ASSERT_NE(a, nullptr);
    // One step from 0 to 0.6 crosses the event at 0.5, and the 7 from the JSON must arrive as the
    // method's int argument.
    a->Step(0.6f);
    EXPECT_EQ(a->GetComponent<Listener>()->lastArg, 7);
}

namespace {
// A loops until Go is set; B plays once and returns to A at its exit time without a condition.
// Both carry a Recorder, and DURATION is the fade length of the way from A to B only.
const char* kTwoStates = R"({
  "parameters": [{"name": "Go", "type": "trigger"}],
  "clips": {"A": {"length": 0.5, "loop": true}, "B": {"length": 0.25}},
  "layers": [{"states": [
    {"name": "A", "clip": "A", "behaviours": [{"type": "Recorder", "label": "A"}],
     "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}], "duration": DURATION}]},
    {"name": "B", "clip": "B", "behaviours": [{"type": "Recorder", "label": "B"}],
     "transitions": [{"to": "A", "hasExitTime": true, "exitTime": 1}]}]}]
})";
// The duration is passed as text and pasted in as JSON: "0" switches at once, "0.1" fades.
std::string TwoStates(const char* duration) {
    std::string s = kTwoStates;
    s.replace(s.find("DURATION"), 8, duration);
    return s;
}
}  // namespace

TEST_F(AnimTest, BehavioursSeeEnterUpdateExitInOrderWithNormalisedTime) {
    Animator* a = MakeAnimated(TwoStates("0"));
    ASSERT_NE(a, nullptr);
    // A is entered in the first frame and has also advanced by that frame, so after 60 frames its
    // normalised time is 1 / 0.5 = 2.
    RunFrames(60);  // one second on the 0.5 s looping state A
    a->SetTrigger("Go");
    RunFrames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
    RunFrames(20);  // B (0.25 s) leaves by its exit time
    // The switch comes in frame 61, when A has played 61/60 s, or 2.03 loops. B then needs 15
    // frames for its 0.25 s and exits at exactly 1.00 in frame 76, where A is entered anew.
    EXPECT_EQ(Transitions(), (std::vector<std::string>{"A.Enter@0.00", "A.Exit@2.03", "B.Enter@0.00",
                                                       "B.Exit@1.00", "A.Enter@0.00"}));
    auto recorders = a->GetBehaviours<Recorder>();
    ASSERT_EQ(recorders.size(), 2u);
    // The two are told apart by label, so the test doesn't depend on the order in which the
    // animator returns them.
    const Recorder* ra = recorders[0]->label == "A" ? recorders[0] : recorders[1];
    const Recorder* rb = recorders[0]->label == "A" ? recorders[1] : recorders[0];
    // No update in the steps that entered or left the state: A in frames 2..60 and 77..81, B in
    // 62..75 (it entered in 61 and left in 76).
    ASSERT_EQ(ra->updates.size(), 59u + 5u);
    // Only the first visit to A is checked for order, because the time restarts at 0 on the second
    // visit.
    EXPECT_TRUE(std::is_sorted(ra->updates.begin(), ra->updates.begin() + 59));
    EXPECT_GT(ra->updates[58], 1.9f);  // past 1 on a looping state
    EXPECT_EQ(rb->updates.size(), 14u);
    // B's last update is in frame 75 at 14/15, about 0.93; the frame that reaches 1 leaves the
    // state instead of updating it.
    EXPECT_LT(rb->updates.back(), 1.f);
}

TEST_F(AnimTest, CrossFadeEntersTheNextStateBeforeTheCurrentExits) {
    Animator* a = MakeAnimated(TwoStates("0.1"));
    ASSERT_NE(a, nullptr);
    RunFrames(1);
    a->SetTrigger("Go");
    RunFrames(1);
    EXPECT_TRUE(a->IsInTransition(0));
    // While fading, A is still the current state and B the next one; B takes over as current when
    // the fade ends.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
    // IsName accepts the bare state name as well as the name prefixed with its layer.
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Base Layer.B"));
    EXPECT_EQ(Transitions(), (std::vector<std::string>{"A.Enter@0.00", "B.Enter@0.00"}));
    RunFrames(6);  // 0.1 s
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
    // The fade starts in frame 2 and ends six frames later, in frame 8. A goes on advancing
    // meanwhile, so it exits at 8/60 / 0.5 = 0.27.
    EXPECT_EQ(Transitions(), (std::vector<std::string>{"A.Enter@0.00", "B.Enter@0.00", "A.Exit@0.27"}));
}

TEST_F(AnimTest, RetriggeredAnyStateTriggerReentersOnlyWhenAllowed) {
    struct Case {
        const char* toSelf;
        std::vector<std::string> expected;
    };
    // Hurt is entered in frame 2 and the second trigger is handled in frame 15, 13 frames later:
    // 13/60 / 0.5 = 0.43. When self-transition is forbidden, Hurt runs its full 30 frames to 1.00,
    // and the kept trigger brings it back from Idle.
    const Case cases[] = {
        {"true", {"H.Enter@0.00", "H.Exit@0.43", "H.Enter@0.00"}},
        // Not cut short; the pending trigger takes the any-state transition once back in Idle.
        {"false", {"H.Enter@0.00", "H.Exit@1.00", "H.Enter@0.00"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toSelf);
        // The log is shared by the cases of this loop, so each one starts it empty.
        Calls().clear();
        Animator* a = MakeAnimated(std::string(R"({
          "parameters": [{"name": "OnHurt", "type": "trigger"}],
          "clips": {"Idle": {"length": 1, "loop": true}, "Damage": {"length": 0.5}},
          "layers": [{"states": [{"name": "Idle", "clip": "Idle"},
              {"name": "Hurt", "clip": "Damage", "behaviours": [{"type": "Recorder", "label": "H"}],
               "transitions": [{"to": "Idle", "hasExitTime": true}]}],
            "anyState": [{"to": "Hurt", "conditions": [{"parameter": "OnHurt"}], "canTransitionToSelf": )") +
                                       c.toSelf + "}]}]}",
                                   engine::Str("M", n++));
        ASSERT_NE(a, nullptr);
        RunFrames(1);
        a->SetTrigger("OnHurt");
        RunFrames(13);
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Hurt"));
        a->SetTrigger("OnHurt");
        RunFrames(1);
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Hurt"));
        // 20 frames are enough for the full run of Hurt and the second entry, but too few for the
        // re-entered state to end, so neither list has another exit.
        RunFrames(20);
        EXPECT_EQ(Transitions(), c.expected);
        // Both ways the second trigger must have been used up by the time the log is read.
        EXPECT_FALSE(a->GetBool("OnHurt"));
        // Switches this animator off so that it doesn't keep running beside the next case's.
        a->gameObject()->SetActive(false);
    }
}

// The transition needs both its exit time and the Ready flag. The cases differ in what happens
// when the flag comes after the exit point has been passed.
TEST_F(AnimTest, ExitTimeTransitions) {
    struct Case {
        const char* name;
        bool loop;
        float exitTime;
        float readyAt, stillAt, leftBy;  // seconds
    };
    // readyAt is when the flag is set, stillAt a moment when First must still be current, and
    // leftBy a moment when Next must be. In the looping case the fraction 0.5 has passed at 0.7 s,
    // so the next chance is 1.5 s, between 1.45 and 1.55. The third case checks First before a
    // frame has run with the flag set, then allows three frames.
    const Case cases[] = {
        {"non-looping clip leaves at its end", false, 1, 0, 0.95f, 1.05f},
        {"looping, fraction passed before ready: waits for the next loop", true, 0.5f, 0.7f, 1.45f, 1.55f},
        {"non-looping, fraction passed before ready: leaves at once", false, 0.5f, 0.7f, 0.7f, 0.75f},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Animator* a = MakeAnimated(std::string(R"({"parameters": [{"name": "Ready", "type": "bool"}],
          "clips": {"C": {"length": 1, "loop": )") +
                                       (c.loop ? "true" : "false") + R"(}},
          "layers": [{"states": [{"name": "First", "clip": "C", "transitions": [{"to": "Next", "hasExitTime": true,
            "exitTime": )" + std::to_string(c.exitTime) +
                                       R"(, "conditions": [{"parameter": "Ready"}]}]},
            {"name": "Next"}]}]})",
                                   engine::Str("M", n++));
        ASSERT_NE(a, nullptr);
        float t = 0;
        auto runTo = [&](float until) {
            // The half frame absorbs rounding in the summed time: after 42 frames t is close to
            // 0.7 but perhaps just below it, and a plain comparison would run a 43rd.
            while (t + kFrame / 2 < until) {
                RunFrames(1);
                t += kFrame;
            }
        };
        runTo(c.readyAt);
        a->SetBool("Ready", true);
        runTo(c.stillAt);
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("First")) << "at " << t;
        runTo(c.leftBy);
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Next")) << "at " << t;
        a->gameObject()->SetActive(false);
    }
}

TEST_F(AnimTest, TriggersStayUntilConsumedOrReset) {
    // B and C have no ways out, so a trigger set there has nothing to consume it.
    Animator* a = MakeAnimated(R"({
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Other", "type": "trigger"}],
      "layers": [{"states": [
        {"name": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}]},
                                      {"to": "C", "conditions": [{"parameter": "Other"}]}]},
        {"name": "B"}, {"name": "C"}]}]})");
    ASSERT_NE(a, nullptr);
    RunFrames(1);
    a->SetTrigger("Go");
    EXPECT_TRUE(a->GetBool("Go"));
    RunFrames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_FALSE(a->GetBool("Go")) << "the transition taken consumes its trigger";
    a->SetTrigger("Other");  // nothing in B uses it
    RunFrames(5);
    EXPECT_TRUE(a->GetBool("Other"));
    // Without this reset, the pending trigger would take A straight on to C after the Play below.
    a->ResetTrigger("Other");
    a->Play("A");
    RunFrames(2);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
    a->SetTrigger("Other");
    RunFrames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("C"))
        << "a pending trigger fires once a state uses it";
}

// Values set through the animator must be readable without running a frame, and before anything is
// set the declared defaults apply, such as 2 for WeaponType.
TEST_F(AnimTest, ParametersReadBackAtOnceAndBadNamesLogOnce) {
    Animator* a = MakeAnimated(R"({"parameters": [{"name": "isMoving", "type": "bool"},
        {"name": "WeaponType", "type": "int", "default": 2}, {"name": "ShootSpeed", "type": "float", "default": 1},
        {"name": "Charge", "type": "trigger"}], "layers": [{"states": [{"name": "Idle"}]}]})");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetInteger("WeaponType"), 2);
    a->SetBool("isMoving", true);
    a->SetInteger("WeaponType", 5);
    a->SetFloat("ShootSpeed", 1.67f);
    a->SetTrigger("Charge");
    EXPECT_TRUE(a->GetBool("isMoving"));
    EXPECT_EQ(a->GetInteger("WeaponType"), 5);
    EXPECT_FLOAT_EQ(a->GetFloat("ShootSpeed"), 1.67f);
    EXPECT_TRUE(a->GetBool("Charge"));
    EXPECT_EQ(ErrorCount(), 0);

    // Three rounds of the same mistakes must give two log entries: one for the unknown name,
    // shared by its setter and getter, and one for writing a float to a bool.
    for (int i = 0; i < 3; ++i) {
        a->SetBool("nope", true);
        EXPECT_FALSE(a->GetBool("nope"));
        a->SetFloat("isMoving", 0.f);  // wrong type: ignored
    }
    // Still true, since the float writes of 0 were ignored and not converted to false.
    EXPECT_TRUE(a->GetBool("isMoving"));
    EXPECT_EQ(ErrorCount(), 2);
    EXPECT_TRUE(LogContains("no such parameter"));
    EXPECT_TRUE(LogContains("\"nope\""));
    EXPECT_TRUE(LogContains("is a bool"));
}

TEST_F(AnimTest, ReactivationReturnsToDefaultsAndKeepsBehaviourInstances) {
    // The head tells the poses apart by height: 1.5 at rest in the template, 2 in Walk, and from 2
    // down to 0.2 in Dead. Walk is listed second and named as the default, so the start state
    // can't come from list order.
    WriteAsset("animators/Zombie.json", R"({
      "parameters": [{"name": "hp", "type": "float", "default": 100}, {"name": "Angery", "type": "bool"},
                     {"name": "OnDie", "type": "trigger"}],
      "clips": {"Walk": {"length": 1, "loop": true, "tracks": [{"path": "Bip01/Head", "position": [[0, 0, 2, 0]]}]},
                "Dead": {"length": 1, "tracks": [{"path": "Bip01/Head", "position": [[0, 0, 2, 0], [1, 0, 0.2, 0]]}]}},
      "layers": [{"default": "Walk", "states": [
        {"name": "Dead", "clip": "Dead", "behaviours": [{"type": "SubRecorder", "label": "D", "extra": 7}]},
        {"name": "Walk", "clip": "Walk", "behaviours": [{"type": "Recorder", "label": "W"}]}],
        "anyState": [{"to": "Dead", "conditions": [{"parameter": "OnDie"}], "canTransitionToSelf": false}]}]})");
    WriteAsset("templates/Zombie.json", R"({"name": "Zombie", "children": [{"name": "Model",
        "components": [{"type": "Listener"}, {"type": "Animator", "controller": "Zombie"}],
        "children": [{"name": "Bip01", "children": [{"name": "Head", "position": [0, 1.5, 0]}]}]}]})");
    // Loaded after both files are written, since the template refers to the controller by name.
    Template t = Resources::LoadTemplate("Zombie");
    ASSERT_TRUE(t);
    GameObject* z1 = Instantiate(t);
    GameObject* z2 = Instantiate(t);
    auto* a1 = z1->GetComponentInChildren<Animator>();
    auto* a2 = z2->GetComponentInChildren<Animator>();
    ASSERT_TRUE(a1 && a2);
    Transform* head = z1->transform()->Find("Model/Bip01/Head");

    // Instances per animator, found by base type; fields come from the file.
    const auto behaviours = a1->GetBehaviours<Recorder>();
    ASSERT_EQ(behaviours.size(), 2u);
    ASSERT_NE(a1->GetBehaviour<SubRecorder>(), nullptr);
    EXPECT_EQ(a1->GetBehaviour<SubRecorder>()->extra, 7);
    // Two objects from one template must not share behaviour instances, or state kept by one would
    // leak into the other.
    EXPECT_NE(a1->GetBehaviour<SubRecorder>(), a2->GetBehaviour<SubRecorder>());

    RunFrames(1);
    EXPECT_FLOAT_EQ(head->localPosition().y, 2.f);
    a1->SetFloat("hp", 0);
    a1->SetBool("Angery", true);
    a1->SetTrigger("OnDie");
    // 90 frames are 1.5 s, past the 1 s Dead clip, so the head is held at its last key.
    RunFrames(90);
    EXPECT_TRUE(a1->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
    EXPECT_NEAR(head->localPosition().y, 0.2f, 1e-4f);
    // The second object got no trigger, so it shows that parameters and states belong to one
    // animator.
    EXPECT_TRUE(a2->GetCurrentAnimatorStateInfo(0).IsName("Walk"));

    z1->SetActive(false);
    EXPECT_FLOAT_EQ(head->localPosition().y, 1.5f) << "the rest pose is restored";
    // Reactivation puts the default state and parameter defaults back at once, before a frame
    // runs; hp was set to 0 and must read 100 again.
    z1->SetActive(true);
    EXPECT_TRUE(a1->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_FLOAT_EQ(a1->GetFloat("hp"), 100.f);
    EXPECT_FALSE(a1->GetBool("Angery"));
    // Cleared after the reactivation to show that Walk's enter hook is called in the next frame,
    // not during SetActive.
    Calls().clear();
    RunFrames(1);
    EXPECT_EQ(Transitions(), (std::vector<std::string>{"W.Enter@0.00"}));
    // Compares pointers: reactivation resets the state machine but must not create new behaviours,
    // because code may hold on to the ones it fetched.
    EXPECT_EQ(a1->GetBehaviours<Recorder>(), behaviours) << "behaviours live as long as the animator";
    EXPECT_EQ(ErrorCount(), 0);
}

namespace {
// Tilts a bone after the animators ran, as the game camera tilts the spine.
class Tilt : public Component {
    ENGINE_COMPONENT(Tilt)
public:
    static void Describe(Describer& d) { Component::Describe(d); }
    // Runs after the animator has written its pose for the frame and replaces the arm's rotation.
    // The object must have a Body/Arm child.
    void LateUpdate() override { transform()->Find("Body/Arm")->SetLocalRotation(Quat::Euler(10, 0, 0)); }
};
ENGINE_REGISTER_COMPONENT(Tilt)
}  // namespace

TEST_F(AnimTest, BoneTracksMoveChildrenAndALateEditSurvives) {
    Animator* a = MakeAnimated(R"({"clips": {"Move": {"length": 1, "tracks": [{"path": "Body/Arm",
        "position": [[0, 0, 0, 0], [1, 0, 2, 0]], "rotation": [[0, 0, 0, 0], [1, 0, 270, 0]]}]}},
        "layers": [{"states": [{"name": "S", "clip": "Move"}]}]})",
                               "Model", {"Body", "Body/Arm"});
    ASSERT_NE(a, nullptr);
    GameObject* arm = a->transform()->Find("Body/Arm")->gameObject();
    // The clip has no scale track, so this value must come through all the animated frames
    // unchanged.
    arm->transform()->SetLocalScale({2, 2, 2});
    // Half of the 1 s clip: the height is halfway from 0 to 2, at 1.
    RunFrames(30);
    EXPECT_NEAR(arm->transform()->localPosition().y, 1.f, 1e-3f);
    // Euler keys interpolate per component: halfway from 0 to 270 is 135, not the short way.
    EXPECT_LT(Quat::Angle(arm->transform()->localRotation(), Quat::Euler(0, 135, 0)), 0.5f);
    EXPECT_EQ(arm->transform()->localScale(), vec3(2)) << "channels no clip animates are left alone";
    RunFrames(90);
    EXPECT_NEAR(arm->transform()->localPosition().y, 2.f, 1e-4f) << "held at the end";

    // The clip holds its last rotation of 270 degrees and the animator still runs, so finding 10
    // degrees about x proves that the later edit wins.
    a->gameObject()->AddComponent<Tilt>();
    RunFrames(1);
    EXPECT_LT(Quat::Angle(arm->transform()->localRotation(), Quat::Euler(10, 0, 0)), 0.01f);
}

TEST_F(AnimTest, APlayTimeRunToInfinityHoldsTheFirstKey) {
    // The state's speed times its parameter overflows to infinity; the looping clip's time is then
    // not a number and must not send the key search past the last key.
    Animator* a = MakeAnimated(R"({"parameters": [{"name": "Fast", "type": "float", "default": 3e38}],
      "clips": {"Move": {"length": 1, "loop": true,
                         "tracks": [{"path": "Arm", "position": [[0, 0, 5, 0], [1, 0, 9, 0]]}]}},
      "layers": [{"states": [{"name": "S", "clip": "Move", "speed": 3e38, "speedParameter": "Fast"}]}]})",
                               "Model", {"Arm"});
    ASSERT_NE(a, nullptr);
    RunFrames(3);
    // The exact first key is expected, neither the second key's 9 nor a blend that has turned into
    // not-a-number.
    EXPECT_EQ(a->transform()->Find("Arm")->localPosition(), vec3(0, 5, 0));
}

// Each clip holds the arm at one constant height, 0 or 1, so the height read back is the weight of
// the incoming state.
TEST_F(AnimTest, CrossFadeBlendsBonePoses) {
    Animator* a = MakeAnimated(R"({"parameters": [{"name": "Go", "type": "trigger"}],
      "clips": {"Low": {"length": 1, "loop": true, "tracks": [{"path": "Arm", "position": [[0, 0, 0, 0]]}]},
                "High": {"length": 1, "loop": true, "tracks": [{"path": "Arm", "position": [[0, 0, 1, 0]]}]}},
      "layers": [{"states": [{"name": "Low", "clip": "Low",
          "transitions": [{"to": "High", "conditions": [{"parameter": "Go"}], "duration": 0.5}]},
        {"name": "High", "clip": "High"}]}]})",
                               "Model", {"Arm"});
    ASSERT_NE(a, nullptr);
    GameObject* arm = a->transform()->Find("Arm")->gameObject();
    RunFrames(1);
    a->SetTrigger("Go");
    RunFrames(16);  // the transition started in the first, then 15 frames = 0.25 s of fade
    // Half of the 0.5 s fade gives 0.5. One frame of fade is worth about 0.033, so the tolerance
    // allows for being a single frame off.
    EXPECT_NEAR(arm->transform()->localPosition().y, 0.5f, 0.04f);
    // Takes the fade to 35 frames, past its 30, so only the High pose is left.
    RunFrames(20);
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().y, 1.f);
}

TEST_F(AnimTest, PlayJumpsAtOnceAndKeepsAStateThatAlreadyPlays) {
    Animator* a = MakeAnimated(R"({"clips": {"L": {"length": 1, "loop": true}},
      "layers": [{"states": [{"name": "A", "clip": "L", "behaviours": [{"type": "Recorder", "label": "A"}]},
                             {"name": "B", "clip": "L", "behaviours": [{"type": "Recorder", "label": "B"}]}]}]})");
    ASSERT_NE(a, nullptr);
    RunFrames(1);
    // The state changes inside the call; the check that follows runs no frame first.
    a->Play("B");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
    RunFrames(30);
    // Without a start time, playing the current state again does nothing, so its time stays at 30
    // frames, or 0.5.
    a->Play("B");  // goes on
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.01f);
    a->Play("B", 0, 0.25f);  // restarts there
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    // An unknown state leaves the current one playing, adds no enter or exit, and is logged once
    // for both calls.
    a->Play("Missing");
    a->Play("Missing");
    EXPECT_EQ(Transitions(), (std::vector<std::string>{"A.Enter@0.00", "A.Exit@0.02", "B.Enter@0.00",
                                                       "B.Exit@0.50", "B.Enter@0.25"}));
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(LogContains("\"Missing\""));
}

namespace {
// Cuts the "@" and the time off each entry, for tests where only the order matters.
std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (const auto& c : Transitions()) out.push_back(c.substr(0, c.find('@')));
    return out;
}
}  // namespace

TEST_F(AnimTest, InterruptionDecidesWhichTransitionsCutAFadeShort) {
    struct Case {
        const char* interruption;
        bool fadingAfterSkip;
        const char* finalState;
        std::vector<std::string> expected;
    };
    // Skip would lead from A to C and from B to D. "none" lets the fade finish first, and the
    // waiting trigger then takes B to D; "source" lets A's transition break in, so B exits before
    // A; "destination" lets B's do so. The first and last cases log the same order, so the fading
    // flag is what separates them.
    const Case cases[] = {
        {"none", true, "D", {"A.Enter", "B.Enter", "A.Exit", "B.Exit", "D.Enter"}},
        {"source", false, "C", {"A.Enter", "B.Enter", "B.Exit", "A.Exit", "C.Enter"}},
        {"destination", false, "D", {"A.Enter", "B.Enter", "A.Exit", "B.Exit", "D.Enter"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interruption);
        Calls().clear();
        Animator* a = MakeAnimated(std::string(R"({
          "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Skip", "type": "trigger"}],
          "layers": [{"states": [
            {"name": "A", "behaviours": [{"type": "Recorder", "label": "A"}], "transitions": [
              {"to": "B", "conditions": [{"parameter": "Go"}], "duration": 0.5, "interruption": ")") +
                                       c.interruption + R"("},
              {"to": "C", "conditions": [{"parameter": "Skip"}]}]},
            {"name": "B", "behaviours": [{"type": "Recorder", "label": "B"}],
             "transitions": [{"to": "D", "conditions": [{"parameter": "Skip"}]}]},
            {"name": "C", "behaviours": [{"type": "Recorder", "label": "C"}]},
            {"name": "D", "behaviours": [{"type": "Recorder", "label": "D"}]}]}]})",
                                   engine::Str("M", n++));
        ASSERT_NE(a, nullptr);
        RunFrames(1);
        a->SetTrigger("Go");
        RunFrames(2);
        // Set one frame after the 0.5 s fade began, so the fade is still far from finished when
        // the trigger is looked at.
        a->SetTrigger("Skip");
        RunFrames(1);
        EXPECT_EQ(a->IsInTransition(0), c.fadingAfterSkip);
        // Long enough for the uninterrupted 30-frame fade to end and the pending trigger to be
        // taken.
        RunFrames(40);
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName(c.finalState));
        EXPECT_EQ(Labels(), c.expected);
        a->gameObject()->SetActive(false);
    }
}

namespace {
// An event handler that does something drastic to its own animator.
class Meddler : public Component {
    ENGINE_COMPONENT(Meddler)
public:
    static void Describe(Describer& d) {
        Component::Describe(d);
        d.Method("OnFire", &Meddler::OnFire);
    }
    // Static, so a test can choose the action before the component exists. It must be set whenever
    // OnFire can be called, because calling an empty std::function throws.
    static inline std::function<void(Animator*)> action;
    void OnFire() { action(GetComponent<Animator>()); }
};
ENGINE_REGISTER_COMPONENT(Meddler)

class Thrower : public StateMachineBehaviour {
    ENGINE_BEHAVIOUR(Thrower)
public:
    void OnStateEnter(Animator*, const AnimatorStateInfo&, int) override { throw std::runtime_error("boom"); }
};
ENGINE_REGISTER_BEHAVIOUR(Thrower)
}  // namespace

// Whatever a handler does to its animator, the step in progress must stop firing the old state's
// events and later frames must still run.
TEST_F(AnimTest, HandlersMayDeactivateDestroyReplayOrSwapTheirAnimator) {
    struct Case {
        const char* name;
        std::function<void(Animator*)> action;
    };
    // These end the current play in different ways: by the object's activity, its lifetime, the
    // state, the controller and the enabled flag. After each one the animator has to notice,
    // before the next event, that its play is over.
    const Case cases[] = {
        {"deactivate", [](Animator* a) { a->gameObject()->SetActive(false); }},
        {"destroy now", [](Animator* a) { DestroyImmediate(a->gameObject()); }},
        {"play another state", [](Animator* a) { a->Play("Other"); }},
        {"drop the controller", [](Animator* a) { a->SetController(nullptr); }},
        {"disable the animator", [](Animator* a) { a->SetEnabled(false); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls().clear();
        Meddler::action = c.action;
        Animator* a = MakeAnimated(R"({"clips": {"C": {"length": 0.5, "loop": true, "events": [
            {"time": 0.1, "function": "OnFire"}, {"time": 0.2, "function": "OnArg", "argument": 1}]}},
            "layers": [{"states": [{"name": "S", "clip": "C", "behaviours": [{"type": "Recorder", "label": "S"}]},
                                   {"name": "Other", "behaviours": [{"type": "Thrower"}]}]}]})",
                                   engine::Str("M", n++));
        ASSERT_NE(a, nullptr);
        // The destroy case leaves the raw pointer dangling; the Ref turns false then, so it is
        // what the later check uses.
        Ref<Animator> alive = a;
        a->gameObject()->AddComponent<Meddler>();
        // The event at 0.1 runs the action, while the one at 0.2 is already due in the same step
        // and must be dropped.
        a->Step(0.3f);  // crosses both events in one step
        EXPECT_EQ(animtest::CountCalls("Listener.OnArg(1)"), 0) << "events after the change are not fired";
        RunFrames(3);
        // Survivors run half a second more, so trouble that shows only in later frames has time to
        // appear.
        if (alive && alive->gameObject()->activeInHierarchy()) RunFrames(30);
    }
    // The exception thrown on entering Other has to end up in the log with the behaviour and hook
    // named, and not escape into the test.
    EXPECT_TRUE(LogContains("Exception in Thrower.OnStateEnter"));
    // Drops the last case's action, since the static would otherwise outlive the test.
    Meddler::action = nullptr;
}

// The base layer holds the arm at 0 and the upper one at 2, so the height is twice the upper
// layer's weight: 1 at 0.5, 2 at 1 and 0 at 0.
TEST_F(AnimTest, UpperLayerBlendsByWeightAndFiresEventsAtAnyWeight) {
    Animator* a = MakeAnimated(R"({"clips": {
        "Low": {"length": 1, "loop": true, "tracks": [{"path": "Arm", "position": [[0, 0, 0, 0]]}]},
        "High": {"length": 0.5, "loop": true, "events": [{"time": 0.1, "function": "OnFire"}],
                 "tracks": [{"path": "Arm", "position": [[0, 0, 2, 0]]}]}},
      "layers": [{"states": [{"name": "Walk", "clip": "Low"}]},
                 {"name": "Upper", "weight": 0.5, "states": [{"name": "Aim", "clip": "High"}]}]})",
                               "Model", {"Arm"});
    ASSERT_NE(a, nullptr);
    Transform* arm = a->transform()->Find("Arm");
    RunFrames(1);
    EXPECT_FLOAT_EQ(arm->localPosition().y, 1.f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Upper.Aim"));
    a->SetLayerWeight(1, 1);
    RunFrames(1);
    EXPECT_FLOAT_EQ(arm->localPosition().y, 2.f);
    a->SetLayerWeight(1, 0);
    // With the two frames before, this makes 60. The events at 0.1 and 0.6 s both fall after the
    // weight went to 0, so the count of 2 shows that a layer without visible effect still fires
    // them.
    RunFrames(58);  // one second: two loops of the upper clip
    EXPECT_FLOAT_EQ(arm->localPosition().y, 0.f);
    EXPECT_EQ(a->GetComponent<Listener>()->fired, 2);
}
