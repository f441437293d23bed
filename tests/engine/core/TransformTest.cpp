/*
 * Checks the quaternion helpers, and then Transform on top of them, against vectors and angles
 * worked out by hand. The quaternion tests come first because the Transform tests build their
 * poses and expected results with the same helpers. The fixture sets up a turned and scaled parent
 * with one child, which its tests then read, reparent, reorder or destroy. Many checks are tables
 * of named rows run in a loop. In two of those tables the rows act on shared objects in sequence,
 * so each row starts from what the earlier ones left behind.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

using namespace engine;

// Expected values follow the conventions of the game's original engine: left-handed, +y up, +z
// forward, +x right, degrees, positive angles turning +z toward +x about +y (a right turn), +y
// toward +z about +x (nose down) and +x toward +y about +z; Euler angles apply z, then x, then y.
namespace {

// An absolute distance, fit for unit vectors and small positions. Comparisons of Euler angles pass
// 2e-3 instead, because they are in degrees and have been through trigonometry in float.
constexpr float kEps = 1e-4f;

::testing::AssertionResult Near(vec3 got, vec3 want, float eps = kEps) {
    // Measures the whole vector at once, not each component. A NaN in either vector makes the
    // comparison false, so it counts as a failure.
    if (glm::distance(got, want) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}
::testing::AssertionResult SameRotation(quat got, quat want) {
    // Compares the turn between the two rotations in degrees, so different Euler triples for one
    // orientation still match. Use it where the angles themselves may differ, for example -90
    // against 270.
    const float angle = Quat::Angle(got, want);
    if (angle < 0.05f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

// Applies each rotation to one vector and compares the result. The three order rows tell the axis
// order apart: Euler(90, 90, 0) takes up to forward by x and then to right by y, while y first
// would leave up alone and end at forward.
TEST(QuatTest, RotationsTurnVectorsTheWayTheGameExpects) {
    struct Case {
        const char* name;
        quat q;
        vec3 in, out;
    };
    // The odd rows pin edge cases. An axis of length 5 must turn by the same 90 degrees as a unit
    // one, and a zero axis or zero look direction must give no rotation. Slerp from 10 to 350
    // degrees passes through 0, not 180, and a factor of 2 stops at the end value of 90 degrees
    // instead of running on to 180.
    const std::vector<Case> cases = {
        {"yaw right", Quat::Euler(0, 90, 0), Vec3::forward, Vec3::right},
        {"yaw left", Quat::Euler(0, -90, 0), Vec3::forward, Vec3::left},
        {"pitch down", Quat::Euler(90, 0, 0), Vec3::forward, Vec3::down},
        {"roll", Quat::Euler(0, 0, 90), Vec3::right, Vec3::up},
        {"z then x then y (1)", Quat::Euler(90, 90, 0), Vec3::up, Vec3::right},
        {"z then x then y (2)", Quat::Euler(0, 90, 90), Vec3::right, Vec3::up},
        {"z then x then y (3)", Quat::Euler(90, 0, 90), Vec3::right, Vec3::forward},
        {"angle-axis up", Quat::AngleAxis(90, Vec3::up), Vec3::forward, Vec3::right},
        {"angle-axis unnormalised", Quat::AngleAxis(90, vec3(0, 0, -5)), Vec3::right, Vec3::down},
        {"angle-axis zero axis", Quat::AngleAxis(90, vec3(0)), Vec3::right, Vec3::right},
        {"look right", Quat::LookRotation(vec3(3, 0, 0)), Vec3::forward, Vec3::right},
        {"look right keeps up", Quat::LookRotation(vec3(3, 0, 0)), Vec3::up, Vec3::up},
        {"look back", Quat::LookRotation(Vec3::back), Vec3::right, Vec3::left},
        {"look up", Quat::LookRotation(Vec3::up), Vec3::forward, Vec3::up},
        {"look with a rolled up", Quat::LookRotation(Vec3::forward, Vec3::right), Vec3::up, Vec3::right},
        {"look at nothing", Quat::LookRotation(vec3(0)), Vec3::forward, Vec3::forward},
        {"from up to forward", Quat::FromToRotation(Vec3::up, Vec3::forward), Vec3::up, Vec3::forward},
        {"from right to left", Quat::FromToRotation(Vec3::right, vec3(-2, 0, 0)), Vec3::right, Vec3::left},
        {"slerp half", Quat::Slerp(Quat::identity, Quat::Euler(0, 90, 0), 0.5f), Vec3::forward,
         glm::normalize(vec3(1, 0, 1))},
        {"slerp the short way", Quat::Slerp(Quat::Euler(0, 10, 0), Quat::Euler(0, 350, 0), 0.5f),
         Vec3::forward, Vec3::forward},
        {"slerp clamped", Quat::Slerp(Quat::identity, Quat::Euler(0, 90, 0), 2.f), Vec3::forward,
         Vec3::right},
        {"lerp half", Quat::Lerp(Quat::identity, Quat::Euler(0, 90, 0), 0.5f), Vec3::forward,
         glm::normalize(vec3(1, 0, 1))},
        {"rotate towards", Quat::RotateTowards(Quat::identity, Quat::Euler(0, 90, 0), 30), Vec3::forward,
         Quat::Euler(0, 30, 0) * Vec3::forward},
    };
    for (const auto& c : cases) EXPECT_TRUE(Near(c.q * c.in, c.out)) << c.name;
    EXPECT_NEAR(Quat::Angle(Quat::identity, Quat::Euler(0, 90, 0)), 90, 1e-3);
    // The second vector has length sqrt(2), so this also shows that the angle does not depend on
    // length.
    EXPECT_NEAR(Vec3::Angle(Vec3::forward, vec3(1, 0, 1)), 45, 1e-3);
}

TEST(QuatTest, EulerAnglesRoundTrip) {
    // Angles read back as authored (in [0, 360)) when the pitch is within +-90.
    const std::vector<vec3> canonical = {{0, 0, 0},      {10, 20, 30},  {350, 200, 5}, {80, 0, 170},
                                         {45, 315, 270}, {300, 90, 90}, {0, 180, 0},   {89, 359, 1}};
    // Comparing component by component is strict here: a 0 that came back as 359.999 would be the
    // same rotation but fail. A pitch of 300 or 350 stands for -60 or -10, so it is still within
    // the limit.
    for (vec3 e : canonical) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        EXPECT_TRUE(Near(Quat::ToEuler(Quat::Euler(e)), e, 2e-3f));
    }
    // Others come back as another triple for the same rotation, also at the poles.
    const std::vector<vec3> other = {{100, 0, 0},   {-30, -40, -50}, {90, 30, 0},
                                     {270, 10, 20}, {90, 30, 40},    {720, 0, 0}};
    // These can only be compared as rotations. A pitch of 100 equals the triple (80, 180, 180),
    // and at a pitch of 90 or 270 the y and z turns share one axis, so many pairs describe the
    // same result.
    for (vec3 e : other) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        const vec3 back = Quat::ToEuler(Quat::Euler(e));
        EXPECT_TRUE(SameRotation(Quat::Euler(back), Quat::Euler(e)));
        // The upper bound is exclusive. A tiny negative angle plus 360 rounds to exactly 360 in
        // float, and that must not come out.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            EXPECT_LT(back[i], 360.f);
        }
    }
    // The triple (180, 0, 180) is the same rotation, so this also fixes which of the two forms is
    // returned.
    EXPECT_TRUE(Near(Quat::ToEuler(Quat::LookRotation(Vec3::back)), vec3(0, 180, 0), 2e-3f));
    EXPECT_TRUE(Near(Quat::ToEuler(Quat::LookRotation(vec3(1, 0, 1))), vec3(0, 45, 0), 2e-3f));
    EXPECT_TRUE(Near(Quat::ToEuler(Quat::LookRotation(vec3(0, -1, 1))), vec3(45, 0, 0), 2e-3f));
}

class TransformTest : public testsupport::EngineTest {
protected:
    // Parent at (1,2,3), turned 90 degrees right, scale 2; child at local (0,0,1).
    void SetUp() override {
        // The base fixture has to be set up before the first object is created.
        EngineTest::SetUp();
        parent = GameObject::Create("Parent")->transform();
        parent->SetPosition(vec3(1, 2, 3));
        parent->SetRotation(Quat::Euler(0, 90, 0));
        parent->SetLocalScale(vec3(2));
        // Only the position is set on the child. The tests rely on its local rotation being
        // identity and its local scale being 1, so that its world rotation and scale equal the
        // parent's.
        child = GameObject::Create("Child", parent)->transform();
        child->SetLocalPosition(vec3(0, 0, 1));
    }
    // The fixture never deletes these pointers. One test destroys the parent's object itself.
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(TransformTest, WorldAndLocalValuesThroughTheHierarchy) {
    // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), turns right to (2,
    // 0, 0), and adding (1, 2, 3) gives (3, 2, 3).
    EXPECT_TRUE(Near(child->position(), vec3(3, 2, 3)));
    EXPECT_TRUE(Near(child->forward(), Vec3::right));
    EXPECT_TRUE(Near(child->right(), Vec3::back));
    EXPECT_TRUE(Near(child->up(), Vec3::up));
    EXPECT_TRUE(Near(child->lossyScale(), vec3(2)));
    EXPECT_TRUE(Near(child->eulerAngles(), vec3(0, 90, 0), 2e-3f));

    struct Case {
        const char* name;
        vec3 in, out;
        vec3 (Transform::*fn)(vec3) const;
    };
    // The three families differ in what they apply: points take scale, rotation and translation,
    // directions take rotation only, and vectors take rotation and scale. The inverse of vector
    // (2, 0, 0) turns left to (0, 0, 2) and halves to (0, 0, 1).
    const std::vector<Case> cases = {
        {"point", vec3(0, 0, 1), vec3(3, 2, 3), &Transform::TransformPoint},
        {"point up", vec3(0, 1, 0), vec3(1, 4, 3), &Transform::TransformPoint},
        {"inverse point", vec3(3, 2, 3), vec3(0, 0, 1), &Transform::InverseTransformPoint},
        {"direction (no scale)", vec3(0, 0, 1), Vec3::right, &Transform::TransformDirection},
        {"inverse direction", Vec3::right, Vec3::forward, &Transform::InverseTransformDirection},
        {"vector (scaled)", vec3(0, 0, 1), vec3(2, 0, 0), &Transform::TransformVector},
        {"inverse vector", vec3(2, 0, 0), vec3(0, 0, 1), &Transform::InverseTransformVector},
    };
    for (const auto& c : cases) EXPECT_TRUE(Near((parent->*c.fn)(c.in), c.out)) << c.name;

    // World setters land in local values.
    child->SetPosition(vec3(1, 2, 7));
    // The offset from the parent is (0, 0, 4). Undoing the right turn gives (-4, 0, 0), and
    // undoing the scale of 2 gives (-2, 0, 0).
    EXPECT_TRUE(Near(child->localPosition(), vec3(-2, 0, 0)));
    child->SetRotation(Quat::identity);
    // The parent's 90 degrees must be cancelled by -90 locally. Likewise a world yaw of 180 below
    // leaves 90 as the local yaw.
    EXPECT_TRUE(SameRotation(child->localRotation(), Quat::Euler(0, -90, 0)));
    child->SetEulerAngles(vec3(0, 180, 0));
    EXPECT_TRUE(Near(child->localEulerAngles(), vec3(0, 90, 0), 2e-3f));
    EXPECT_TRUE(Near(parent->TransformPoint(parent->InverseTransformPoint(vec3(5, -6, 7))), vec3(5, -6, 7)));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPose) {
    Transform* other = GameObject::Create("Other")->transform();
    other->SetPosition(vec3(-4, 0, 0));
    other->SetRotation(Quat::Euler(0, 0, 90));

    // Copied before the reparenting, since the child's own values change with it.
    const vec3 wp = child->position();
    const quat wr = child->rotation();
    child->SetParent(other);  // keeps the world pose
    EXPECT_EQ(child->parent(), other);
    EXPECT_TRUE(Near(child->position(), wp));
    EXPECT_TRUE(SameRotation(child->rotation(), wr));
    // The new parent has scale 1, so the child's local scale has to become 2 for the world scale
    // to stay the same.
    EXPECT_TRUE(Near(child->lossyScale(), vec3(2)));

    // Relative to the other object the child is at (7, 2, 3), and undoing the roll makes that (2,
    // -7, 3). Under the old parent the same local values give the world position (7, -12, -1), so
    // keeping local values visibly moves the child.
    const vec3 lp = child->localPosition();
    child->SetParent(parent, false);  // keeps the local values
    EXPECT_TRUE(Near(child->localPosition(), lp));
    EXPECT_TRUE(Near(child->position(), parent->TransformPoint(lp)));

    // World pose is kept by default, for a null parent too. The parent has not moved, so its
    // TransformPoint still gives the expected place.
    child->SetParent(nullptr);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(Near(child->position(), parent->TransformPoint(lp)));
    EXPECT_TRUE(child->gameObject()->activeInHierarchy()) << "a detached object becomes a root of its scene";

    // A parent cannot go below its own child.
    child->SetParent(parent);
    // Accepting this would close a loop in the hierarchy. The call is refused: the parent stays a
    // root and exactly one error is logged.
    parent->SetParent(child);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(ErrorCount(), 1);
}

// In the starting pose local up is world left, which separates the two spaces. Translate(0, 1, 0)
// moves left in self space and up in world space. A self turn about y is a turn about world left,
// which lifts forward to up. RotateAround takes the offset (0, 0, -1) to (-1, 0, 0), and adding
// the pivot gives (-1, 0, 1).
TEST_F(TransformTest, MovingAndTurning) {
    struct Case {
        const char* name;
        std::function<void(Transform*)> act;
        vec3 position, forward, up;
    };
    // Each starts from an object at the origin rolled 90 degrees (its up points left).
    const std::vector<Case> cases = {
        {"translate self", [](Transform* t) { t->Translate(vec3(0, 1, 0)); }, Vec3::left, Vec3::forward,
         Vec3::left},
        {"translate world", [](Transform* t) { t->Translate(vec3(0, 1, 0), Space::World); }, Vec3::up,
         Vec3::forward, Vec3::left},
        {"rotate self", [](Transform* t) { t->Rotate(vec3(0, 90, 0)); }, vec3(0), Vec3::up, Vec3::left},
        {"rotate world", [](Transform* t) { t->Rotate(vec3(0, 90, 0), Space::World); }, vec3(0), Vec3::right,
         Vec3::forward},
        {"rotate about a local axis", [](Transform* t) { t->Rotate(Vec3::up, 90); }, vec3(0), Vec3::up,
         Vec3::left},
        {"rotate about a world axis", [](Transform* t) { t->Rotate(Vec3::up, 90, Space::World); }, vec3(0),
         Vec3::right, Vec3::forward},
        {"rotate around a point", [](Transform* t) { t->RotateAround(vec3(0, 0, 1), Vec3::up, 90); },
         vec3(-1, 0, 1), Vec3::right, Vec3::forward},
        {"look at", [](Transform* t) { t->LookAt(vec3(0, 0, -5)); }, vec3(0), Vec3::back, Vec3::up},
        {"look at with up", [](Transform* t) { t->LookAt(vec3(5, 0, 0), Vec3::down); }, vec3(0), Vec3::right,
         Vec3::down},
        {"look at itself", [](Transform* t) { t->LookAt(vec3(0)); }, vec3(0), Vec3::forward, Vec3::left},
        {"set forward", [](Transform* t) { t->SetForward(vec3(0, 0, -3)); }, vec3(0), Vec3::back, Vec3::up},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each row, so no pose carries over from one row to the next.
        Transform* t = GameObject::Create(c.name)->transform();
        t->SetEulerAngles(vec3(0, 0, 90));
        // LookAt and SetForward build a new orientation from a direction and an up vector, so the
        // starting roll is lost. Looking at its own position gives no direction and leaves the
        // rotation as it was.
        c.act(t);
        // Position, forward and up together fix the pose apart from scale, since right follows
        // from the other two axes.
        EXPECT_TRUE(Near(t->position(), c.position));
        EXPECT_TRUE(Near(t->forward(), c.forward));
        EXPECT_TRUE(Near(t->up(), c.up));
    }
}

TEST_F(TransformTest, HierarchyOrderAndChangeCount) {
    Transform* second = GameObject::Create("Second", parent)->transform();
    EXPECT_EQ(parent->childCount(), 2);
    EXPECT_EQ(second->GetSiblingIndex(), 1);
    // The new object was appended at index 1, behind the fixture's child, so moving it first swaps
    // the two.
    second->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), second);
    EXPECT_TRUE(child->IsChildOf(parent));
    EXPECT_FALSE(parent->IsChildOf(child));
    EXPECT_EQ(child->root(), parent);

    // Every pose, hierarchy or activation change is seen by the change counter.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"position", [&] { child->SetLocalPosition(vec3(9)); }},
        {"rotation", [&] { child->SetRotation(Quat::Euler(1, 2, 3)); }},
        {"scale", [&] { child->SetLocalScale(vec3(3)); }},
        {"parent", [&] { second->SetParent(nullptr); }},
        {"sibling order", [&] { child->SetAsLastSibling(); }},
        {"activation", [&] { child->gameObject()->SetActive(false); }},
    };
    // The rows run in order on the same objects. By the sibling row the second object has left, so
    // the child is already last, and the counter must still rise.
    for (const auto& [name, change] : changes) {
        const auto before = Transform::changeCount();
        change();
        // Only growth is required, not a step of one, so a single call may count more than once.
        EXPECT_GT(Transform::changeCount(), before) << name;
    }
    parent->DetachChildren();
    EXPECT_EQ(parent->childCount(), 0);
}

// World values are kept between changes: each must be seen by a child read before it.
TEST_F(TransformTest, WorldValuesFollowEveryChangeAfterARead) {
    // Builds three levels, top over parent over child, so that a change has to reach a descendant
    // two levels down.
    Transform* top = GameObject::Create("Top")->transform();
    Transform* other = GameObject::Create("Other")->transform();
    other->SetPosition(vec3(-4, 0, 9));
    parent->SetParent(top, false);
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"grandparent moved", [&] { top->SetPosition(vec3(0, 5, 0)); }},
        {"grandparent turned", [&] { top->Rotate(vec3(0, 30, 0)); }},
        {"parent scaled", [&] { parent->SetLocalScale(vec3(0.5f)); }},
        {"parent moved to another", [&] { parent->SetParent(other, false); }},
        {"parent detached", [&] { parent->SetParent(nullptr, false); }},
        {"child moved", [&] { child->Translate(vec3(1, 0, 0)); }},
    };
    for (const auto& [name, change] : changes) {
        (void)child->position();
        // The read just before makes sure a world value has been worked out. If this change failed
        // to invalidate it, the child would still report the old place.
        change();
        mat4 want = child->localMatrix();
        // Works out the expected matrix from local values alone, from the child outwards with each
        // ancestor multiplied on the left. It does not depend on the stored world values under
        // test. Column 3 of the result is the translation.
        for (const Transform* t = child->parent(); t; t = t->parent()) want = t->localMatrix() * want;
        EXPECT_TRUE(Near(child->position(), vec3(want[3]))) << name;
    }
    // Destroyed at once, the parent leaves its parent: it stands where its own values put it.
    parent->SetParent(top, false);
    (void)parent->position();
    DestroyImmediate(parent->gameObject());
    // The top object still stands at height 5, so a stale world value would show y as 7 where the
    // parent's own local value is 2.
    EXPECT_TRUE(Near(parent->position(), parent->localPosition())) << "destroyed";
}

}  // namespace
