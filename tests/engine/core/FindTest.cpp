/*
 * Checks how objects and components are looked up: by name, path, tag, component type and type
 * name. Each test starts from the scene in kScene, which the fixture writes as an asset and loads
 * before the body runs, so the expected paths and orders can be read off that JSON. Searches over
 * the whole scene skip what is inactive; the tests then switch objects off, rename or destroy them
 * and look again.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/CoreProbes.h"

using namespace engine;
using coretest::FieldBag;
using coretest::Probe;

namespace {

// With SubSubProbe this forms a chain above Probe, both naming their base in the macro, so that a
// lookup by type name has two levels to climb.
class SubProbe : public Probe {
    ENGINE_COMPONENT_DERIVED(SubProbe, Probe)
};
class SubSubProbe : public SubProbe {
    ENGINE_COMPONENT_DERIVED(SubSubProbe, SubProbe)
};

// Canvas/UICamera, a character with a bone path of non-ASCII names, a hidden branch, tagged
// objects in several places, and a kept object.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "tag": "CustomCanvas", "children": [
    {"name": "UICamera"},
    {"name": "Panel", "active": false, "children": [{"name": "Button", "tag": "Path"}]}]},
  {"name": "主角2", "components": [{"type": "Probe", "label": "hero"}], "children": [
    {"name": "Model", "children": [
      {"name": "Bip001", "tag": "Path", "children": [
        {"name": "Bip001 Pelvis", "components": [{"type": "Probe", "label": "pelvis"}], "children": [
          {"name": "Bip001 Spine", "components": [{"type": "Probe", "label": "spine"}]}]},
        {"name": "Bip001 Hand", "components": [{"type": "Probe", "label": "hand"}]}]},
      {"name": "怪物-预制体", "tag": "Path"}]}]},
  {"name": "Path", "tag": "Path"},
  {"name": "Main_Camera", "children": [{"name": "Main Camera"}]}
]})";

class FindTest : public coretest::CoreTest {
protected:
    // The scene must load without a single error: LayersAndNames later expects a count of exactly
    // one. A failed ASSERT here also keeps the test body from running on a missing scene.
    void SetUp() override {
        CoreTest::SetUp();
        WriteAsset("scenes/Level.json", kScene);
        UseAssets({"Level"});
        ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
        ASSERT_EQ(ErrorCount(), 0);
    }
    // Turns a miss into text, so one table can hold hits and misses and a failure prints a path
    // instead of a pointer.
    static std::string PathOf(const GameObject* o) { return o ? o->Path() : "(none)"; }
};

TEST_F(FindTest, FindByNameAndPath) {
    GameObject* kept = GameObject::Create("Survivor");
    DontDestroyOnLoad(kept);
    GameObject::Create("Holder", kept->transform());
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Canvas", "Canvas"},
        {"UICamera", "Canvas/UICamera"},
        {"Canvas/UICamera", "Canvas/UICamera"},
        {"/Canvas/UICamera", "Canvas/UICamera"},
        {"Main Camera", "Main_Camera/Main Camera"},
        {"Bip001 Pelvis", "主角2/Model/Bip001/Bip001 Pelvis"},
        {"主角2/Model/Bip001/Bip001 Pelvis", "主角2/Model/Bip001/Bip001 Pelvis"},
        {"Model/Bip001/Bip001 Hand", "主角2/Model/Bip001/Bip001 Hand"},
        {"怪物-预制体", "主角2/Model/怪物-预制体"},
        {"Holder", "Survivor/Holder"},
        {"Button", "(none)"},               // under an inactive parent
        {"Canvas/Panel/Button", "(none)"},  // likewise by path
        {"/UICamera", "(none)"},            // a leading slash means a root object
        {"主角2/Bip001", "(none)"},         // a path names every step
        {"", "(none)"},
        {"Nobody", "(none)"},
    };
    for (const auto& [query, expected] : cases) EXPECT_EQ(PathOf(GameObject::Find(query)), expected) << query;

    // Transform::Find walks from one object, inactive ones included.
    Transform* hero = GameObject::Find("主角2")->transform();
    EXPECT_EQ(PathOf(hero->Find("Model/Bip001/Bip001 Pelvis/Bip001 Spine")->gameObject()),
              "主角2/Model/Bip001/Bip001 Pelvis/Bip001 Spine");
    EXPECT_EQ(hero->Find("Bip001"), nullptr) << "direct children only, then the path";
    // The same Button that the table could not reach: the walk from a Transform passes through the
    // inactive Panel.
    EXPECT_NE(GameObject::Find("Canvas")->transform()->Find("Panel/Button"), nullptr);

    // Renamed at run time, found under the new name.
    GameObject::Find("Path")->SetName("E_1");
    EXPECT_EQ(PathOf(GameObject::Find("E_1")), "E_1");
}

TEST_F(FindTest, DestroyedObjectsAreFoundUntilTheyGo) {
    GameObject* hand = GameObject::Find("Bip001 Hand");
    Destroy(hand);
    EXPECT_EQ(GameObject::Find("Bip001 Hand"), hand) << "until the end of the frame";
    RunFrames(1);
    EXPECT_EQ(GameObject::Find("Bip001 Hand"), nullptr);
    // Spine goes with its parent in the same call, with no frame run in between.
    DestroyImmediate(GameObject::Find("Bip001 Pelvis"));
    EXPECT_EQ(GameObject::Find("Bip001 Spine"), nullptr);
    EXPECT_EQ(GameObject::Find("主角2/Model/Bip001")->childCount(), 0);
}

TEST_F(FindTest, FindByTagInSceneOrder) {
    GameObject* kept = GameObject::Create("KeptPath");
    kept->SetTag("Path");
    DontDestroyOnLoad(kept);
    std::vector<std::string> paths;
    // The scene tags four objects Path. Button drops out because Panel is inactive, and KeptPath
    // joins at the end, which makes four again.
    for (GameObject* o : GameObject::FindGameObjectsWithTag("Path")) paths.push_back(o->Path());
    EXPECT_EQ(paths,
              (std::vector<std::string>{"主角2/Model/Bip001", "主角2/Model/怪物-预制体", "Path", "KeptPath"}))
        << "depth first through the roots, inactive ones left out, kept objects last";
    // The single form returns the first of that same order, so Bip001 wins over the root object
    // called Path.
    EXPECT_EQ(PathOf(GameObject::FindWithTag("Path")), "主角2/Model/Bip001");
    EXPECT_EQ(PathOf(GameObject::FindWithTag("CustomCanvas")), "Canvas");
    EXPECT_EQ(GameObject::FindWithTag("Nothing"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Nothing").empty());
    EXPECT_TRUE(GameObject::Find("Canvas")->CompareTag("CustomCanvas"));
}

TEST_F(FindTest, ComponentsInChildrenDepthFirstSelfFirst) {
    GameObject* hero = GameObject::Find("主角2");
    auto labels = [](const std::vector<Probe*>& ps) {
        std::vector<std::string> out;
        for (Probe* p : ps) out.push_back(p->label);
        return out;
    };
    EXPECT_EQ(hero->GetComponentInChildren<Probe>()->label, "hero");
    GameObject* model = hero->transform()->Find("Model")->gameObject();
    EXPECT_EQ(model->GetComponentInChildren<Probe>()->label, "pelvis") << "depth first: pelvis before hand";
    // Model has no Probe of its own; GetComponent looks at this object alone, unlike the line
    // before.
    EXPECT_EQ(model->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(labels(hero->GetComponentsInChildren<Probe>()),
              (std::vector<std::string>{"hero", "pelvis", "spine", "hand"}));
    GameObject* spine = GameObject::Find("Bip001 Spine");
    // The upward search also begins with the object itself: Spine answers with its own Probe,
    // while Model has none and goes up to the hero.
    EXPECT_EQ(spine->GetComponentInParent<Probe>()->label, "spine");
    EXPECT_EQ(model->GetComponentInParent<Probe>()->label, "hero");

    // Switching off Pelvis hides Spine below it as well, so four labels shrink to hero and hand
    // until inactive objects are asked for with true.
    GameObject::Find("Bip001 Pelvis")->SetActive(false);
    EXPECT_EQ(labels(hero->GetComponentsInChildren<Probe>()), (std::vector<std::string>{"hero", "hand"}));
    EXPECT_EQ(labels(hero->GetComponentsInChildren<Probe>(true)),
              (std::vector<std::string>{"hero", "pelvis", "spine", "hand"}));
    EXPECT_EQ(model->GetComponentInChildren<Probe>()->label, "hand");
    // Transforms in hierarchy order, the object itself first.
    std::vector<std::string> names;
    for (Transform* t : model->GetComponentsInChildren<Transform>(true))
        names.push_back(t->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Model", "Bip001", "Bip001 Pelvis", "Bip001 Spine",
                                               "Bip001 Hand", "怪物-预制体"}));
}

TEST_F(FindTest, FindObjectsOfTypeAndByTypeName) {
    EXPECT_EQ(FindObjectOfType<Probe>()->label, "hero");
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 4u);
    EXPECT_EQ(FindObjectOfType<FieldBag>(), nullptr);
    GameObject* hero = GameObject::Find("主角2");
    hero->GetComponent<Probe>()->SetEnabled(false);
    EXPECT_EQ(FindObjectOfType<Probe>()->label, "pelvis") << "only enabled components on active objects";
    // The other three Probes sit below Model and the hero's own is disabled, so none is left to
    // find.
    GameObject::Find("Model")->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);

    // The hero's Probe is still disabled here; the lookup by name must agree with the typed one
    // even so.
    EXPECT_EQ(hero->GetComponent("Probe"), hero->GetComponent<Probe>());
    EXPECT_EQ(hero->GetComponent("Transform"), hero->transform());
    EXPECT_EQ(hero->GetComponent("FieldBag"), nullptr);
    // Adding by name yields only a base type, hence the cast. The hero is still active, since only
    // Model below it was switched off, so Awake has run when AddComponent returns.
    auto* bag = static_cast<FieldBag*>(hero->AddComponent("FieldBag"));
    ASSERT_NE(bag, nullptr);
    EXPECT_TRUE(bag->awoken()) << "added at run time to an active object";
    EXPECT_EQ(hero->AddComponent("NoSuchType"), nullptr);
    EXPECT_TRUE(LogContains("unknown component type 'NoSuchType' on '主角2'"));
    EXPECT_STREQ(Probe::StaticTypeName(), "Probe");
}

// The object holds one component besides its Transform, and its own type name, its parent's and
// its grandparent's all lead to that same pointer. The match goes from a type to its bases, not
// the other way.
TEST_F(FindTest, TypeNameLookupFindsDerivedComponents) {
    GameObject* o = GameObject::Create("Derived");
    auto* sub = o->AddComponent<SubSubProbe>();
    EXPECT_EQ(o->GetComponent("SubSubProbe"), sub);
    EXPECT_EQ(o->GetComponent("SubProbe"), sub);
    EXPECT_EQ(o->GetComponent("Probe"), sub) << "through every level of bases";
    EXPECT_EQ(o->GetComponent("Component"), nullptr) << "only registered component names count";
    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<Probe>();
    EXPECT_EQ(plain->GetComponent("SubProbe"), nullptr) << "a base is not a derived type";
}

TEST_F(FindTest, LayersAndNames) {
    GameObject* o = GameObject::Find("Path");
    o->SetLayer(18);
    EXPECT_EQ(o->layer(), 18);
    // 32 is out of range: the call leaves 18 in place and logs one error.
    o->SetLayer(32);
    EXPECT_EQ(o->layer(), 18);
    EXPECT_EQ(ErrorCount(), 1);
    GameObject* made = GameObject::Create("Audio_1", GameObject::Find("Main Camera")->transform());
    EXPECT_EQ(made->Path(), "Main_Camera/Main Camera/Audio_1");
    EXPECT_EQ(made->scene(), SceneManager::GetActiveScene());
    EXPECT_EQ(made->transform()->localPosition(), vec3(0));
}

}  // namespace
