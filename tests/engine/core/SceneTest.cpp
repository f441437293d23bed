/*
 * Tests how scenes are switched and loaded, and how broken scene and template files are reported.
 * The tests write small JSON files, request a scene at once, for the next frame or in the
 * background, and then look at the objects, the recorded probe calls and the captured log. A scene
 * requested with LoadScene or LoadSceneAsync changes nothing until frames run, so RunFrames stands
 * between a request and its checks. One table of broken object nodes serves both scenes and
 * templates, which keeps the error wording of the two the same.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/core/CoreProbes.h"

using namespace engine;
using coretest::FieldBag;
using coretest::Probe;
using Calls = std::vector<std::string>;

namespace {

// A scene of one root object carrying a probe with the given label.
std::string OneProbeScene(const std::string& object, const std::string& label) {
    // The names are joined into the JSON as they are, so they must not contain quotes or
    // backslashes.
    return R"({"objects": [{"name": ")" + object + R"(", "components": [{"type": "Probe", "label": ")" +
           label + R"("}]}]})";
}

class SceneTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        WriteAsset("scenes/Menu.json", OneProbeScene("MenuRoot", "menu"));
        WriteAsset("scenes/Level.json", OneProbeScene("LevelRoot", "level"));
        // The order of the list gives the build indices: Menu is 0 and Level is 1, which tests
        // below use to load by number.
        UseAssets({"Menu", "Level"});
    }
};

TEST_F(SceneTest, OldSceneIsDestroyedBeforeTheNewSceneAwakes) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    Probe* kept = Probe::AddTo(GameObject::Create("Kept"), "kept");
    DontDestroyOnLoad(kept->gameObject());
    // Lets the Start calls of Menu and the kept probe happen now, so that they do not show up in
    // the calls compared below.
    RunFrames(1);
    calls().clear();

    SceneManager::LoadScene("Level");
    EXPECT_EQ(SceneManager::activeSceneName(), "Menu") << "the switch waits for the frame loop";
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    RunFrames(1);
    // The whole switch fits into one frame: Menu is gone before Level awakes, and Level already
    // gets its Start and Update in that frame. The kept probe shows no disable, destroy or second
    // Awake, just its usual updates.
    EXPECT_EQ(calls(),
              (Calls{"menu.OnDisable", "menu.OnDestroy", "level.Awake", "level.OnEnable", "level.Start",
                     "kept.Update", "level.Update", "kept.LateUpdate", "level.LateUpdate"}));
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_NE(GameObject::Find("LevelRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("Kept"), kept->gameObject());
    EXPECT_EQ(SceneManager::activeSceneName(), "Level");
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);
}

TEST_F(SceneTest, ObjectsFoundInASceneAreNotKeptAndObjectsMadeInOnDestroyDieWithTheScene) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    // Finding a scene object marks nothing: it dies with its scene.
    Ref<Probe> found = FindObjectOfType<Probe>();
    ASSERT_TRUE(found);
    // This object comes to life while its scene is being taken down, so an unload that went just
    // once through the objects it knew at the beginning would leave it behind.
    found->onDestroy = [](Probe&) { GameObject::Create("MadeWhileUnloading"); };
    SceneManager::LoadScene(1);
    RunFrames(1);
    EXPECT_FALSE(found);
    EXPECT_EQ(GameObject::Find("MadeWhileUnloading"), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>()->label, "level");
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(SceneTest, SceneLoadedEventAndBuildList) {
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded().Add([&](Scene* s) {
        loaded.push_back(s->name() + "#" + std::to_string(s->buildIndex()));
        EXPECT_NE(GameObject::Find(s->name() + "Root"), nullptr) << "raised once the objects exist";
    });
    SceneManager::LoadScene("Level");
    // Requested before the first request has been carried out. It must queue behind that one and
    // not replace it, so Level loads in the first frame and Menu in the second; the third shows
    // that nothing else follows.
    SceneManager::LoadScene(0);
    RunFrames(3);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Level#1", "Menu#0"})) << "one switch per frame, in order";
    EXPECT_EQ(SceneManager::BuildIndexOf("Level"), 1);
    EXPECT_EQ(SceneManager::BuildIndexOf("Nowhere"), -1);
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);

    WriteAsset("scenes/build.json", R"({"scenes": ["Level", "Menu", "Extra"]})");
    UseAssets();
    ASSERT_TRUE(SceneManager::LoadBuildList());
    EXPECT_EQ(SceneManager::buildList(), (std::vector<std::string>{"Level", "Menu", "Extra"}));
    // The list has three scenes, so 2 is the highest index. The error is expected at the call,
    // without a frame in between.
    SceneManager::LoadScene(7);
    EXPECT_TRUE(LogContains("build index 7"));
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndCompletesOverLaterFrames) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    auto op = SceneManager::LoadSceneAsync("Level");
    // Set before the first frame runs, so that the load cannot finish before the test has seen it
    // being held back at 0.9.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0.f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    RunFrames(5);
    EXPECT_FALSE(op->isDone()) << "held until activation is allowed";
    EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
    op->allowSceneActivation = true;
    RunFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Level");

    // A load that fails must still become done, or a routine waiting for isDone would wait
    // forever. failed() is what tells it from a success.
    auto missing = SceneManager::LoadSceneAsync("Nowhere");
    RunFrames(1);
    EXPECT_TRUE(missing->isDone());
    EXPECT_TRUE(missing->failed());
    EXPECT_EQ(SceneManager::activeSceneName(), "Level");
    EXPECT_TRUE(LogContains("Scene \"Nowhere\" not found"));
}

// A kept routine waits for a background load the way a loading screen does.
TEST_F(SceneTest, RoutineWaitsForAnAsyncLoad) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    Probe* loader = Probe::AddTo(GameObject::Create("Loader"), "loader");
    // Without this the loader would be destroyed together with Menu, and its routine would be
    // dropped before it could note the frame.
    DontDestroyOnLoad(loader->gameObject());
    std::shared_ptr<AsyncOperation> op;
    int frameDone = -1;
    // The captures live in the closure and not in the coroutine, so run has to stay in scope while
    // the routine is waiting. op is assigned in the first segment, inside StartRoutine, so the
    // condition never sees it empty.
    auto run = [&]() -> Routine {
        op = SceneManager::LoadSceneAsync("Level");
        co_await WaitUntil([&] { return op->isDone(); });
        frameDone = static_cast<int>(Time::frameCount());
    };
    loader->StartRoutine(run());
    RunFrames(4);
    EXPECT_EQ(frameDone, 2);
    EXPECT_EQ(SceneManager::activeSceneName(), "Level");
}

TEST_F(SceneTest, UnknownSceneLeavesTheCurrentSceneInPlace) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    EXPECT_FALSE(SceneManager::LoadSceneNow("Nowhere"));
    SceneManager::LoadScene("Nowhere");
    RunFrames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    // One error for each of the two attempts, the immediate one and the queued one.
    EXPECT_EQ(ErrorCount(), 2);
}

// Broken data: one clear error line naming file, object and field; the load fails (bad JSON) or
// goes on without the broken part; never a crash.
struct BadCase {
    const char* name;
    // Used in two ways: as an entry in a scene's "objects" list and as the whole text of a
    // template file.
    std::string objectJson;  // one object node
    // False when the text cannot be parsed, since then there is no object to keep.
    bool loads;
    std::vector<std::string> lineMentions;   // in the one error line, besides the file name
    // Null where the error line is the whole test. It gets either the object of the scene or a
    // copy of the template, so it should look at nothing outside that object.
    std::function<void(GameObject*)> check;  // on the loaded object named "Hero"
};

std::vector<BadCase> BadCases() {
    return {
        {"syntax error",
         R"({"name": "Hero", "components": [{"type": "Probe",, }]})",
         false,
         {"parse error", "line 1"},
         nullptr},
        {"unknown component type",
         R"({"name": "Hero", "components": [{"type": "Probe"}, {"type": "NoSuchThing", "x": 1}]})",
         true,
         {"object 'Hero'", "components[1]", "NoSuchThing"},
         [](GameObject* o) {
             EXPECT_NE(o->GetComponent<Probe>(), nullptr);
             EXPECT_EQ(o->components().size(), 2u);
         }},
        {"field of the wrong kind",
         R"({"name": "Hero", "children": [{"name": "Arm"}],
             "components": [{"type": "FieldBag", "count": "many", "speed": 2.5, "target": "Arm"}]})",
         true,
         {"object 'Hero'", "field 'FieldBag.count'", "expected a number"},
         [](GameObject* o) {
             auto* bag = o->GetComponent<FieldBag>();
             ASSERT_NE(bag, nullptr);
             EXPECT_EQ(bag->count, 0) << "the broken field keeps its default";
             EXPECT_FLOAT_EQ(bag->speed, 2.5f) << "the other fields are read";
             // A reference after the broken field is still resolved.
             EXPECT_EQ(bag->target.get(), o->transform()->Find("Arm")->gameObject());
         }},
        {"missing reference",
         R"({"name": "Hero", "children": [{"name": "Arm"}],
             "components": [{"type": "FieldBag", "count": 3, "target": "Arm/Hand"}]})",
         true,
         {"object 'Hero'", "field 'FieldBag.target'", "Arm/Hand"},
         [](GameObject* o) {
             auto* bag = o->GetComponent<FieldBag>();
             ASSERT_NE(bag, nullptr);
             // Arm exists and Hand does not: a path that matches in part gives no reference, not
             // the last object that was found.
             EXPECT_EQ(bag->target.get(), nullptr);
             EXPECT_EQ(bag->count, 3);
         }},
        {"reference to an object without the component",
         R"({"name": "Hero", "children": [{"name": "Arm"}], "components": [{"type": "FieldBag", "probe": "Arm"}]})",
         true,
         {"object 'Hero'", "field 'FieldBag.probe'", "no component"},
         [](GameObject* o) { EXPECT_EQ(o->GetComponent<FieldBag>()->probe.get(), nullptr); }},
        {"missing template",
         R"({"name": "Hero", "components": [{"type": "FieldBag", "spawn": "NoSuchTemplate"}]})",
         true,
         {"object 'Hero'", "field 'FieldBag.spawn'", "NoSuchTemplate"},
         [](GameObject* o) { EXPECT_FALSE(o->GetComponent<FieldBag>()->spawn); }},
        {"nested struct field",
         R"({"name": "Hero", "components": [{"type": "FieldBag", "squad": {"leg": {"length": true}}}]})",
         true,
         {"object 'Hero'", "field 'FieldBag.squad.leg.length'", "expected a number"},
         nullptr},
        {"list item",
         R"({"name": "Hero", "components": [{"type": "FieldBag", "numbers": [1, "two", 3]}]})",
         true,
         {"object 'Hero'", "field 'FieldBag.numbers[1]'"},
         [](GameObject* o) {
             // The bad item keeps its place as 0, so the items after it do not move: [1, "two", 3]
             // becomes 1, 0, 3.
             EXPECT_EQ(o->GetComponent<FieldBag>()->numbers, (std::vector<int>{1, 0, 3}));
         }},
        {"fixed array too long",
         R"({"name": "Hero", "components": [{"type": "FieldBag", "slots": [1, 2, 3, 4]}]})",
         true,
         {"object 'Hero'", "field 'FieldBag.slots'", "at most 3"},
         nullptr},
        {"unknown field",
         R"({"name": "Hero", "components": [{"type": "FieldBag", "colour": [1, 0, 0]}]})",
         true,
         {"object 'Hero'", "field 'FieldBag.colour'", "no field"},
         nullptr},
        {"bad layer",
         R"({"name": "Hero", "layer": 40})",
         true,
         {"object 'Hero'", "field 'layer'"},
         [](GameObject* o) { EXPECT_EQ(o->layer(), 0); }},
        {"component without a type",
         R"({"name": "Hero", "components": [{"label": "x"}]})",
         true,
         {"object 'Hero'", "components[0]", "type"},
         nullptr},
        {"child that is not an object",
         R"({"name": "Hero", "children": [12]})",
         true,
         {"object 'Hero'", "must be a JSON object"},
         nullptr},
    };
}

TEST_F(SceneTest, BrokenSceneFilesAreReportedOnOneLine) {
    for (const BadCase& c : BadCases()) {
        SCOPED_TRACE(c.name);
        // Starting from Menu in each pass removes the Hero of the pass before, and lets a failed
        // load show itself by Menu still being there.
        ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
        // The table is judged by the number of errors, so the log has to be empty before the
        // broken file is read.
        Debug::ClearCapture();
        WriteAsset("scenes/Broken.json", std::string(R"({"objects": [)") + c.objectJson + "]}");
        UseAssets({"Menu", "Level"});
        // Broken is not in the build list given above, so this also relies on scenes being
        // loadable by name alone.
        SceneManager::LoadScene("Broken");
        RunFrames(1);
        const auto errors = Debug::Captured();
        std::vector<std::string> lines;
        for (const auto& e : errors)
            if (e.level == LogLevel::Error) lines.push_back(e.text);
        // The message looks at the list first, because lines[0] of an empty list would be out of
        // range just when there is a failure to print.
        ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0] + " / " + lines.back());
        EXPECT_NE(lines[0].find("Broken.json"), std::string::npos) << lines[0];
        for (const auto& m : c.lineMentions)
            EXPECT_NE(lines[0].find(m), std::string::npos) << m << " in " << lines[0];
        if (!c.loads) {
            EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
            EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
            continue;
        }
        EXPECT_EQ(SceneManager::activeSceneName(), "Broken");
        GameObject* hero = GameObject::Find("Hero");
        ASSERT_NE(hero, nullptr);
        if (c.check) c.check(hero);
    }
}

TEST_F(SceneTest, BrokenTemplateFilesAreReportedOnOneLine) {
    int n = 0;
    for (const BadCase& c : BadCases()) {
        SCOPED_TRACE(c.name);
        // Templates are cached by name, so each case gets a name of its own: Broken0, Broken1 and
        // so on.
        const std::string name = "Broken" + std::to_string(n++);
        WriteAsset("templates/" + name + ".json", c.objectJson);
        UseAssets();
        Debug::ClearCapture();
        Template t = Resources::LoadTemplate(name);
        std::vector<std::string> lines;
        for (const auto& e : Debug::Captured())
            if (e.level == LogLevel::Error) lines.push_back(e.text);
        ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0] + " / " + lines.back());
        EXPECT_NE(lines[0].find(name + ".json"), std::string::npos) << lines[0];
        for (const auto& m : c.lineMentions)
            EXPECT_NE(lines[0].find(m), std::string::npos) << m << " in " << lines[0];
        if (!c.loads) {
            EXPECT_FALSE(t);
            // This second request comes after the errors were collected, so a further error line
            // would not disturb the count above.
            EXPECT_FALSE(Resources::LoadTemplate(name)) << "a broken template stays broken";
            continue;
        }
        ASSERT_TRUE(t);
        // A template that was read with an error can still be copied; its broken part is simply
        // left out or at its default.
        GameObject* hero = Instantiate(t);
        ASSERT_NE(hero, nullptr);
        if (c.check) c.check(hero);
        DestroyImmediate(hero);
    }
}

// Asset loaders report a missing file themselves (with a fallback or without): their one line
// still names the scene file, the object and the field that asked for it.
TEST_F(SceneTest, AssetLoaderComplaintsNameThePlaceThatAskedForTheAsset) {
    Resources::RegisterLoader(
        typeid(coretest::Note), {".note"}, "notes",
        [](const std::filesystem::path& file, const std::string& name) -> std::shared_ptr<Asset> {
            auto note = std::make_shared<coretest::Note>();
            // An empty path means that no file was found, and then the loader does the
            // complaining. "Blank" stands for asset kinds with a fallback, which return something
            // usable together with the error; other names give null.
            if (!file.empty()) {
                note->text = "from file";
                return note;
            }
            if (name == "Blank") {
                Debug::LogError("Note \"Blank\" not found; using an empty note");
                return note;
            }
            Debug::LogError("Note \"" + name + "\" not found");
            return nullptr;
        });
    // The loader does not read the content, so the text "hi" plays no part. What counts is that
    // the file exists.
    WriteAsset("notes/Hello.note", "hi");
    // The second value is the complaint expected in the log; an empty one means the load must stay
    // silent.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Hello", ""},
        {"Blank", "Note \"Blank\" not found; using an empty note"},
        {"Gone", "Note \"Gone\" not found"}};
    for (const auto& [note, complaint] : cases) {
        SCOPED_TRACE(note);
        // Pad sits below Desk so that the reported place has to be a path, "Desk/Pad", and not
        // just the object's own name.
        WriteAsset("scenes/Notes.json", R"({"objects": [{"name": "Desk", "children": [{"name": "Pad",
            "components": [{"type": "FieldBag", "note": ")" +
                                            note + R"("}]}]}]})");
        UseAssets();
        Debug::ClearCapture();
        ASSERT_TRUE(SceneManager::LoadSceneNow("Notes"));
        auto* bag = GameObject::Find("Desk/Pad")->GetComponent<FieldBag>();
        if (complaint.empty()) {
            EXPECT_EQ(ErrorCount(), 0);
            ASSERT_TRUE(bag->note);
            EXPECT_EQ(bag->note->text, "from file");
            continue;
        }
        ASSERT_EQ(ErrorCount(), 1);
        std::string line;
        for (const auto& e : Debug::Captured())
            if (e.level == LogLevel::Error) line = e.text;
        EXPECT_NE(line.find("Notes.json: object 'Desk/Pad', field 'FieldBag.note': " + complaint),
                  std::string::npos)
            << line;
        // Both remaining cases log an error, but just Blank leaves a note in the field; for Gone
        // the field stays null.
        EXPECT_EQ(bag->note != nullptr, note == "Blank");
    }
    // The place is put in front of messages while a file is being read. A message logged
    // afterwards has to come out bare, so its text is compared whole.
    Debug::LogError("plain");
    EXPECT_TRUE(LogContains("plain"));
    EXPECT_EQ(Debug::Captured().back().text, "plain") << "no place is left behind after the load";
}

TEST_F(SceneTest, SceneFileShapesThatAreNotScenes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[]", "\"objects\" array"},
        {R"({"objects": {}})", "\"objects\" array"},
        {"", "parse error"},
        {R"({"objects": [1, {"name": "Ok"}]})", "must be a JSON object"},
    };
    for (const auto& [text, mention] : cases) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
        Debug::ClearCapture();
        WriteAsset("scenes/Odd.json", text);
        UseAssets();
        // The result is left unchecked because the cases differ: the last file has one bad entry
        // and one good object, and that object still loads.
        SceneManager::LoadSceneNow("Odd");
        EXPECT_EQ(ErrorCount(), 1);
        EXPECT_TRUE(LogContains(mention));
        EXPECT_TRUE(LogContains("Odd.json"));
    }
    // The loop loads Menu first in each pass, so what is left here comes from the last case alone.
    EXPECT_NE(GameObject::Find("Ok"), nullptr) << "the usable object of the last file loaded";
}

}  // namespace
