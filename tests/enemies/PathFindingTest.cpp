// The waypoint path finders on the maze scene: the start is the nearest waypoint the enemy can
// see, the path runs start to goal through the links (dead ends left out), an unreachable goal
// gives no path, and the tank finder keeps away from its narrow door.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/GameApp.h"
#include "core/PhysicsLayer.h"
#include "enemies/PathFinding.h"
#include "enemies/WayPointScript.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/GameTest.h"

namespace pathfinding {
namespace {

using namespace Rotmarch;
using engine::vec3;

class PathFindingTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameApp::GetInstance().StartUp();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("WayPointMaze"));
        RunFrames(1);
        player = GameApp::GetInstance().GetGameScene()->GetPlayer();
        ASSERT_NE(player, nullptr);
    }

    static WayPointScript* Point(const std::string& name) {
        engine::GameObject* o = engine::GameObject::Find("WayPoints/" + name);
        return o ? o->GetComponent<WayPointScript>() : nullptr;
    }
    static vec3 At(const std::string& name) { return Point(name)->transform()->position(); }

    static std::vector<std::string> Names(WayPointPath p) {
        std::vector<std::string> out;
        for (; !p.empty(); p.pop()) out.push_back(p.top() ? p.top()->gameObject()->name() : "?");
        return out;
    }

    Player* player = nullptr;
};

using V = std::vector<std::string>;

TEST_F(PathFindingTest, FindsTheWayThroughTheMazeOrNoneToAClosedRoom) {
    struct Case {
        const char* from;
        const char* goal;
        V path;
    } cases[] = {
        {"WayPoint1",
         "WayPoint8",
         {"WayPoint1", "WayPoint2", "WayPoint3", "WayPoint5", "WayPoint6", "WayPoint7", "WayPoint8"}},
        {"WayPoint11", "WayPoint4", {"WayPoint11", "WayPoint9", "WayPoint5", "WayPoint3", "WayPoint4"}},
        {"WayPoint3", "WayPoint3", {"WayPoint3"}},
        {"WayPoint1", "WayPoint12", {}},  // nothing links into the closed room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.goal);
        GraphPathFinding finder;
        player->NearestWayPoint = Point(c.goal);
        WayPointPath* path = finder.FindPath(At(c.from) + vec3(0.3f, 0.f, 0.3f), vec3(0.f));
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(Names(*path), c.path);
        EXPECT_EQ(finder.HavePath(), !c.path.empty());
        if (!c.path.empty()) {
            EXPECT_EQ(finder.GetNextWayPoint(vec3(0.f), vec3(0.f)), Point(c.from)->transform());
            finder.PopNode();
            if (c.path.size() > 1) {
                EXPECT_EQ(finder.GetNextWayPoint(vec3(0.f), vec3(0.f))->gameObject()->name(), c.path[1]);
            }
        } else {
            EXPECT_EQ(finder.GetNextWayPoint(At(c.from), vec3(0.f)), nullptr);
        }
    }
}

TEST_F(PathFindingTest, StartIsTheNearestWaypointInSightAndAMissingGoalIsLogged) {
    // WayPoint2 is 2 m away behind a wall; WayPoint1 is the nearest one in sight.
    const vec3 enemy = At("WayPoint2") + vec3(2.f, -0.5f, 0.f);
    engine::GameObject* wall = engine::GameObject::Create("TestWall");
    wall->SetLayer(PhysicsLayer::WALL);
    wall->transform()->SetPosition(At("WayPoint2") + vec3(1.f, 0.f, 0.f));
    wall->AddComponent<engine::BoxCollider>()->SetSize(vec3(0.2f, 3.f, 2.f));
    GraphPathFinding finder;
    player->NearestWayPoint = Point("WayPoint4");
    WayPointPath* path = finder.FindPath(enemy, vec3(0.f));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(Names(*path), (V{"WayPoint1", "WayPoint2", "WayPoint3", "WayPoint4"}));

    player->NearestWayPoint = nullptr;
    GraphPathFinding none;
    EXPECT_EQ(none.FindPath(enemy, vec3(0.f)), nullptr);
    EXPECT_TRUE(LogContains("to null"));
}

TEST_F(PathFindingTest, TankFinderAvoidsTheNarrowDoor) {
    TankGraphPathFinding tank;
    player->NearestWayPoint = Point("WayPoint7");  // the door itself: it goes to WayPoint6 instead
    WayPointPath* path = tank.FindPath(At("WayPoint1") + vec3(0.3f, 0.f, 0.3f), vec3(0.f));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(Names(*path), (V{"WayPoint1", "WayPoint2", "WayPoint3", "WayPoint5", "WayPoint6"}));
    EXPECT_TRUE(LogContains("To small house"));
    // Beyond the door the path is cut before it.
    const WayPointPath cut = tank.SearchPath(Point("WayPoint1"), Point("WayPoint8"));
    EXPECT_EQ(Names(cut), (V{"WayPoint8"}));

    FastPathFinding fast;
    EXPECT_EQ(fast.FindPath(vec3(0.f), vec3(0.f)), nullptr);
    EXPECT_FALSE(fast.HavePath());
}

// A graph wider than the open stack holds stops the search with the log line.
TEST_F(PathFindingTest, AnOverfullOpenStackStopsTheSearch) {
    auto make = [](const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<WayPointScript>();
    };
    WayPointScript* hub = make("Hub");
    WayPointScript* goal = make("Goal");
    for (int i = 0; i < 120; ++i) hub->nodes.push_back(make("Spoke" + std::to_string(i)));
    hub->nodes.back()->nodes.push_back(goal);
    GraphPathFinding finder;
    const WayPointPath p = finder.SearchPath(hub, goal);
    EXPECT_TRUE(LogContains("Memeroy Explode! To many nodes in open stack.."));
    EXPECT_TRUE(p.empty());  // the goal was never reached
}

}  // namespace
}  // namespace pathfinding
