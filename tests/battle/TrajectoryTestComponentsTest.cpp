// The trajectory and test components: the drawn arcs and curve (points and segments), flying along
// them, and the ray test between "Begin" and "End".
#include <gtest/gtest.h>

#include "battle/TrajectoryTestComponents.h"
#include "core/PhysicsLayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/GameTest.h"

namespace trajectorytest {
namespace {

using namespace Rotmarch;
using engine::vec3;

// Runs the arc, curve and ray components in a test world and checks the points they compute, the
// segments they draw and the movement of the objects they carry. Each test builds its objects and
// sets the component's fields, then runs frames so that the component's own updates do the work.
// Both arc tests set gravity to zero, which turns the expected path into a straight line that can
// be worked out by hand.
class TrajectoryTest : public testsupport::GameTest {};

TEST_F(TrajectoryTest, ParabolaWithoutGravityIsAStraightFiftyUnitLine) {
    engine::GameObject* o = engine::GameObject::Create("Arc");
    o->transform()->SetPosition(vec3(1.f, 2.f, 3.f));
    auto* p = o->AddComponent<Parabola>();
    p->gravity = 0.f;
    RunFrames(1);
    const auto& pts = p->LastPoints();
    // Steps of 0.2 over 50 units make 250 intervals, so 251 points. The upper bound admits one
    // extra step from rounding, and the 0.21 tolerance on the length covers that same step.
    ASSERT_GE(pts.size(), 251u);
    EXPECT_LE(pts.size(), 252u);
    EXPECT_EQ(pts.front(), vec3(1.f, 2.f, 3.f));
    EXPECT_NEAR(glm::length(pts.back() - pts.front()), 50.f, 0.21f);
    EXPECT_NEAR(glm::length(pts[1] - pts[0]), 0.2f, 1e-5f);
    for (const vec3& q : pts) EXPECT_FLOAT_EQ(q.y, 2.f);
    // Points are drawn in pairs: 251 points give 125 segments and leave the last point unpaired.
    EXPECT_EQ(p->Lines().Segments(), static_cast<int>(pts.size() / 2));
    EXPECT_TRUE(LogContains("shader0"));
}

TEST_F(TrajectoryTest, TestParabolaDrawsItsArcAndFliesAlongItInWorldSpace) {
    engine::GameObject* launcher = engine::GameObject::Create("Launcher");
    engine::GameObject* shot = engine::GameObject::Create("Shot");
    shot->transform()->SetRotation(engine::Quat::Euler(0.f, 90.f, 0.f));  // its own axes turned
    auto* tp = engine::GameObject::Create("Arc")->AddComponent<TestParabola>();
    tp->obj = launcher->transform();
    tp->moveObj = shot->transform();
    tp->gravity = 0.f;
    tp->elevation = 0.f;
    tp->speed = 6.f;
    tp->maxVirtNum = 0;
    RunFrames(1);
    // With maxVirtNum at 0 only one point remains, which is too few for a segment, yet the flight
    // below still covers its full distance.
    EXPECT_EQ(tp->LastPoints().size(), 1u);
    EXPECT_EQ(tp->Lines().Segments(), 0);
    tp->StartMove();
    RunSeconds(1.f);
    // The launcher faces +z: so does the flight, whatever the shot's own turn.
    EXPECT_NEAR(shot->transform()->position().z, 6.f, 0.2f);
    // Movement along the shot's own axes, turned 90 degrees about y, would show up here as roughly
    // 6 units of x.
    EXPECT_NEAR(shot->transform()->position().x, 0.f, 1e-3f);
}

TEST_F(TrajectoryTest, TestBezierWaitsForItsCurveThenFollowsItPastTheEnd) {
    engine::GameObject* from = engine::GameObject::Create("From");
    engine::GameObject* to = engine::GameObject::Create("To");
    to->transform()->SetPosition(vec3(10.f, 0.f, 0.f));
    engine::GameObject* mover = engine::GameObject::Create("Mover");
    mover->transform()->SetPosition(vec3(0.f, -5.f, 0.f));
    auto* b = from->AddComponent<TestBezier>();
    b->moveObject = mover;
    b->Update();  // no curve drawn yet: nothing moves
    EXPECT_EQ(mover->transform()->position(), vec3(0.f, -5.f, 0.f));
    b->target = to->transform();
    RunSeconds(1.5f);
    EXPECT_EQ(b->Lines().Segments(), 50);
    // The percentage is not clamped at 1, so the mover is carried beyond the target at x = 10.
    EXPECT_GT(b->percent, 1.f);
    EXPECT_GT(mover->transform()->position().x, 10.f);  // on the curve's extension past t = 1
}

TEST_F(TrajectoryTest, RayCastScriptNeedsBeginAndEnd) {
    auto* r = engine::GameObject::Create("Ray")->AddComponent<RayCastScript>();
    RunFrames(3);
    // Three frames without the two objects log one error, not three. The script must keep looking
    // afterwards, because the objects created below are still picked up.
    EXPECT_EQ(engine::Debug::CapturedCount(engine::LogLevel::Error), 1);
    EXPECT_TRUE(LogContains("\"Begin\""));
    engine::GameObject::Create("Begin")->transform()->SetPosition(vec3(0.f, 0.f, 0.f));
    engine::GameObject::Create("End")->transform()->SetPosition(vec3(0.f, 0.f, 10.f));
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(PhysicsLayer::WALL);
    wall->transform()->SetPosition(vec3(0.f, 0.f, 5.f));
    wall->AddComponent<engine::BoxCollider>();
    RunFrames(1);
    EXPECT_TRUE(LogContains("(0.0, 0.0, 0.0),(0.0, 0.0, 10.0)"));
    (void)r;
}

}  // namespace
}  // namespace trajectorytest
