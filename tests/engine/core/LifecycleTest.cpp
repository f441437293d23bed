#include <gtest/gtest.h>

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {
std::vector<std::string>* g_calls = nullptr;

class Probe : public Component {
    ENGINE_COMPONENT(Probe)
public:
    std::string label = "p";
    Ref<GameObject> other;
    static void Describe(Describer& d);
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void Log(const char* what) {
        if (g_calls) g_calls->push_back(label + "." + what);
    }
};
ENGINE_REGISTER_COMPONENT(Probe)
void Probe::Describe(Describer& d) {
    d.Field("label", &Probe::label);
    d.Field("other", &Probe::other);
}

class LifecycleTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> calls;
    void SetUp() override {
        EngineTest::SetUp();
        g_calls = &calls;
    }
    void TearDown() override {
        g_calls = nullptr;
        EngineTest::TearDown();
    }
};
}  // namespace

TEST_F(LifecycleTest, AwakeAndEnableInsideAddStartBeforeFirstUpdate) {
    GameObject* o = GameObject::Create("A");
    o->AddComponent<Probe>();
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    RunFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndRefsGoFalse) {
    GameObject* o = GameObject::Create("A");
    Ref<Probe> p = o->AddComponent<Probe>();
    Ref<GameObject> r = o;
    Destroy(o);
    EXPECT_TRUE(r);
    EXPECT_EQ(GameObject::Find("A"), o);
    RunFrames(1);
    EXPECT_FALSE(r);
    EXPECT_FALSE(p);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(LifecycleTest, TemplateCopyRemapsInternalReferences) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    Probe* p = root->AddComponent<Probe>();
    p->other = child;
    p->label = "copy";
    Template t = Resources::MakeTemplate(root, "RootT");
    GameObject* a = Instantiate(t);
    GameObject* b = Instantiate(t);
    auto* pa = a->GetComponent<Probe>();
    auto* pb = b->GetComponent<Probe>();
    ASSERT_TRUE(pa && pb);
    EXPECT_EQ(pa->label, "copy");
    EXPECT_EQ(pa->other.get(), a->transform()->Find("Child")->gameObject());
    EXPECT_EQ(pb->other.get(), b->transform()->Find("Child")->gameObject());
    EXPECT_NE(pa->other.get(), child);
}
