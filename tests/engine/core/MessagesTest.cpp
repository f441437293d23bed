/*
 * Checks two ways of calling code indirectly: methods of a component called by name, after a delay
 * or at once, and listeners registered on an Event. The first three tests share owner, a Probe
 * made afresh for each test, and read the outcome from its hits counter, to which Hit adds one and
 * HitBy its argument. The last test uses a local Event and a list of strings instead.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/engine/core/CoreProbes.h"

using namespace engine;
using coretest::Probe;

namespace {

class MessagesTest : public coretest::CoreTest {
protected:
    Probe* owner = nullptr;
    void SetUp() override {
        CoreTest::SetUp();
        owner = Probe::AddTo(GameObject::Create("Owner"), "owner");
    }
};

TEST_F(MessagesTest, InvokeCallsTheMethodAfterADelayOfGameTime) {
    owner->Invoke("Hit", 0.5f);
    EXPECT_TRUE(owner->IsInvoking("Hit"));
    // 0.45 s falls short of the 0.5 s delay and 0.55 s is past it.
    RunSeconds(0.45f);
    EXPECT_EQ(owner->hits, 0);
    RunSeconds(0.1f);
    EXPECT_EQ(owner->hits, 1);
    EXPECT_FALSE(owner->IsInvoking("Hit"));

    owner->Invoke("Hit", 0);
    EXPECT_EQ(owner->hits, 1) << "never at once";
    RunFrames(1);
    EXPECT_EQ(owner->hits, 2);

    Time::SetTimeScale(0);
    owner->Invoke("Hit", 0.2f);
    RunSeconds(1);
    EXPECT_EQ(owner->hits, 2) << "frozen at time scale 0";
    Time::SetTimeScale(1);
    RunSeconds(0.25f);
    EXPECT_EQ(owner->hits, 3);
}

TEST_F(MessagesTest, CancelInvokeAndBadNames) {
    owner->Invoke("Hit", 0.1f);
    owner->Invoke("HitBy", 0.1f);
    owner->CancelInvoke("Hit");
    EXPECT_FALSE(owner->IsInvoking("Hit"));
    EXPECT_TRUE(owner->IsInvoking("HitBy"));
    owner->CancelInvoke();
    EXPECT_FALSE(owner->IsInvoking("HitBy"));
    RunSeconds(0.3f);
    EXPECT_EQ(owner->hits, 0);

    // A bad name is reported by Invoke itself, before its delay is up.
    owner->Invoke("NoSuchMethod", 0.1f);
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(LogContains("Probe has no method 'NoSuchMethod'"));

    // An invoke ends when its object is deactivated or destroyed.
    owner->Invoke("Hit", 0.1f);
    // Switching off drops the pending call, and switching on again does not bring it back.
    owner->gameObject()->SetActive(false);
    owner->gameObject()->SetActive(true);
    RunSeconds(0.3f);
    EXPECT_EQ(owner->hits, 0);
    owner->Invoke("Hit", 0.1f);
    DestroyImmediate(owner->gameObject());
    // Nothing is left pending the moment the object is destroyed, before a frame runs.
    EXPECT_EQ(Routines::Count(), 0);
    RunSeconds(0.3f);
}

TEST_F(MessagesTest, SendMessageReachesEveryComponentWithTheMethod) {
    GameObject* o = owner->gameObject();
    Probe* second = Probe::AddTo(o, "second");
    second->SetEnabled(false);  // disabled components still get messages
    EXPECT_TRUE(o->SendMessage("HitBy", 3));
    EXPECT_EQ(owner->hits, 3);
    EXPECT_EQ(second->hits, 3);
    EXPECT_TRUE(o->SendMessage("Hit"));
    EXPECT_EQ(owner->hits, 4);
    EXPECT_FALSE(o->SendMessage("NoSuchMethod"));
    // Arguments convert to the parameter type: UI bindings and host messages carry text.
    EXPECT_TRUE(owner->CallMethod("HitBy", Value("2")));
    // The text 2 arrives as a number: 4 + 2 = 6.
    EXPECT_EQ(owner->hits, 6);
    EXPECT_FALSE(owner->CallMethod("NoSuchMethod"));

    o->SetActive(false);
    EXPECT_FALSE(o->SendMessage("Hit")) << "inactive objects get no messages";
    EXPECT_EQ(owner->hits, 6);
}

TEST_F(MessagesTest, EventsAddRemoveAndRaise) {
    Event<int> e;
    e(1);  // no listeners: nothing happens
    std::vector<std::string> got;
    int owner1 = 0, owner2 = 0;
    int tokenB = 0;
    bool added = false;
    const int a = e.Add([&](int v) { got.push_back("a" + std::to_string(v)); }, &owner1);
    // The lambda holds tokenB by reference, as its value is only known once Add returns.
    tokenB = e.Add([&](int v) {
        got.push_back("b" + std::to_string(v));
        e.Remove(tokenB);        // itself, while being raised
        e.RemoveOwner(&owner2);  // and one whose turn has not come: it is skipped now
    });
    e.Add([&](int v) { got.push_back("c" + std::to_string(v)); }, &owner2);
    e.Add([&](int v) {
        got.push_back("d" + std::to_string(v));
        // Without the flag each raise would add another late listener.
        if (!added) e.Add([&](int w) { got.push_back("late" + std::to_string(w)); });
        added = true;
    });
    EXPECT_EQ(e.size(), 4u);
    e(1);
    // a runs, b removes itself and c, d adds late. The next raise then finds a, d and late.
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "b1", "d1"}))
        << "one added while raised waits for the next";
    got.clear();
    e(2);
    EXPECT_EQ(got, (std::vector<std::string>{"a2", "d2", "late2"}));
    // Removing by token takes out a alone and leaves d and late in their order.
    e.Remove(a);
    e.Remove(12345);  // unknown token: nothing
    got.clear();
    e(3);
    EXPECT_EQ(got, (std::vector<std::string>{"d3", "late3"}));
    e.Clear();
    EXPECT_TRUE(e.empty());
    got.clear();
    e(4);
    EXPECT_TRUE(got.empty());
}

}  // namespace
