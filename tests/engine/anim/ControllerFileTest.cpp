/*
 * Feeds faulty JSON to the animator controller loader and checks that the fault is reported and
 * play goes on. The first test walks a table: it writes a row's text as an asset, loads it by
 * name, matches the logged line against the row, then runs an Animator on what came back, null
 * included. The other two cover a template naming an unreadable controller and a clip event whose
 * function has no receiver. All of them read the captured log, so what was logged before a check
 * matters.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/engine/anim/AnimTest.h"

using namespace engine;
using animtest::AnimTest;

namespace {
struct BadFile {
    const char* name;
    const char* text;
    bool loads;                         // a usable controller remains (the faulty part skipped)
    std::vector<const char*> expected;  // in the one error line
};

// The row name doubles as the asset name, so a second row of the same name would write over the
// same file. Only text that is no JSON object at all yields null; faults further in, even an
// absent layer list, still leave a controller.
const BadFile kBadFiles[] = {
    {"Syntax", R"({"layers": [{"states": [)", false, {"not valid JSON"}},
    {"NotAnObject", R"([1, 2])", false, {"must be a JSON object"}},
    {"MissingClip",
     R"({"layers": [{"states": [{"name": "Idle", "clip": "Nope"}]}]})",
     true,
     {"state 'Idle'", "missing clip 'Nope'"}},
    {"UnknownBehaviour",
     R"({"layers": [{"states": [{"name": "Hurt", "behaviours": [{"type": "Nope"}]}]}]})",
     true,
     {"state 'Hurt'", "unknown behaviour type 'Nope'"}},
    {"BehaviourField",
     R"({"layers": [{"states": [{"name": "Hurt", "behaviours": [{"type": "Recorder",
        "label": 3}]}]}]})",
     true,
     {"state 'Hurt'", "Recorder", "field 'label'", "expected a string"}},
    {"UnknownDestination",
     R"({"layers": [{"states": [{"name": "Idle", "transitions": [{"to": "Nowhere",
        "hasExitTime": true}]}]}]})",
     true,
     {"state 'Idle'", "transition to 'Nowhere'", "no state of that name"}},
    {"UnknownParameter",
     R"({"layers": [{"states": [{"name": "Idle"}],
        "anyState": [{"to": "Idle", "conditions": [{"parameter": "ghost"}]}]}]})",
     true,
     {"transition to 'Idle'", "unknown parameter 'ghost'"}},
    {"ModeDoesNotFit",
     R"({"parameters": [{"name": "isMoving", "type": "bool"}], "layers": [{"states": [
        {"name": "Idle", "transitions": [{"to": "Idle", "conditions": [{"parameter": "isMoving", "mode": "greater",
        "value": 1}]}]}]}]})",
     true,
     {"state 'Idle'", "'isMoving'", "does not fit"}},
    {"NoConditionNoExitTime",
     R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B"}]},
        {"name": "B"}]}]})",
     true,
     {"state 'A'", "needs a condition or an exit time"}},
    {"BadEvent",
     R"({"clips": {"Shoot": {"length": 1, "events": [{"time": 0.5}]}},
        "layers": [{"states": [{"name": "Shoot", "clip": "Shoot"}]}]})",
     true,
     {"clip 'Shoot'", "function name"}},
    {"BadParameterType",
     R"({"parameters": [{"name": "hp", "type": "double"}], "layers": [{"states": [
        {"name": "Idle"}]}]})",
     true,
     {"parameter 'hp'", "unknown type 'double'"}},
    {"NoLayers", R"({"parameters": []})", true, {"non-empty \"layers\""}},
};
}  // namespace

TEST_F(AnimTest, BrokenControllerFilesLogOneLineAndDoNotCrash) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        const std::string file = std::string("animators/") + bad.name + ".json";
        WriteAsset(file, bad.text);
        // Starts the count afresh for this row; otherwise the second row would already see two
        // errors.
        Debug::ClearCapture();
        auto controller = Resources::Load<AnimatorController>(bad.name);
        EXPECT_EQ(controller != nullptr, bad.loads);
        const auto errors = Debug::Captured();
        // Has to be an ASSERT: with nothing captured, back() below would be undefined. A failure
        // here ends the test, so the remaining rows do not run.
        ASSERT_EQ(ErrorCount(), 1);
        const std::string& line = errors.back().text;
        EXPECT_NE(line.find(bad.name + std::string(".json")), std::string::npos) << line;
        for (const char* part : bad.expected) EXPECT_NE(line.find(part), std::string::npos) << line;

        // Whatever is left plays without further complaint.
        GameObject* o = GameObject::Create(bad.name);
        auto* a = o->AddComponent<Animator>();
        a->SetController(controller);
        RunFrames(3);
        a->GetCurrentAnimatorStateInfo(0);
        // Still the one error from loading: neither setting a null or reduced controller nor three
        // frames of play may add another.
        EXPECT_EQ(ErrorCount(), 1);
    }
}

TEST_F(AnimTest, TemplateNamingABrokenControllerStillInstantiates) {
    WriteAsset("animators/Broken.json", "{ nope");
    WriteAsset("templates/Thing.json", R"({"name": "Thing", "components": [{"type": "Animator",
        "controller": "Broken"}]})");
    Template t = Resources::LoadTemplate("Thing");
    ASSERT_TRUE(t);
    GameObject* o = Instantiate(t);
    auto* a = o->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->controller(), nullptr);
    a->SetBool("x", true);
    a->Play("Idle");
    RunFrames(2);
    EXPECT_TRUE(LogContains("Broken.json: not valid JSON"));

    // A template of the same name is not taken for a controller.
    const int errors = ErrorCount();
    EXPECT_EQ(Resources::Load<AnimatorController>("Thing"), nullptr);
    EXPECT_EQ(ErrorCount(), errors);
}

TEST_F(AnimTest, EventWithoutReceiverLogsOncePerClipAndMethod) {
    Animator* a = MakeAnimated(R"({"clips": {"Shoot": {"length": 0.25, "loop": true,
        "events": [{"time": 0.1, "function": "OnMissing"}, {"time": 0.2, "function": "OnFire"}]}},
        "layers": [{"states": [{"name": "Shooting", "clip": "Shoot"}]}]})");
    ASSERT_NE(a, nullptr);
    // The count of 12 below needs these 180 frames to span 3 seconds: 3 / 0.25 gives 12 loops,
    // with OnFire due at 0.2, 0.45 and so on to 2.95. OnMissing comes due as often but may log
    // only once.
    RunFrames(180);
    EXPECT_EQ(ErrorCount(), 1);
    // The layer has no name in the JSON, so the message calls it 'Base Layer'.
    EXPECT_TRUE(LogContains("ModelController.json: state 'Base Layer.Shooting', clip 'Shoot'"));
    EXPECT_TRUE(LogContains("'OnMissing'"));
    EXPECT_EQ(a->GetComponent<animtest::Listener>()->fired, 12) << "the other event still fires every loop";
}
