// A pooled enemy as the game uses it: a template with a navigation agent, colliders on the root
// and on a bone, and an animator on the model child; instantiated, parked inactive, moved and
// shown again elsewhere; its layer changed when it dies.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "tests/engine/setup/ScenarioSupport.h"

using namespace engine;
using namespace scenario;

namespace {

// Takes one enemy through a pooled life: walking, parked inactive, shown again elsewhere, then
// moved to the dead-body layer. HitHeight is the main probe: the height at which a downward ray
// meets the enemy shows its place, pose and layer at once. Many checks run right after a change
// with no frame between, so physics, navigation and animation must take the change up immediately.
// A second copy of the template stays idle as a control.
class PoolTest : public ScenarioTest {
protected:
    void WriteAssets() override {
        // Walking dips the skeleton by 0.5 m, so a stale pose shows in where the head is hit.
        Asset("animators/Zombie.json", R"({
          "parameters": [{"name": "WalkID", "type": "int"}, {"name": "OnDie", "type": "trigger"}],
          "clips": {"Idle01": {"length": 1, "loop": true},
                    "Walk01": {"length": 1, "loop": true,
                               "tracks": [{"path": "Bip001", "position": [[0, 0, -0.5, 0]]}]},
                    "Die01": {"length": 1}},
          "layers": [{"default": "Idle", "states": [
            {"name": "Idle", "clip": "Idle01",
             "transitions": [{"to": "Walk", "conditions": [{"parameter": "WalkID", "mode": "equals", "value": 1}]}]},
            {"name": "Walk", "clip": "Walk01"},
            {"name": "Die", "clip": "Die01"}],
           "anyState": [{"to": "Die", "conditions": [{"parameter": "OnDie"}]}]}]})");
        // The head's top is at 2.2 + 0.2 = 2.4, above the body capsule's top at 1.8, so a ray from
        // above meets the head first, even when the walk clip lowers it. HiddenHead stands 1 to
        // the side, outside the capsule's 0.4 radius, so a ray there hits only if it was wrongly
        // switched on.
        Asset("templates/Zombie.json", R"({"name": "Zombie", "layer": 9,
          "components": [{"type": "NavMeshAgent", "speed": 3, "acceleration": 50},
                         {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}],
          "children": [{"name": "Model",
            "components": [{"type": "Animator", "controller": "Zombie"}, {"type": "Actor", "label": "model"}],
            "children": [{"name": "Bip001", "children": [
              {"name": "Head", "layer": 9, "position": [0, 2.2, 0],
               "components": [{"type": "SphereCollider", "radius": 0.2}]},
              {"name": "HiddenHead", "layer": 9, "active": false, "position": [1, 2.2, 0],
               "components": [{"type": "SphereCollider", "radius": 0.2}]}]}]}]})");
    }

    void SetUp() override {
        ScenarioTest::SetUp();
        // The floor's top lies at kFloor. It is baked before the template is instantiated, so each
        // copy's agent finds a mesh under it.
        Box("Floor", {0, kFloor - 0.5f, 0}, {40, 1, 40}, kFloorLayer, true);
        ASSERT_TRUE(NavMesh::Bake());
    }

    // The height a ray straight down at (x, z) first meets layer-mask colliders, or -1.
    static float HitHeight(vec3 at, int mask) {
        RaycastHit hit;
        // Only x and z of the point are used, so callers may pass any y. Heights are relative to
        // kFloor, which makes the -1 of a miss distinct from a hit on a standing enemy; the tests
        // check for it with "less than 0".
        if (!Physics::Raycast({at.x, kFloor + 50, at.z}, {0, -1, 0}, hit, 100, mask)) return -1;
        return hit.point.y - kFloor;
    }
};

TEST_F(PoolTest, ReusedEnemyComesBackFreshWhereItIsPlacedAndItsLayerChangeIsSeenAtOnce) {
    Template zombieTemplate = Resources::LoadTemplate("Zombie");
    ASSERT_TRUE(zombieTemplate) << Errors();
    const vec3 a{-5, kFloor, 0}, b{6, kFloor, -6};
    GameObject* zombie = Instantiate(zombieTemplate, a, quat(1, 0, 0, 0));
    GameObject* other = Instantiate(zombieTemplate, {0, kFloor, 10}, quat(1, 0, 0, 0));
    auto* agent = zombie->GetComponent<NavMeshAgent>();
    auto* animator = zombie->GetComponentInChildren<Animator>();
    ASSERT_TRUE(agent && animator);
    ASSERT_TRUE(agent->isOnNavMesh());

    // Meets the "equals 1" condition from Idle to Walk. Only this copy is set, so the other one
    // must stay in Idle.
    animator->SetInteger("WalkID", 1);
    ASSERT_TRUE(agent->SetDestination({-5, kFloor, 8}));
    // Half a second at speed 3 gives at most 1.5 of travel, hence the bound of 1 below.
    RunFrames(30);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_TRUE(other->GetComponentInChildren<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Idle"))
        << "copies of one template have their own animators";
    // Kept as a value, because the old place is probed again after the enemy has moved away.
    const vec3 walked = zombie->transform()->position();
    EXPECT_GT(walked.z, 1.f);
    // 2.2 - 0.5 + 0.2 = 1.9 for the walking head; the idle copy below keeps the undipped 2.4.
    EXPECT_NEAR(HitHeight(walked, 1 << kEnemy), 1.9f, 0.01f) << "walking head, dipped by the clip";
    EXPECT_NEAR(HitHeight({0, 0, 10}, 1 << kEnemy), 2.4f, 0.01f);

    // Back to the pool: parked inactive, then placed elsewhere and shown again.
    zombie->SetActive(false);
    EXPECT_LT(HitHeight(walked, 1 << kEnemy), 0) << "an inactive enemy is not hit";
    // Moved while still inactive, so the agent has to pick up the new position when it is
    // activated instead of resuming at the old one.
    zombie->transform()->SetPosition(b);
    zombie->SetActive(true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "default state on re-activation";
    EXPECT_EQ(animator->GetInteger("WalkID"), 0) << "default parameters on re-activation";
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(glm::distance(agent->nextPosition(), b), 0.05f) << "the agent starts where the object now is";
    EXPECT_LT(HitHeight(walked, 1 << kEnemy), 0) << "nothing left where it was";
    // A pose left over from walking would give 1.9 here. No frame has run since SetActive, so the
    // bones must be reset by the activation itself.
    EXPECT_NEAR(HitHeight(b, 1 << kEnemy), 2.4f, 0.01f) << "hit at the new place, rest pose, same frame";
    EXPECT_LT(HitHeight(b + vec3(1, 0, 0), 1 << kEnemy), 0) << "a hidden head stays hidden";
    EXPECT_FALSE(zombie->transform()->Find("Model/Bip001/HiddenHead")->gameObject()->activeSelf());

    // The earlier destination was (-5, 8) in x and z, far from b, so an agent still following it
    // would leave the 0.1 tolerance within these frames.
    RunFrames(30);
    EXPECT_LT(glm::distance(zombie->transform()->position(), b), 0.1f)
        << "the old destination does not carry over into the next life";
    EXPECT_NEAR(HitHeight(b, 1 << kEnemy), 2.4f, 0.01f);
    ASSERT_TRUE(agent->SetDestination(b + vec3(0, 0, 5)));
    // One second at speed 3 covers up to 3 of the 5 units, so passing 2 proves it walks again
    // without having to arrive.
    RunFrames(60);
    EXPECT_GT(zombie->transform()->position().z, b.z + 2);

    // Death: the game moves the enemy and its head to the dead-body layer.
    const vec3 now = zombie->transform()->position();
    // Root and head each have a collider, and both must change: a head left on the enemy layer
    // would still stop the ray from above.
    zombie->SetLayer(kDeadBody);
    zombie->transform()->Find("Model/Bip001/Head")->gameObject()->SetLayer(kDeadBody);
    EXPECT_LT(HitHeight(now, 1 << kEnemy), 0) << "the aim ray no longer sees a dead enemy";
    EXPECT_NEAR(HitHeight(now, 1 << kDeadBody), 2.4f, 0.01f);
    RaycastHit hit;
    // At height 1 the sideways ray passes under the head, whose lowest point is 2.0, so it tests
    // the root's capsule on its new layer.
    ASSERT_TRUE(Physics::Raycast({now.x - 10, kFloor + 1, now.z}, {1, 0, 0}, hit, 20, 1 << kDeadBody));
    EXPECT_EQ(hit.gameObject(), zombie);

    EXPECT_EQ(Count("model.Awake"), 2) << "one Awake per copy, none on re-activation";
    // Two from instantiating the copies and one from showing the pooled enemy again.
    EXPECT_EQ(Count("model.OnEnable"), 3);
    EXPECT_EQ(Count("model.OnDisable"), 1);
    EXPECT_EQ(Count("model.Start"), 2);
    EXPECT_EQ(ErrorCount(), 0) << Errors();
}

}  // namespace
