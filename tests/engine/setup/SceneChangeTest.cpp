// Changing levels with every module holding something: the old level's enemies, colliders,
// navigation mesh, tweens and cameras go; what was kept across loads stays and keeps working;
// the new level bakes its own mesh and is hit where it is.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "tests/engine/setup/ScenarioSupport.h"

using namespace engine;
using namespace scenario;

namespace {

class SceneChangeTest : public ScenarioTest {
protected:
    void WriteAssets() override {
        Asset("scenes/build.json", R"({"scenes": ["Menu", "Level"]})");
        // The floor's box is 1 tall with its centre 0.5 down, so its top is at 10000.1, which is
        // kFloor; layers 15 and 9 are kFloorLayer and kEnemy. The menu's turntable lies near
        // height 0, so a point on one level's mesh cannot be mistaken for the other's.
        Asset("scenes/Level.json", R"({"objects": [
          {"name": "Level Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
          {"name": "Floor", "navStatic": true, "layer": 15, "position": [0, 10000.1, 0],
           "components": [{"type": "BoxCollider", "size": [20, 1, 20], "center": [0, -0.5, 0]}]},
          {"name": "Enemy", "layer": 9, "position": [0, 10000.1, -5],
           "components": [{"type": "NavMeshAgent"}, {"type": "Actor", "label": "enemy"},
                          {"type": "CapsuleCollider", "center": [0, 1, 0]},
                          {"type": "TweenAnimation", "animationType": "ShakeRotation", "duration": 2,
                           "loops": -1, "endValueV3": [0, 30, 0]}]}]})");
        Asset("scenes/Menu.json", R"({"objects": [
          {"name": "Menu Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
          {"name": "Turntable", "navStatic": true, "position": [0, 0, 0],
           "components": [{"type": "BoxCollider", "size": [6, 1, 6], "center": [0, -0.5, 0]}]}]})");
    }

    static bool Walkable(vec3 p) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(p, hit, 0.5f, NavMesh::AllAreas);
    }
};

TEST_F(SceneChangeTest, OldLevelGoesWithEveryModulesPartAndKeptObjectsStay) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level")) << Errors();
    // A Ref, because it is tested again after the level has gone and must then read as empty.
    Ref<GameObject> enemy = GameObject::Find("Enemy");
    ASSERT_TRUE(enemy);
    ASSERT_TRUE(enemy->GetComponent<NavMeshAgent>()->SetDestination({0, kFloor, 5}));
    GameObject* app = GameObject::Create("GameApp");
    DontDestroyOnLoad(app);
    app->transform()->SetPosition({0, kFloor + 3, 0});
    app->AddComponent<SphereCollider>()->SetRadius(0.5f);
    Actor::AddTo(app, "app");
    auto kept = tween::MoveLocal(app->transform(), {4, kFloor + 3, 0}, 2).SetUpdate(true);
    RunFrames(10);
    // The enemy's endlessly looping shake and the app's move, which lasts 2 seconds and must still
    // be running when the menu is up.
    EXPECT_EQ(tween::ActiveCount(), 2);
    EXPECT_TRUE(Walkable({0, kFloor, 0}));

    SceneManager::LoadScene("Menu");
    RunFrames(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
    EXPECT_FALSE(enemy);
    EXPECT_EQ(Count("enemy.OnDestroy"), 1);
    EXPECT_FALSE(Physics::Raycast({0, kFloor + 5, 0}, {0, -1, 0}, 4.5f, 1 << kFloorLayer)) << "old floor gone";
    // The ray runs from z -10 to 10 at height 1, so it covers the whole walk from -5 to 5,
    // wherever the enemy had got to.
    EXPECT_FALSE(Physics::Raycast({0, kFloor + 1, -10}, {0, 0, 1}, 20, 1 << kEnemy)) << "old enemy gone";
    EXPECT_FALSE(Walkable({0, kFloor, 0})) << "the old level's mesh went with it";
    EXPECT_TRUE(Walkable({0, 0, 0})) << "the menu's turntable was baked";
    EXPECT_EQ(Camera::main()->gameObject()->name(), "Menu Camera");
    EXPECT_EQ(tween::ActiveCount(), 1) << "the enemy's tween went with it";
    EXPECT_TRUE(kept.isPlaying());
    // The tween is still moving the object, so its place is read, not assumed. More than 0.1 shows
    // that it left x 0. The ray below starts 10 above the floor and the sphere's top is at 3.5, so
    // it should hit after about 6.5 of its 20 units.
    const float x = app->transform()->position().x;
    EXPECT_GT(x, 0.1f);
    EXPECT_TRUE(Physics::Raycast({x, kFloor + 10, 0}, {0, -1, 0}, 20)) << "the kept object is hit where it is";
    EXPECT_EQ(Count("app.OnDestroy"), 0);
    EXPECT_EQ(CalledAfterDestroy(), std::vector<std::string>{});

    // Back to a fresh copy of the level, in the background.
    auto op = SceneManager::LoadSceneAsync("Level");
    // Gives up after 10 frames, so a load that never finishes fails at the next line and does not
    // hang the test.
    for (int i = 0; i < 10 && !op->isDone(); ++i) RunFrames(1);
    ASSERT_TRUE(op->isDone());
    GameObject* again = GameObject::Find("Enemy");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->GetComponent<NavMeshAgent>()->isOnNavMesh());
    // An exact comparison works because -5 comes straight from the scene file and this enemy was
    // given no destination. The first one had set off towards z 5.
    EXPECT_EQ(again->transform()->position().z, -5.f) << "a fresh copy, not the walked one";
    EXPECT_TRUE(Walkable({0, kFloor, 0}));
    EXPECT_FALSE(Walkable({0, 0, 0}));
    EXPECT_TRUE(Physics::Raycast({0, kFloor + 1, -10}, {0, 0, 1}, 20, 1 << kEnemy));
    EXPECT_EQ(ErrorCount(), 0) << Errors();
}

}  // namespace
