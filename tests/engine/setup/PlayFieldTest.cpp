// A level at the play field's height (10000.1), loaded from a scene file as the game's levels
// are: the floor bakes the navigation mesh, an agent walks around a wall, and the aim ray from the
// camera through the screen centre and an overlap find it there.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "tests/engine/setup/ScenarioSupport.h"

using namespace engine;
using namespace scenario;

namespace {

class PlayFieldTest : public ScenarioTest {
protected:
    void WriteAssets() override {
        Asset("scenes/Yard.json", R"({"objects": [
          {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10001.7, 14],
           "components": [{"type": "Camera", "fieldOfView": 50}]},
          {"name": "Floor", "navStatic": true, "layer": 15, "position": [0, 10000.1, 0],
           "components": [{"type": "BoxCollider", "size": [30, 1, 30], "center": [0, -0.5, 0]}]},
          {"name": "Wall", "navStatic": true, "layer": 11, "position": [0, 10000.1, 0],
           "components": [{"type": "BoxCollider", "size": [12, 3, 1], "center": [0, 1.5, 0]}]},
          {"name": "Target", "layer": 9, "position": [0, 10000.1, -6],
           "components": [{"type": "NavMeshAgent", "speed": 5, "acceleration": 20},
                          {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}]}
        ]})");
    }
};

TEST_F(PlayFieldTest, AgentWalksAroundTheWallAndTheAimRayAndOverlapFindIt) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Yard")) << Errors();
    ASSERT_TRUE(NavMesh::hasData());
    GameObject* target = GameObject::Find("Target");
    auto* agent = target->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(target->transform()->position().y, kFloor, 0.03f);

    const vec3 goal{0, kFloor, 6};
    ASSERT_TRUE(agent->SetDestination(goal));
    bool crossed = false;
    for (int i = 0; i < 8 * 60; ++i) {
        RunFrames(1);
        const vec3 p = target->transform()->position();
        crossed |= std::abs(p.x) < 6.2f && std::abs(p.z) < 0.7f;
    }
    EXPECT_FALSE(crossed) << "walked through the wall";
    const vec3 at = target->transform()->position();
    EXPECT_LT(glm::distance(at, goal), 0.3f);
    EXPECT_NEAR(at.y, kFloor, 0.03f);

    // The aim test: a ray from the main camera through the screen centre, aim mask, 1000 m.
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    const vec3 chest = at + vec3(0, 1.2f, 0);
    cam->transform()->LookAt(chest);
    const vec3 centre(cam->pixelWidth() / 2.f, cam->pixelHeight() / 2.f, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(centre), hit, 1000, kAimMask));
    EXPECT_EQ(hit.gameObject(), target);
    EXPECT_NEAR(hit.point.z, chest.z + 0.4f, 0.02f) << "on the capsule's near side";
    // The reticle's form: towards the point 50 m into the screen centre.
    const vec3 far = cam->ScreenToWorldPoint({centre.x, centre.y, 50});
    ASSERT_TRUE(Physics::Raycast(cam->transform()->position(), far - cam->transform()->position(), hit, 1000,
                                 kAimMask));
    EXPECT_EQ(hit.gameObject(), target);

    // From the far side of the wall the same aim finds the wall first.
    cam->transform()->SetPosition({0, kFloor + 1.6f, -14});
    cam->transform()->LookAt(chest);
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(centre), hit, 1000, kAimMask));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");

    auto overlaps = [&](int mask) {
        const auto found = Physics::OverlapSphere(at + vec3(0, 0.9f, 1.2f), 1, mask);
        return std::any_of(found.begin(), found.end(), [&](Collider* c) { return c->gameObject() == target; });
    };
    EXPECT_TRUE(overlaps(1 << kEnemy));
    EXPECT_FALSE(overlaps(~(1 << kEnemy)));
    EXPECT_EQ(ErrorCount(), 0) << Errors();
}

}  // namespace
