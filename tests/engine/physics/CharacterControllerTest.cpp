/*
 * Drives a capsule-shaped character through small box-built scenes and checks where it ends up and
 * which contacts it reports. The fixture lays a floor before each test, and helpers add a
 * character whose object position is at its feet. Tests then call Move with a displacement per
 * call, or SimpleMove with a speed, and compare the feet with positions worked out from radius,
 * skin width and obstacle faces. Contacts are read from the controller's own hit list or from a
 * receiver component on the same object. Loops over several cases destroy their objects at once,
 * so one case cannot block the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/FieldTraits.h"
#include "engine/physics/CharacterController.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

// Together these fix the expected rest positions: the feet stand kSkin above the floor, and the
// object's centre stops kRadius + kSkin short of a wall.
constexpr float kRadius = 0.4f, kHeight = 1.8f, kSkin = 0.01f;

// Keeps what its object's controller reports.
class HitLog : public Component, public ControllerColliderHitReceiver {
    ENGINE_COMPONENT(HitLog)
public:
    static void Describe(Describer& d) { Component::Describe(d); }
    // Filled in step with directions, one entry per reported hit. Names are kept as strings, so
    // they stay readable after the object that was hit is destroyed.
    std::vector<std::string> names;
    std::vector<vec3> directions;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        names.push_back(hit.gameObject()->name());
        directions.push_back(hit.moveDirection);
    }
};
ENGINE_REGISTER_COMPONENT(HitLog)

class CharacterControllerTest : public testsupport::EngineTest {
protected:
    // A 40 m floor whose top is the play field, seen from a controller standing on it at (x, z).
    void SetUp() override {
        // The base set-up comes first, before any object is created.
        EngineTest::SetUp();
        Box("Floor", vec3(0, kFloor - 0.5f, 0), vec3(40, 1, 40), 15)->SetNavigationStatic(true);
    }
    CharacterController* Character(vec3 feet) {
        GameObject* o = GameObject::Create("Fatty");
        o->transform()->SetPosition(feet);
        auto* cc = o->AddComponent<CharacterController>();
        cc->SetRadius(kRadius);
        cc->SetHeight(kHeight);
        // Raising the capsule's centre by half its height puts its lowest point at the object's
        // position, which is what lets Feet() return the transform's position unchanged.
        cc->SetCenter(vec3(0, kHeight / 2, 0));
        cc->SetSkinWidth(kSkin);
        return cc;
    }
    static vec3 Feet(const CharacterController* cc) { return cc->transform()->position(); }
    // A wall 0.5 m thick whose near face is the plane z = face.
    static GameObject* WallAt(float face, int layer = 11) {
        // The centre lies half the thickness behind the face: face = 3 gives a wall from z = 3 to
        // 3.5, standing on the floor.
        return Box("Wall", vec3(0, kFloor + 1.5f, face + 0.25f), vec3(20, 3, 0.5f), layer);
    }
    static bool HitNamed(const CharacterController* cc, const std::string& name) {
        for (const ControllerColliderHit& h : cc->hits())
            if (h.gameObject()->name() == name) return true;
        return false;
    }
};

TEST_F(CharacterControllerTest, StopsAtAWallHeadOnAndReportsIt) {
    WallAt(3);
    CharacterController* cc = Character(vec3(0, kFloor + kSkin, 0));
    auto* log = cc->gameObject()->AddComponent<HitLog>();
    int lastFlags = 0;
    // The moves add up to 4 m, more than the 2.59 m available, so the last ones push against the
    // wall. Keeping the last flags checks that contact is still reported when no progress is
    // possible.
    for (int i = 0; i < 40; ++i) lastFlags = cc->Move(vec3(0, 0, 0.1f));
    EXPECT_NEAR(Feet(cc).z, 3 - kRadius - kSkin, 0.01f) << "stops a skin short of the wall, never in it";
    EXPECT_NEAR(Feet(cc).x, 0, 1e-3f);
    EXPECT_NEAR(Feet(cc).y, kFloor + kSkin, 0.01f);
    EXPECT_TRUE(lastFlags & CollisionFlags::Sides);
    ASSERT_TRUE(HitNamed(cc, "Wall")) << "still pressing against it";
    for (const ControllerColliderHit& h : cc->hits())
        if (h.gameObject()->name() == "Wall") {
            // The normal points from the wall back towards the character, while moveDirection is
            // the unit direction of the attempted move.
            EXPECT_NEAR(h.normal.z, -1, 1e-3f);
            EXPECT_NEAR(h.point.z, 3, 0.02f);
            EXPECT_NEAR(h.moveDirection.z, 1, 1e-5f);
        }
    ASSERT_FALSE(log->names.empty()) << "the receiver on the object hears the hits";
    EXPECT_EQ(log->names.back(), "Wall");
}

TEST_F(CharacterControllerTest, SlidesAlongAWallMetAtAnAngle) {
    for (float angle : {30.f, 45.f, 70.f}) {
        SCOPED_TRACE(angle);
        GameObject* wall = WallAt(2);
        CharacterController* cc = Character(vec3(0, kFloor + kSkin, 0));
        // 0.1 m steps, angle degrees off the wall's normal.
        const vec3 step = 0.1f * vec3(std::sin(glm::radians(angle)), 0, std::cos(glm::radians(angle)));
        // Even at 70 degrees the steps add up to about 2.05 m towards the wall, beyond the 1.59 m
        // where it stops the character, so each angle ends in a slide.
        for (int i = 0; i < 60; ++i) cc->Move(step);
        // The full sideways travel is expected, with no loss to friction: at 30 degrees, 60 steps
        // of 0.05 m give 3 m.
        const float along = 60 * step.x;
        EXPECT_LE(Feet(cc).z, 2 - kRadius + 1e-3f) << "never through the wall";
        EXPECT_GE(Feet(cc).z, 2 - kRadius - 3 * kSkin) << "held against it";
        EXPECT_NEAR(Feet(cc).x, along, 0.05f) << "keeps the part of the motion along the wall";
        EXPECT_TRUE(HitNamed(cc, "Wall"));
        // Removed immediately, so the next angle does not start with this wall and character still
        // in place.
        DestroyImmediate(wall);
        DestroyImmediate(cc->gameObject());
    }
}

TEST_F(CharacterControllerTest, FallsOntoTheFloorAndStandsThere) {
    CharacterController* cc = Character(vec3(2, kFloor + 1.5f, -3));
    EXPECT_FALSE(cc->isGrounded());
    // A frame runs before each SimpleMove so that time advances. With zero speed given, the only
    // motion is the fall, and the loop ends on landing or after 120 frames.
    for (int i = 0; i < 120 && !cc->isGrounded(); ++i) RunFrames(1), cc->SimpleMove(vec3(0));
    ASSERT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Feet(cc).y, kFloor + kSkin, 0.01f) << "stands a skin above the floor";
    EXPECT_TRUE(HitNamed(cc, "Floor"));
    // Walking on keeps it on the floor, grounded every frame.
    for (int i = 0; i < 60; ++i) {
        RunFrames(1);
        // SimpleMove takes metres per second, not a displacement, and returns whether the
        // character is grounded; 60 frames at 3 m/s carry it from x = 2 to about 5.
        ASSERT_TRUE(cc->SimpleMove(vec3(3, 0, 0))) << i;
    }
    EXPECT_NEAR(Feet(cc).y, kFloor + kSkin, 0.01f);
    EXPECT_NEAR(Feet(cc).x, 2 + 3.f, 0.1f);
    EXPECT_NEAR(cc->velocity().x, 3, 0.05f);
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToItsStepOffsetOnly) {
    struct Case {
        float height;
        bool climbs;
    };
    // The two heights lie either side of the 0.3 m step offset set below.
    for (const Case& c : {Case{0.2f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.height);
        GameObject* step = Box("Step", vec3(0, kFloor + c.height / 2, 4), vec3(4, c.height, 4));
        CharacterController* cc = Character(vec3(0, kFloor + kSkin, 0));
        cc->SetStepOffset(0.3f);
        // The small downward part keeps the character pressed to the ground. The forward part
        // totals 4 m, enough to get well onto the step, whose near face is at z = 2.
        for (int i = 0; i < 40; ++i) cc->Move(vec3(0, -0.05f, 0.1f));
        if (c.climbs) {
            EXPECT_NEAR(Feet(cc).y, kFloor + c.height + kSkin, 0.02f);
            EXPECT_GT(Feet(cc).z, 2.5f);
        } else {
            EXPECT_NEAR(Feet(cc).y, kFloor + kSkin, 0.02f);
            EXPECT_LT(Feet(cc).z, 2 - kRadius + 1e-3f);
        }
        DestroyImmediate(step);
        DestroyImmediate(cc->gameObject());
    }
}

TEST_F(CharacterControllerTest, WalksUpGentleSlopesButNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    // No slope limit is set here, so the result relies on the controller's default lying between
    // 25 and 60 degrees.
    for (const Case& c : {Case{25, true}, Case{60, false}}) {
        SCOPED_TRACE(c.degrees);
        // A ramp rising along +z from z = 1.
        GameObject* ramp = Box("Ramp", vec3(0), vec3(4, 0.2f, 8));
        // The negative angle about x is what makes the +z end rise.
        ramp->transform()->SetRotation(glm::angleAxis(glm::radians(-c.degrees), vec3(1, 0, 0)));
        const vec3 up = ramp->transform()->up(), fwd = ramp->transform()->forward();
        // Places the middle of the ramp's lower top edge at floor height and z = 1: from there the
        // box's centre is half its length (4 m) along the slope and half its thickness (0.1 m)
        // below the surface.
        ramp->transform()->SetPosition(vec3(0, kFloor, 1) + fwd * 4.f - up * 0.1f);
        CharacterController* cc = Character(vec3(0, kFloor + kSkin, 0));
        for (int i = 0; i < 40; ++i) cc->Move(vec3(0, -0.05f, 0.1f));
        if (c.climbs)
            EXPECT_GT(Feet(cc).y, kFloor + 1) << "well up the ramp";
        else
            EXPECT_LT(Feet(cc).y, kFloor + 0.35f) << "no higher than a step";
        DestroyImmediate(ramp);
        DestroyImmediate(cc->gameObject());
    }
}

TEST_F(CharacterControllerTest, TriggersItsOwnPartsAndMaskedLayersDoNotBlock) {
    Box("Zone", vec3(0, kFloor + 1, 1.5f), vec3(4, 2, 0.5f))->GetComponent<BoxCollider>()->SetIsTrigger(true);
    WallAt(3, 20);
    CharacterController* cc = Character(vec3(0, kFloor + kSkin, 0));
    // Solid, on a layer the mask leaves in, and 0.1 m ahead of the capsule, so being a child of
    // the character is what must stop it from blocking.
    GameObject* arm = Box("Arm", vec3(0, kFloor + 1, 0.6f), vec3(0.2f), 0);
    arm->transform()->SetParent(cc->transform());
    // Clears only bit 20, the layer given to the wall above; the other layers still collide.
    cc->SetCollisionMask(~(1 << 20));
    for (int i = 0; i < 40; ++i) cc->Move(vec3(0, 0, 0.1f));
    // The full 40 steps of 0.1 m must arrive; the tight tolerance would show even a brief stop.
    EXPECT_NEAR(Feet(cc).z, 4, 1e-3f) << "through the trigger, the masked wall and past its own arm";
    EXPECT_TRUE(cc->hits().empty());
}

TEST_F(CharacterControllerTest, ADisabledControllerDoesNotMove) {
    CharacterController* cc = Character(vec3(0, kFloor + kSkin, 0));
    cc->SetEnabled(false);
    cc->Move(vec3(1, 0, 0));
    // Compared exactly, since a move that is ignored must leave the position untouched.
    EXPECT_EQ(Feet(cc), vec3(0, kFloor + kSkin, 0));
}

}  // namespace
