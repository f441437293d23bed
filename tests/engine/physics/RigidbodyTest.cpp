/*
 * Runs the simulation for set times or single frames and compares the resulting poses and
 * velocities with hand-calculated motion. Settings, forces and velocities are given to a body
 * first and take effect in the frames that follow; the results are read back from the body or from
 * its object's transform. Tolerances are wide where contact or stepwise integration makes the
 * exact value uncertain, and tight where a body must not move.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

class PhysicsRigidbodyTest : public testsupport::EngineTest {};

TEST_F(PhysicsRigidbodyTest, FallsUnderGravityWritesItsPoseBackAndRestsOnTheFloor) {
    Box("Floor", vec3(0, kFloor - 0.5f, 0), vec3(20, 1, 20))->SetNavigationStatic(true);
    GameObject* ball = Ball("Ball", vec3(0, kFloor + 5, 0), 0.5f);
    auto* rb = ball->AddComponent<Rigidbody>();  // added at run time
    GameObject* still = Ball("Still", vec3(5, kFloor + 5, 0), 0.5f);
    still->AddComponent<Rigidbody>()->SetUseGravity(false);
    RunSeconds(0.5f);
    const float fallen = kFloor + 5 - ball->transform()->position().y;
    // Free fall for half a second covers 0.5 * 9.81 * 0.25 = 1.23 m and reaches 4.9 m/s. The ball
    // starts 4.5 m clear of the floor, so it has not landed yet.
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.15f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 0.3f);
    EXPECT_NEAR(still->transform()->position().y, kFloor + 5, 1e-3);
    // The collider follows the body within the same frame.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(vec3(0, kFloor + 10, 0), Vec3::down, hit, 20));
    EXPECT_EQ(hit.gameObject(), ball);
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_NEAR(hit.point.y, ball->transform()->position().y + 0.5f, 2e-3);
    // The remaining fall takes about half a second more, which leaves ample time to settle with
    // the centre one radius above the floor.
    RunSeconds(3);
    EXPECT_NEAR(ball->transform()->position().y, kFloor + 0.5f, 0.05f);
    // A written transform teleports the body; kinematic bodies follow their transform.
    ball->transform()->SetPosition(vec3(3, kFloor + 2, 0));
    rb->SetIsKinematic(true);
    RunSeconds(0.5f);
    EXPECT_NEAR(ball->transform()->position().y, kFloor + 2, 1e-4);
    rb->SetIsKinematic(false);
    RunSeconds(0.3f);
    // Dynamic again, it falls about 0.44 m in 0.3 s, from the written height rather than from
    // where it rested before.
    EXPECT_LT(ball->transform()->position().y, kFloor + 1.8f);
    EXPECT_NEAR(ball->transform()->position().x, 3, 0.05f);
}

TEST_F(PhysicsRigidbodyTest, ForcesImpulsesAndExplosionsPushTheRightWay) {
    struct Case {
        const char* what;
        void (*apply)(Rigidbody*);
        vec3 expected;  // velocity after one step, mass 2, no gravity
    };
    // Impulses and forces are divided by the mass of 2, a velocity change is not. The force acts
    // for one step of 1/60 s: 120 / 2 / 60 = 1. The explosion gives 10 * 0.7 / 2 = 3.5.
    const Case cases[] = {
        {"impulse", [](Rigidbody* r) { r->AddForce(vec3(4, 0, 0), ForceMode::Impulse); }, vec3(2, 0, 0)},
        {"velocity change", [](Rigidbody* r) { r->AddForce(vec3(0, 0, -3), ForceMode::VelocityChange); },
         vec3(0, 0, -3)},
        {"force over a step", [](Rigidbody* r) { r->AddForce(vec3(0, 120, 0)); }, vec3(0, 1, 0)},
        // Body at (3, 0, 0) relative to the explosion: 70% of the force at 3 m of 10 m.
        {"explosion",
         [](Rigidbody* r) {
             r->AddExplosionForce(10, r->position() - vec3(3, 0, 0), 10, 0, ForceMode::Impulse);
         },
         vec3(3.5f, 0, 0)},
        {"explosion lifted",
         [](Rigidbody* r) {
             // The lift of 3 lowers the apparent source by 3 m, so the push points 45 degrees
             // upward. Its strength still depends on the true distance of 3 m, not on the longer
             // slanted one.
             r->AddExplosionForce(10, r->position() - vec3(3, 0, 0), 10, 3, ForceMode::Impulse);
         },
         vec3(3.5f, 3.5f, 0) / std::sqrt(2.f)},
        {"explosion out of reach",
         [](Rigidbody* r) {
             r->AddExplosionForce(10, r->position() - vec3(3, 0, 0), 2, 0, ForceMode::Impulse);
         },
         vec3(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* head = Ball("Head", vec3(0, kFloor + 2, 0), 0.2f);
        auto* rb = head->AddComponent<Rigidbody>();
        rb->SetMass(2);
        rb->SetUseGravity(false);
        c.apply(rb);
        RunFrames(1);
        const vec3 v = rb->velocity();
        EXPECT_NEAR(v.x, c.expected.x, 0.02f);
        EXPECT_NEAR(v.y, c.expected.y, 0.02f);
        EXPECT_NEAR(v.z, c.expected.z, 0.02f);
        DestroyImmediate(head);
    }
}

TEST_F(PhysicsRigidbodyTest, FrozenRotationAndReplacingTheBody) {
    Box("Floor", vec3(0, kFloor - 0.5f, 0), vec3(20, 1, 20));
    GameObject* box = Box("Crate", vec3(0, kFloor + 1, 0), vec3(1));
    auto* rb = box->AddComponent<Rigidbody>();
    rb->SetFreezeRotation(true);
    // Unfrozen, this would turn the crate by 2.5 radians in half a second.
    rb->SetAngularVelocity(vec3(0, 0, 5));
    RunSeconds(0.5f);
    EXPECT_LT(Quat::Angle(box->transform()->rotation(), Quat::identity), 0.01f);
    // Replaced at run time by a body that may turn.
    DestroyImmediate(rb);
    auto* rb2 = box->AddComponent<Rigidbody>();
    rb2->SetUseGravity(false);
    rb2->SetAngularVelocity(vec3(0, 2, 0));
    RunSeconds(0.5f);
    // 2 rad/s for half a second is about 57 degrees; the low limit leaves room for friction on the
    // floor.
    EXPECT_GT(Quat::Angle(box->transform()->rotation(), Quat::identity), 20.f);
    EXPECT_EQ(box->GetComponent<BoxCollider>()->attachedRigidbody(), rb2);
}

}  // namespace
