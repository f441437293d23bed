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
