/*
 * Checks when component hooks run and when destroyed things go. A Probe logs each hook as
 * label.Hook into the list behind calls(), and the tests build small trees, run a number of frames
 * and compare the list. Awake and OnEnable run inside the call that adds, activates or
 * instantiates; Start waits for a frame and comes ahead of the first Update; OnDisable and
 * OnDestroy close a component's life. The list keeps growing during a test, so a test that wants
 * only the later calls clears it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/engine/core/CoreProbes.h"

using namespace engine;
using coretest::Probe;
using Calls = std::vector<std::string>;

namespace {

// A type that leaves the per-frame hooks empty, and one derived from it without declaring itself
// that fills them in.
class Quiet : public engine::Component {
    ENGINE_COMPONENT(Quiet)
};
// Has no ENGINE_COMPONENT line of its own, so it is known only by what Quiet declares; the
// counters show whether the overrides are reached all the same.
class LoudQuiet : public Quiet {
public:
    int updates = 0, lateUpdates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

class LifecycleTest : public coretest::CoreTest {
protected:
    Probe* AddProbe(GameObject* o, const std::string& label) { return Probe::AddTo(o, label); }
    // The tree Root(a) / Child(b), made a template.
    Template TwoLevelTemplate() {
        // Making the tree live logs its hooks, and destroying it logs more, so the list is cleared
        // last and the caller starts from an empty one. The source tree has to go, or its Probes
        // would run in the caller's frames beside the copies.
        GameObject* root = GameObject::Create("Root");
        GameObject* child = GameObject::Create("Child", root->transform());
        Probe::AddTo(root, "a");
        Probe::AddTo(child, "b");
        Template t = Resources::MakeTemplate(root, "Pair");
        DestroyImmediate(root);
        calls().clear();
        return t;
    }
};

TEST_F(LifecycleTest, AwakeAndEnableInsideAddStartBeforeFirstUpdate) {
    GameObject* o = GameObject::Create("A");
    o->AddComponent<Probe>();
    EXPECT_EQ(calls(), (Calls{"p.Awake", "p.OnEnable"}));
    RunFrames(2);
    // Start comes once, then each of the two frames adds an Update and a LateUpdate: 2 + 1 + 4 = 7
    // entries.
    EXPECT_EQ(calls(), (Calls{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate", "p.Update",
                              "p.LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateAwakesTheWholeCopyBeforeReturningAndTheTemplateStaysInert) {
    Template t = TwoLevelTemplate();
    EXPECT_TRUE(calls().empty()) << "a template is never awoken";
    GameObject* copy = Instantiate(t, vec3(1, 2, 3), Quat::identity);
    // Parent before child, and each object gets both hooks before the next one gets its first.
    EXPECT_EQ(calls(), (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    calls().clear();
    RunFrames(1);
    // Within a frame the order is by phase, not by object: both Starts, then both Updates, then
    // both LateUpdates.
    EXPECT_EQ(calls(), (Calls{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    EXPECT_FALSE(t.root()->GetComponent<Probe>()->awoken());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(t.root()->activeInHierarchy());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    GameObject* o = GameObject::Create("A");
    Probe* host = AddProbe(o, "host");
    // The frame count is 1 during the first frame, so late is added once, in the middle of the
    // host's Update.
    host->onUpdate = [](Probe& self) {
        if (Time::frameCount() == 1) Probe::AddTo(self.gameObject(), "late");
    };
    RunFrames(2);
    // Frame 1: late awakes inside the host's Update and is passed over by that frame's Update and
    // LateUpdate. Frame 2: late.Start precedes even host.Update, because the Starts run ahead of
    // the Updates.
    EXPECT_EQ(calls(), (Calls{"host.Awake", "host.OnEnable", "host.Start", "host.Update", "late.Awake",
                              "late.OnEnable", "host.LateUpdate", "late.Start", "host.Update", "late.Update",
                              "host.LateUpdate", "late.LateUpdate"}));
}

// Objects made by a system during the frame (physics callbacks) also start before their first Update.
TEST_F(LifecycleTest, ComponentMadeDuringTheFixedStepStartsBeforeItsFirstUpdate) {
    struct Spawner : System {
        const char* name() const override { return "spawner"; }
        void FixedStep(float) override {
            if (Time::frameCount() == 1) Probe::AddTo(GameObject::Create("Spawned"), "spawned");
        }
    };
    Engine::AddSystem(std::make_unique<Spawner>());
    RunFrames(2);
    // Two frames yield only one Update and one LateUpdate for the new object, and Start stands
    // ahead of both.
    EXPECT_EQ(calls(), (Calls{"spawned.Awake", "spawned.OnEnable", "spawned.Start", "spawned.Update",
                              "spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyOnceEnabled) {
    GameObject* o = GameObject::Create("A");
    o->SetActive(false);
    Probe* p = AddProbe(o, "p");
    p->SetEnabled(false);
    EXPECT_TRUE(calls().empty()) << "nothing runs on an inactive object";
    o->SetActive(true);
    RunFrames(2);
    // Awake depends on the object being active, OnEnable and Start also on the component being
    // enabled, so two frames add nothing to Awake.
    EXPECT_EQ(calls(), (Calls{"p.Awake"}));
    p->SetEnabled(true);
    EXPECT_EQ(calls().back(), "p.OnEnable");
    RunFrames(1);
    EXPECT_EQ(calls(), (Calls{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, ChildrenKeepTheirOwnActiveFlagsAcrossDeactivation) {
    GameObject* root = GameObject::Create("Root");
    GameObject* shown = GameObject::Create("Shown", root->transform());
    GameObject* hidden = GameObject::Create("Hidden", root->transform());
    hidden->SetActive(false);
    AddProbe(shown, "shown");
    AddProbe(hidden, "hidden");
    calls().clear();

    // Only shown logs: hidden was inactive when its Probe was added, so that Probe has not been
    // awoken and has nothing to disable.
    root->SetActive(false);
    EXPECT_EQ(calls(), (Calls{"shown.OnDisable"}));
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(shown->activeInHierarchy());
    EXPECT_FALSE(hidden->activeSelf());

    root->SetActive(true);
    EXPECT_EQ(calls(), (Calls{"shown.OnDisable", "shown.OnEnable"}));
    EXPECT_TRUE(shown->activeInHierarchy());
    EXPECT_FALSE(hidden->activeInHierarchy()) << "a hidden child stays hidden when its parent comes back";
    EXPECT_FALSE(hidden->GetComponent<Probe>()->awoken());

    hidden->SetActive(true);
    EXPECT_EQ(calls().back(), "hidden.OnEnable");
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsReparentingAndAncestorsAtEveryDepth) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->transform());
    GameObject* leaf = GameObject::Create("Leaf", b->transform());
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    AddProbe(leaf, "leaf");
    RunFrames(1);
    calls().clear();

    a->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    a->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    // Moving under an inactive parent counts as deactivation, and moving back as activation,
    // though leaf's own flag is never touched.
    leaf->transform()->SetParent(off->transform());
    EXPECT_FALSE(leaf->activeInHierarchy());
    RunFrames(1);
    leaf->transform()->SetParent(b->transform());
    EXPECT_TRUE(leaf->activeInHierarchy());
    RunFrames(1);
    // Two entries come from switching A off and on, two from the moves to Off and back, and two
    // from the last frame. The frame run under Off adds none, and Start is missing because it ran
    // before the clear.
    EXPECT_EQ(calls(), (Calls{"leaf.OnDisable", "leaf.OnEnable", "leaf.OnDisable", "leaf.OnEnable",
                              "leaf.Update", "leaf.LateUpdate"}));
    DestroyImmediate(a);
    EXPECT_FALSE(leaf->activeInHierarchy());
}

TEST_F(LifecycleTest, OnDisableSeesTheObjectInactive) {
    GameObject* o = GameObject::Create("A");
    Probe* p = AddProbe(o, "p");
    bool seenActiveSelf = true, seenActive = true;
    p->onDisable = [&](Probe& self) {
        seenActiveSelf = self.gameObject()->activeSelf();
        seenActive = self.isActiveAndEnabled();
    };
    o->SetActive(false);
    EXPECT_FALSE(seenActiveSelf);
    EXPECT_FALSE(seenActive);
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

// When each way of destroying takes effect: handles, finds and hooks.
TEST_F(LifecycleTest, HandlesReadNullOnceTheirTargetIsDestroyed) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> destroy;
        int framesStillAlive;  // frames run after the call during which the object is still there
    };
    const std::vector<Case> cases = {
        {"Destroy", [](GameObject* o) { Destroy(o); }, 0},
        {"Destroy through its Transform", [](GameObject* o) { Destroy(o->transform()); }, 0},
        {"Destroy after 0.5 s", [](GameObject* o) { Destroy(o, 0.5f); }, 29},
        {"DestroyImmediate", [](GameObject* o) { DestroyImmediate(o); }, -1},
    };
    // With the 0.5 s delay the object lives through 29 frames and goes in the 30th; plain Destroy
    // goes in the first frame run, and DestroyImmediate before the call returns. The same names
    // can be reused because each case's objects are gone before the next begins.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls().clear();
        GameObject* o = GameObject::Create("Doomed");
        GameObject* kid = GameObject::Create("Kid", o->transform());
        Ref<GameObject> ro = o, rk = kid;
        Ref<Probe> rp = AddProbe(kid, "kid");
        c.destroy(o);
        if (c.framesStillAlive < 0) {
            EXPECT_FALSE(ro);
            EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
        } else {
            EXPECT_TRUE(ro);
            EXPECT_EQ(GameObject::Find("Doomed"), o) << "alive and findable until it goes";
            // For plain Destroy this runs no frames at all, and the RunFrames(1) below is the one
            // that removes the object.
            RunFrames(c.framesStillAlive);
            EXPECT_TRUE(ro && rk && rp);
            if (c.framesStillAlive > 0) {
                EXPECT_EQ(calls().back(), "kid.LateUpdate") << "still running";
            }
            RunFrames(1);
        }
        EXPECT_FALSE(ro);
        EXPECT_FALSE(rk) << "children go with their parent";
        EXPECT_FALSE(rp);
        EXPECT_TRUE(ro.destroyed());
        EXPECT_TRUE(ro == nullptr);
        EXPECT_EQ(GameObject::Find("Kid"), nullptr);
        // Stops here on a shorter list, as the unsigned index size() - 2 would wrap around.
        ASSERT_GE(calls().size(), 2u);
        EXPECT_EQ(calls()[calls().size() - 2], "kid.OnDisable");
        EXPECT_EQ(calls().back(), "kid.OnDestroy");
        const size_t n = calls().size();
        RunFrames(2);
        EXPECT_EQ(calls().size(), n) << "nothing runs after destruction";
    }
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
    Ref<GameObject> o = GameObject::Create("Shell");
    Time::SetTimeScale(0);
    Destroy(o.get(), 0.5f);
    // With the scale at 0 this second adds no game time; the 0.5 s are used up later, first to
    // 0.45 and then past the end at 0.55.
    RunSeconds(1);
    EXPECT_TRUE(o) << "paused game time holds a delayed destroy";
    Time::SetTimeScale(1);
    RunSeconds(0.45f);
    EXPECT_TRUE(o);
    RunSeconds(0.1f);
    EXPECT_FALSE(o);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject* o = GameObject::Create("A");
    Ref<Probe> p = AddProbe(o, "p");
    DestroyImmediate(p.get());
    EXPECT_FALSE(p);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    // A fresh one of the same kind can take its place at once.
    Probe* fresh = AddProbe(o, "fresh");
    EXPECT_EQ(o->GetComponent<Probe>(), fresh);
    Destroy(fresh, 0.1f);
    RunSeconds(0.2f);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(o->alive());
    EXPECT_EQ((Calls(calls().end() - 2, calls().end())), (Calls{"fresh.OnDisable", "fresh.OnDestroy"}));
}

// A handler closes its own screen, opens another and goes on using its own members: the memory
// stays valid until the end of the frame (run this under AddressSanitizer).
TEST_F(LifecycleTest, HandlerThatDestroysItsOwnObjectKeepsRunningSafely) {
    Template t = TwoLevelTemplate();
    GameObject* screen = Instantiate(t);
    Probe* a = screen->GetComponent<Probe>();
    GameObject* opened = nullptr;
    a->onUpdate = [&](Probe& self) {
        DestroyImmediate(self.gameObject());
        // The copy is made from the template, which never got this onUpdate, so the new screen
        // opens no further one.
        opened = Instantiate(Resources::LoadTemplate("Pair"));
        // A copy is named Pair like the old screen. Renaming it lets the search for Pair below
        // prove that the old one can no longer be found.
        opened->SetName("Next");
        for (Probe* p : opened->GetComponentsInChildren<Probe>()) p->label = "new-" + p->label;
        // Still usable: members, the object, its transform.
        self.hits += 1;
        // Logs Pair 1: the destroyed object still gives its old name and its one child. The checks
        // after the frames use this entry to show that both OnDestroy hooks ran earlier, inside
        // DestroyImmediate.
        self.Record(self.gameObject()->name() + " " + std::to_string(self.transform()->childCount()));
        EXPECT_EQ(self.GetComponent<Probe>(), nullptr) << "a destroyed object has no live components";
        EXPECT_FALSE(self.gameObject()->activeInHierarchy());
        EXPECT_EQ(GameObject::Find("Pair"), nullptr);
        EXPECT_EQ(GameObject::Find("Next"), opened);
        EXPECT_FALSE(self.StartRoutine({})) << "no routine starts on a destroyed object";
        // AddComponent still returns a pointer, to a component that is not alive, and logs the
        // single error counted at the end.
        EXPECT_FALSE(self.gameObject()->AddComponent<Probe>()->alive());
    };
    RunFrames(3);
    const Calls& c = calls();
    // A missing entry gives the list's length, so an absent OnDestroy fails the comparison instead
    // of passing.
    auto at = [&](const std::string& s) { return std::find(c.begin(), c.end(), s) - c.begin(); };
    EXPECT_LT(at("a.OnDestroy"), at("Pair 1"));
    EXPECT_LT(at("b.OnDestroy"), at("Pair 1"));
    EXPECT_EQ(std::count(c.begin(), c.end(), "a.Update"), 1);
    EXPECT_EQ(std::count(c.begin(), c.end(), "b.Update"), 0) << "b was destroyed before its turn";
    EXPECT_EQ(std::count(c.begin(), c.end(), "new-b.Update"), 2) << "the new screen runs from the next frame";
    EXPECT_TRUE(opened->alive());
    EXPECT_EQ(ErrorCount(), 1) << "the component added to the destroyed object is reported";
}

// An object made and destroyed within one Update never starts, and nothing it left behind is
// touched after its memory is gone (run this under AddressSanitizer).
TEST_F(LifecycleTest, ObjectCreatedAndDestroyedInOneFrameNeverStarts) {
    GameObject* host = GameObject::Create("Host");
    Probe* p = AddProbe(host, "host");
    p->onUpdate = [](Probe&) {
        if (Time::frameCount() > 3) return;
        GameObject* temp = GameObject::Create("Temp");
        Probe::AddTo(temp, "temp");
        // Frames 1 and 3 use Destroy and frame 2 DestroyImmediate, so the three Temps counted
        // below cover both ways.
        if (Time::frameCount() % 2)
            Destroy(temp);
        else
            DestroyImmediate(temp);
    };
    RunFrames(5);
    const Calls& c = calls();
    EXPECT_EQ(std::count(c.begin(), c.end(), "temp.Awake"), 3);
    EXPECT_EQ(std::count(c.begin(), c.end(), "temp.OnDestroy"), 3);
    EXPECT_EQ(std::count(c.begin(), c.end(), "temp.Start"), 0);
    EXPECT_EQ(std::count(c.begin(), c.end(), "temp.Update"), 0);
    EXPECT_EQ(World::objectCount(), 1u);
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    GameObject* o = GameObject::Create("Thrower");
    Probe* bad = AddProbe(o, "bad");
    bad->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    bad->onStart = [](Probe&) { throw 42; };
    Probe* good = AddProbe(GameObject::Create("Other"), "good");
    RunFrames(3);
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "good.Update"), 3);
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "bad.Update"), 3)
        << "a throwing component still runs";
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "bad.LateUpdate"), 3);
    // One error from Start, which threw 42 and is not tried again, plus one from each of three
    // Updates.
    EXPECT_EQ(ErrorCount(), 4);
    EXPECT_TRUE(LogContains("Exception in Probe.Update on 'Thrower': boom"));
    EXPECT_TRUE(LogContains("Exception in Probe.Start on 'Thrower'"));
    EXPECT_TRUE(good->started());
}

TEST_F(LifecycleTest, TemplateCopyRemapsInternalReferences) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    Probe* p = root->AddComponent<Probe>();
    p->other = child;
    p->label = "copy";
    // The source tree stays alive here, so a copy that still pointed at the original Child would
    // be caught by the last check.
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

// A hook that activates or deactivates another tree runs that tree's hooks inside its own; the
// outer tree then goes on with the rest of its objects.
TEST_F(LifecycleTest, HooksActivatingOtherTreesNestAndTheOuterTreeCarriesOn) {
    GameObject* other = GameObject::Create("Other");
    GameObject* otherChild = GameObject::Create("OtherChild", other->transform());
    AddProbe(other, "o");
    AddProbe(otherChild, "oc");
    other->SetActive(false);
    GameObject* root = GameObject::Create("Root");
    Probe* first = AddProbe(GameObject::Create("First", root->transform()), "f");
    AddProbe(GameObject::Create("Second", root->transform()), "s");
    // Has to come before the two hooks are set, or this call would already run onDisable.
    root->SetActive(false);
    first->onEnable = [&](Probe&) { other->SetActive(true); };
    first->onDisable = [&](Probe&) { other->SetActive(false); };
    calls().clear();
    root->SetActive(true);
    // f logs, its hook wakes Other with its child, and only then does Second get its turn.
    EXPECT_EQ(calls(), (Calls{"f.OnEnable", "o.OnEnable", "oc.OnEnable", "s.OnEnable"}));
    calls().clear();
    root->SetActive(false);
    EXPECT_EQ(calls(), (Calls{"f.OnDisable", "o.OnDisable", "oc.OnDisable", "s.OnDisable"}));
}

TEST_F(LifecycleTest, HooksOfASubclassOfAHooklessTypeAreCalled) {
    GameObject* o = GameObject::Create("A");
    o->AddComponent<Quiet>();
    // Quiet sits on the same object with its hooks empty, and two frames must still reach each
    // override of LoudQuiet twice.
    auto* loud = o->AddComponent<LoudQuiet>();
    RunFrames(2);
    EXPECT_EQ(loud->updates, 2);
    EXPECT_EQ(loud->lateUpdates, 2);
}

}  // namespace
