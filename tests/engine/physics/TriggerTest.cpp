#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/FieldTraits.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

// Counts the trigger events its object receives, by kind and other object's name.
class TriggerLog : public Component {
    ENGINE_COMPONENT(TriggerLog)
public:
    static void Describe(Describer& d) { Component::Describe(d); }
    std::map<std::string, int> enter, stay, exit;
    void OnTriggerEnter(Collider* o) override { ++enter[o->gameObject()->name()]; }
    void OnTriggerStay(Collider* o) override { ++stay[o->gameObject()->name()]; }
    void OnTriggerExit(Collider* o) override { ++exit[o->gameObject()->name()]; }
};
ENGINE_REGISTER_COMPONENT(TriggerLog)

// Receivers of one kind of message only.
class EntryCount : public Component {
    ENGINE_COMPONENT(EntryCount)
public:
    static void Describe(Describer& d) { Component::Describe(d); }
    int count = 0;
    void OnTriggerEnter(Collider*) override { ++count; }
};
ENGINE_REGISTER_COMPONENT(EntryCount)

class ExitCount : public Component {
    ENGINE_COMPONENT(ExitCount)
public:
    static void Describe(Describer& d) { Component::Describe(d); }
    int count = 0;
    void OnTriggerExit(Collider*) override { ++count; }
};
ENGINE_REGISTER_COMPONENT(ExitCount)

class PhysicsTriggerTest : public testsupport::EngineTest {
protected:
    // Moves obj along x from one end to the other, 0.1 m per frame.
    void Sweep(GameObject* obj, float y, float from, float to) {
        const float step = from < to ? 0.1f : -0.1f;
        for (int i = 0; i <= static_cast<int>(std::round((to - from) / step)); ++i) {
            obj->transform()->SetPosition(vec3(from + step * i, y, 0));
            RunFrames(1);
        }
    }
};

TEST_F(PhysicsTriggerTest, EnterOncePerEntryStayWhileInsideExitOnLeaving) {
    enum class Wall { Box, Mesh, TriggerZone };
    for (Wall kind : {Wall::Box, Wall::Mesh, Wall::TriggerZone}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // A static wall 0.4 m thick at the play field's height, and something moving through it
        // by its transform: a thrown can (kinematic trigger, no rigid body) or an agent-driven body.
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition(vec3(0, kFloor + 1, 0));
        wall->transform()->SetLocalScale(vec3(0.4f, 2, 4));
        GameObject* mover;
        if (kind == Wall::Box) {
            wall->AddComponent<BoxCollider>();
            mover = Ball("Can", vec3(-3, kFloor + 1, 0), 0.2f, true);
        } else if (kind == Wall::Mesh) {
            wall->AddComponent<MeshCollider>()->SetMesh("Cube");
            mover = Ball("Can", vec3(-3, kFloor + 1, 0), 0.2f, true);
        } else {
            wall->AddComponent<BoxCollider>()->SetIsTrigger(true);
            mover = GameObject::Create("Can");
            mover->AddComponent<CapsuleCollider>();
        }
        auto* wallLog = wall->AddComponent<TriggerLog>();
        auto* canLog = mover->AddComponent<TriggerLog>();
        Sweep(mover, kFloor + 1, -3, 3);
        EXPECT_EQ(canLog->enter["Wall"], 1);
        EXPECT_EQ(wallLog->enter["Can"], 1) << "both objects hear of it";
        EXPECT_GT(canLog->stay["Wall"], 2);
        EXPECT_EQ(canLog->exit["Wall"], 1);
        EXPECT_EQ(wallLog->exit["Can"], 1);
        Sweep(mover, kFloor + 1, 3, -3);
        EXPECT_EQ(canLog->enter["Wall"], 2) << "re-entry counts again";
        EXPECT_EQ(canLog->exit["Wall"], 2);
        // Above the wall: nothing.
        Sweep(mover, kFloor + 3.5f, -3, 3);
        EXPECT_EQ(canLog->enter["Wall"], 2);
        DestroyImmediate(wall);
        DestroyImmediate(mover);
    }
}

TEST_F(PhysicsTriggerTest, DisabledOrDestroyedCollidersGoQuiet) {
    GameObject* zone = Box("Zone", vec3(0, kFloor, 0), vec3(4));
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* log = zone->AddComponent<TriggerLog>();
    GameObject* enemy = Ball("Enemy", vec3(0, kFloor, 0), 0.5f);
    RunFrames(3);
    ASSERT_EQ(log->enter["Enemy"], 1);
    auto* col = enemy->GetComponent<SphereCollider>();
    col->SetEnabled(false);
    const int stays = log->stay["Enemy"];
    RunFrames(5);
    EXPECT_EQ(log->stay["Enemy"], stays) << "no more stays";
    EXPECT_EQ(log->exit["Enemy"], 0) << "and no exit";
    col->SetEnabled(true);
    RunFrames(2);
    EXPECT_EQ(log->enter["Enemy"], 2) << "back while still inside: a new entry";
    // Deactivated object, then destroyed while overlapping.
    enemy->SetActive(false);
    RunFrames(2);
    enemy->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(log->enter["Enemy"], 3);
    Destroy(enemy);
    RunFrames(3);
    EXPECT_EQ(log->exit["Enemy"], 0);
    // The trigger itself disabled: it stops reporting.
    GameObject* other = Ball("Other", vec3(0, kFloor, 0), 0.5f);
    RunFrames(2);
    ASSERT_EQ(log->enter["Other"], 1);
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    const int otherStays = log->stay["Other"];
    RunFrames(3);
    EXPECT_EQ(log->stay["Other"], otherStays);
    (void)other;
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(PhysicsTriggerTest, ARigidBodyObjectHearsOfItsChildCollidersTriggers) {
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition(vec3(0, kFloor, 0));
    auto* rb = body->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    auto* bodyLog = body->AddComponent<TriggerLog>();
    GameObject* hand = GameObject::Create("Hand", body->transform());
    auto* box = hand->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    Ball("Target", vec3(0, kFloor, 0), 0.3f);
    RunFrames(2);
    EXPECT_EQ(bodyLog->enter["Target"], 1);
    EXPECT_EQ(box->attachedRigidbody(), rb);
}

}  // namespace

// Pairs whose messages nobody takes are not followed; every receiver still hears all of its own,
// whether few colliders have receivers (their boxes are scanned) or many (the broadphase is asked).
TEST_F(PhysicsTriggerTest, UnheardTriggerPairsAreSkippedAndReceiversStillHearEverything) {
    for (int farListeners : {0, 80}) {
        SCOPED_TRACE(farListeners);
        // A crowd of overlapping triggers nobody listens to, around a zone that listens.
        std::vector<GameObject*> heads;
        for (int i = 0; i < 6; ++i)
            heads.push_back(Ball("Head" + std::to_string(i), vec3(0.1f * i, kFloor, 0), 0.5f, true));
        GameObject* zone = Box("Zone", vec3(0, kFloor, 0), vec3(2));
        auto* zoneLog = zone->AddComponent<TriggerLog>();
        // A body whose child collider is not a trigger: its receiver sits on the body's object.
        GameObject* body = GameObject::Create("Body");
        body->transform()->SetPosition(vec3(0, kFloor, 0));
        body->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* bodyLog = body->AddComponent<TriggerLog>();
        GameObject* limb = GameObject::Create("Limb", body->transform());
        limb->AddComponent<SphereCollider>()->SetRadius(0.3f);
        GameObject* door = Box("Door", vec3(0, kFloor, 0), vec3(0.5f));
        auto* entries = door->AddComponent<EntryCount>();
        GameObject* gate = Box("Gate", vec3(0, kFloor, 0), vec3(0.5f));
        auto* exits = gate->AddComponent<ExitCount>();
        std::vector<GameObject*> far;
        for (int i = 0; i < farListeners; ++i) {
            far.push_back(Ball("Far" + std::to_string(i), vec3(50 + 3 * i, kFloor, 0), 0.5f, true));
            far.back()->AddComponent<TriggerLog>();
        }
        RunFrames(3);
        for (GameObject* h : heads) {
            EXPECT_EQ(zoneLog->enter[h->name()], 1) << h->name();
            EXPECT_EQ(zoneLog->stay[h->name()], 2) << h->name();
            EXPECT_EQ(bodyLog->enter[h->name()], 1) << h->name();
        }
        EXPECT_EQ(entries->count, 6);
        // A receiver joining a head inside others: the pairs nobody heard begin for it with an entry;
        // those already heard (with the zone and the limb) go on with stays.
        auto* late = heads[0]->AddComponent<TriggerLog>();
        RunFrames(2);
        EXPECT_EQ(late->enter["Head1"], 1);
        EXPECT_EQ(late->stay["Head1"], 1);
        for (const char* heard : {"Zone", "Limb"}) {
            EXPECT_EQ(late->enter[heard], 0) << heard;
            EXPECT_EQ(late->stay[heard], 2) << heard;
        }
        heads[1]->transform()->SetPosition(vec3(0, kFloor + 10, 0));
        RunFrames(1);
        EXPECT_EQ(late->exit["Head1"], 1);
        EXPECT_EQ(zoneLog->exit["Head1"], 1);
        EXPECT_EQ(bodyLog->exit["Head1"], 1);
        EXPECT_EQ(exits->count, 1);
        for (GameObject* o : heads) DestroyImmediate(o);
        for (GameObject* o : far) DestroyImmediate(o);
        for (GameObject* o : {zone, body, door, gate}) DestroyImmediate(o);
    }
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(PhysicsTriggerTest, TheAttachedRigidBodyFollowsTheHierarchy) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* hand = GameObject::Create("Hand", a->transform());
    auto* box = hand->AddComponent<BoxCollider>();
    RunFrames(1);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* ra = a->AddComponent<Rigidbody>();
    EXPECT_EQ(box->attachedRigidbody(), ra) << "a body added above";
    auto* rb = b->AddComponent<Rigidbody>();
    hand->transform()->SetParent(b->transform());
    EXPECT_EQ(box->attachedRigidbody(), rb) << "moved under another body";
    DestroyImmediate(rb);
    EXPECT_EQ(box->attachedRigidbody(), nullptr) << "its body destroyed";
    auto* own = hand->AddComponent<Rigidbody>();
    EXPECT_EQ(box->attachedRigidbody(), own) << "a body on its own object";
}
