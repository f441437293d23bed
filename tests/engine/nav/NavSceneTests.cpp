// Baking from the level's navigation-static colliders, at scene load, with the bake cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Must stay equal to the 10000.1 written into Yard.json, because the scene text does not read this
// constant. Floats this large are about 0.001 apart, so the height checks below allow 0.03 instead
// of comparing exactly.
constexpr float kY = 10000.1f;

class NavSceneTest : public testsupport::EngineTest {
protected:
    // Writes a one-scene project into the temporary folder and makes that folder the asset root,
    // so the test can load "Yard" by name. The Floor collider is 1 m thick and centred 0.5 m below
    // its object, which puts its top exactly at the object's height; the Wall stands on it from 0
    // to 3 m.
    void Configure(EngineOptions& options) override {
        // An ofstream does not create missing folders, so without this the scene files would
        // silently not be written.
        fs::create_directories(assets_.path() / "scenes");
        std::ofstream(assets_.path() / "scenes" / "build.json") << R"({"scenes": ["Yard"]})";
        // A floor at the play-field height, a wall across it and a chaser with editor-set values.
        std::ofstream(assets_.path() / "scenes" / "Yard.json") << R"({"objects": [
          {"name": "Floor", "navStatic": true, "position": [0, 10000.1, 0],
           "components": [{"type": "BoxCollider", "size": [20, 1, 20], "center": [0, -0.5, 0]}]},
          {"name": "Wall", "navStatic": true, "position": [0, 10000.1, 0],
           "components": [{"type": "BoxCollider", "size": [12, 3, 1], "center": [0, 1.5, 0]}]},
          {"name": "Zombie", "position": [0, 10000.1, -5],
           "components": [{"type": "NavMeshAgent", "speed": 6, "stoppingDistance": 1.5,
                           "avoidancePriority": 7, "baseOffset": 0.25}]}
        ]})";
        options.assetRoot = assets_.path();
    }

    // The object sits at the box's centre, so a floor whose top should be at kY is passed kY minus
    // half its thickness.
    GameObject* Box(const char* name, vec3 center, vec3 size, bool navStatic) {
        GameObject* go = GameObject::Create(name);
        go->SetNavigationStatic(navStatic);
        go->transform()->SetPosition(center);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }

    static int CacheFiles() {
        int n = 0;
        std::error_code ec;
        // With the error_code overload a missing cache folder gives an empty range, so the count
        // is 0 instead of an exception.
        for (const auto& e : fs::directory_iterator(NavMesh::cacheFolder(), ec))
            n += e.path().extension() == ".nav";
        return n;
    }

    testsupport::TempDir assets_;
};

// Loading a scene bakes its navigation-static colliders; the agent's editor values apply; the
// agent walks around the wall at the play-field height.
TEST_F(NavSceneTest, SceneLoadBakesAndAgentUsesEditorValues) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Yard"));
    ASSERT_TRUE(NavMesh::hasData());
    EXPECT_FALSE(NavMesh::loadedFromCache());
    auto* agent = GameObject::Find("Zombie")->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent && agent->isOnNavMesh());
    EXPECT_EQ(agent->speed, 6.f);
    EXPECT_EQ(agent->avoidancePriority(), 7);
    // The scene's baseOffset of 0.25 holds the object that far above the walkable surface.
    EXPECT_NEAR(agent->transform()->position().y, kY + 0.25f, 0.03f);
    agent->SetDestination({0, kY, 5});
    bool crossed = false;
    for (int i = 0; i < 300; ++i) {
        RunFrames(1);
        const vec3 p = agent->transform()->position();
        // The wall's half extents are 6 and 0.5 m; the test widens them by 0.2 m, so cutting a
        // corner closely also counts as crossing.
        crossed |= std::abs(p.x) < 6.2f && std::abs(p.z) < 0.7f;
    }
    EXPECT_FALSE(crossed);
    EXPECT_NEAR(glm::distance(agent->nextPosition(), vec3(0, kY, 5)), 1.5f, 0.3f) << "stops short by 1.5 m";
    EXPECT_EQ(ErrorCount(), 0);
}

// The same geometry loads from the cache; changed geometry bakes afresh and replaces the old
// file; a damaged cache file is baked over without an error.
TEST_F(NavSceneTest, BakeCacheFollowsTheGeometry) {
    Box("Floor", {0, kY - 0.5f, 0}, {30, 1, 30}, true);
    GameObject* wall = Box("Wall", {0, kY + 1.5f, 0}, {12, 3, 1}, true);
    Box("Crate", {0, kY + 0.5f, 8}, {2, 1, 2}, false);  // not navigation-static: no obstacle
    // Marked navigation-static like the floor, so its trigger flag is what has to keep it out of
    // the bake.
    GameObject* trigger = Box("Zone", {0, kY + 0.5f, -8}, {2, 1, 2}, true);
    trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);

    ASSERT_TRUE(NavMesh::Bake());
    EXPECT_FALSE(NavMesh::loadedFromCache());
    EXPECT_EQ(CacheFiles(), 1);
    // The wall's faces are 0.5 m from the origin, so a 0.4 m search finds no floor while the wall
    // stands there.
    auto blocked = [] {
        NavMeshHit hit;
        return !NavMesh::SamplePosition({0, kY, 0}, hit, 0.4f, NavMesh::AllAreas);
    };
    // The height check matters as well as the hit: a surface on top of a 1 m box would not pass
    // for the floor.
    auto floorAt = [](vec3 p) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(p, hit, 0.3f, NavMesh::AllAreas) &&
               std::abs(hit.position.y - kY) < 0.03f;
    };
    EXPECT_TRUE(blocked());
    EXPECT_TRUE(floorAt({0, kY, 8})) << "a crate that is not navigation-static is walked through";
    EXPECT_TRUE(floorAt({0, kY, -8})) << "trigger volumes are not level geometry";

    ASSERT_TRUE(NavMesh::Bake());
    EXPECT_TRUE(NavMesh::loadedFromCache());
    EXPECT_TRUE(blocked());

    // The wall now covers z from 3.5 to 4.5, which frees the origin, so blocked() tells the old
    // bake from the new one.
    wall->transform()->SetPosition({0, kY + 1.5f, 4});
    ASSERT_TRUE(NavMesh::Bake());
    EXPECT_FALSE(NavMesh::loadedFromCache()) << "moved geometry must not reuse the old bake";
    EXPECT_FALSE(blocked());
    EXPECT_EQ(CacheFiles(), 1);

    // The geometry stays as it was in the previous bake, so the fresh bake expected next can only
    // be due to the damaged file.
    for (const auto& e : fs::directory_iterator(NavMesh::cacheFolder()))
        std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << "RMNAVMSH garbage";
    ASSERT_TRUE(NavMesh::Bake());
    EXPECT_FALSE(NavMesh::loadedFromCache());
    EXPECT_FALSE(blocked());
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
