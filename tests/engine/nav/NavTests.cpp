#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NavSupport.h"

using namespace engine;
using testsupport::TriangleSoup;

namespace {

constexpr float kPlayField = 10000.1f;

class NavTest : public testsupport::EngineTest {
protected:
    // A 20 m square floor whose top is at height y, with optional wall boxes standing on it.
    TriangleSoup Floor(float y) {
        TriangleSoup s;
        s.AddBox({-10, y - 1, -10}, {10, y, 10});
        return s;
    }
    void Bake(const TriangleSoup& s) { ASSERT_TRUE(NavMesh::BuildFromTriangles(s.vertices, s.indices)); }

    NavMeshAgent* MakeAgent(vec3 at, const char* name = "Agent") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
};

bool Inside(vec3 p, vec3 lo, vec3 hi, float margin) {
    return p.x > lo.x - margin && p.x < hi.x + margin && p.z > lo.z - margin && p.z < hi.z + margin;
}

// The agent walks around a wall to its goal, never across the wall's footprint, on a level at the
// origin and on one at the play-field height.
TEST_F(NavTest, AgentReachesGoalAroundWallAtAnyHeight) {
    for (float y : {0.f, kPlayField}) {
        SCOPED_TRACE(y);
        TriangleSoup s = Floor(y);
        const vec3 wallLo{-6, y, -0.5f}, wallHi{6, y + 3, 0.5f};
        s.AddBox(wallLo, wallHi);
        Bake(s);
        NavMeshAgent* agent = MakeAgent({0, y, -5});
        ASSERT_TRUE(agent->isOnNavMesh());
        const vec3 goal{0, y, 5};
        ASSERT_TRUE(agent->SetDestination(goal));
        EXPECT_TRUE(agent->pathPending());
        bool crossed = false, turned = false;
        for (int i = 0; i < 60 * 15 && glm::distance(agent->transform()->position(), goal) > 0.1f; ++i) {
            RunFrames(1);
            const vec3 p = agent->transform()->position();
            crossed |= Inside(p, wallLo, wallHi, 0.25f);
            const vec3 v = agent->velocity();
            if (glm::length(v) > 1 && glm::dot(agent->transform()->forward(), glm::normalize(v)) > 0.9f)
                turned = true;
            if (i == 0) {
                EXPECT_FALSE(agent->pathPending());
                EXPECT_TRUE(agent->hasPath());
                // Around the wall end: at least the two legs to x = +-6.5.
                EXPECT_GT(agent->remainingDistance(), 2 * std::hypot(6.5f, 5.f) - 0.5f);
            }
        }
        const vec3 end = agent->transform()->position();
        EXPECT_LT(glm::distance(end, goal), 0.1f);
        EXPECT_NEAR(end.y, y, 0.05f);
        EXPECT_FALSE(crossed);
        EXPECT_TRUE(turned) << "the agent should face where it walks";
        EXPECT_LT(agent->remainingDistance(), 0.1f);
        Destroy(agent->gameObject());
        RunFrames(1);
    }
}

// Moving diagonally into a wall keeps the part of the move along the wall; the vertical part of
// the offset (a gravity term) is ignored and the agent stays on the floor.
TEST_F(NavTest, MoveSlidesAlongWallAndIgnoresVerticalOffset) {
    TriangleSoup s = Floor(kPlayField);
    s.AddBox({-10, kPlayField, 0}, {10, kPlayField + 3, 1});
    Bake(s);
    NavMeshAgent* agent = MakeAgent({-5, kPlayField, -3});
    ASSERT_TRUE(agent->isOnNavMesh());
    float maxZ = -100;
    for (int i = 0; i < 100; ++i) {
        agent->Move({0.05f, -0.2f, 0.05f});
        const vec3 p = agent->transform()->position();
        maxZ = std::max(maxZ, p.z);
        EXPECT_NEAR(p.y, kPlayField, 0.05f);
        RunFrames(1);
    }
    const vec3 p = agent->transform()->position();
    EXPECT_LE(maxZ, -0.4f) << "crossed into the wall";
    EXPECT_GT(maxZ, -0.7f) << "should have reached the wall's eroded edge";
    EXPECT_NEAR(p.x, 0.f, 0.1f) << "the component along the wall is kept";
}

// Move follows the surface height up a ramp and onto a step.
TEST_F(NavTest, MoveSnapsHeightOnRampAndStep) {
    TriangleSoup s;
    s.AddBox({-10, -1, -3}, {0, 0, 3});                       // low floor
    s.AddQuad({0, 0, -3}, {0, 0, 3}, {5, 1, 3}, {5, 1, -3});  // ramp up to 1 m
    s.AddBox({5, 0, -3}, {10, 1, 3});                         // upper floor
    s.AddBox({7, 1, -3}, {10, 1.3f, 3});                      // a 0.3 m step on it
    Bake(s);
    NavMeshAgent* agent = MakeAgent({-3, 0, 0});
    ASSERT_TRUE(agent->isOnNavMesh());
    struct Check {
        float x, y;
    };
    const Check checks[] = {{-1, 0}, {1, 0.2f}, {2.5f, 0.5f}, {4, 0.8f}, {6, 1}, {8.5f, 1.3f}};
    float x = -3;
    for (const Check& c : checks) {
        agent->Move({c.x - x, 0, 0});
        x = c.x;
        const vec3 p = agent->transform()->position();
        EXPECT_NEAR(p.x, c.x, 0.01f);
        EXPECT_NEAR(p.y, c.y, 0.03f) << "at x = " << c.x;
    }
}

// A stopped agent follows a path walker's writes to its transform, kept on the floor, and plans
// from there once it is let go.
TEST_F(NavTest, StoppedAgentFollowsItsTransform) {
    Bake(Floor(kPlayField));
    NavMeshAgent* agent = MakeAgent({-5, kPlayField, 0});
    agent->SetIsStopped(true);
    Transform* t = agent->transform();
    for (int i = 0; i < 60; ++i) {
        t->SetPosition(t->position() + vec3(0.1f, 0, 0));
        RunFrames(1);
    }
    EXPECT_NEAR(t->position().x, 1.f, 0.01f);
    EXPECT_NEAR(agent->nextPosition().x, 1.f, 0.01f);
    // Written a little above the floor: the agent keeps it on the surface.
    t->SetPosition({1, kPlayField + 0.3f, 2});
    RunFrames(1);
    EXPECT_NEAR(t->position().y, kPlayField, 0.05f);
    EXPECT_NEAR(t->position().z, 2.f, 0.01f);
    // Stopped: a destination does not move it.
    agent->SetDestination({1, kPlayField, 8});
    RunFrames(30);
    EXPECT_NEAR(t->position().z, 2.f, 0.01f);
    EXPECT_EQ(agent->velocity(), vec3(0));
    agent->SetIsStopped(false);
    RunSeconds(4);
    EXPECT_LT(glm::distance(t->position(), vec3(1, kPlayField, 8)), 0.1f);
}

// Disabling takes the agent off the mesh; re-enabling (also by re-activating a pooled object)
// places it where its object now is.
TEST_F(NavTest, ReEnablingPlacesAgentAtItsObject) {
    Bake(Floor(0));
    NavMeshAgent* agent = MakeAgent({-5, 0, -5});
    agent->SetDestination({5, 0, -5});
    RunFrames(10);
    const vec3 b{3, 0, 6}, c{-4, 0, 7};

    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    agent->transform()->SetPosition(b);
    RunFrames(5);
    EXPECT_EQ(agent->transform()->position(), b);
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath()) << "a re-enabled agent starts without the old path";
    RunFrames(10);
    EXPECT_LT(glm::distance(agent->transform()->position(), b), 0.01f);

    agent->gameObject()->SetActive(false);
    agent->transform()->SetPosition(c);
    agent->gameObject()->SetActive(true);
    RunFrames(10);
    EXPECT_LT(glm::distance(agent->transform()->position(), c), 0.01f);
    EXPECT_LT(glm::distance(agent->nextPosition(), c), 0.01f);
}

// Chased every frame, a moving destination is followed and, once it rests, reached exactly.
TEST_F(NavTest, ChasingAMovingDestinationEveryFrame) {
    Bake(Floor(kPlayField));
    NavMeshAgent* agent = MakeAgent({-8, kPlayField, -8});
    agent->speed = 5;
    vec3 target{-2, kPlayField, -8};
    bool known = true;
    for (int i = 0; i < 240; ++i) {  // the target walks at 1.5 m/s along z
        target.z += 1.5f / 60;
        agent->SetDestination(target);
        // Game code reads the distance right after setting the destination.
        if (i > 0) known &= std::isfinite(agent->remainingDistance()) && !agent->pathPending();
        RunFrames(1);
    }
    EXPECT_TRUE(known) << "a slightly moved destination keeps the path and its length known";
    for (int i = 0; i < 180; ++i) {
        agent->SetDestination(target);
        RunFrames(1);
    }
    EXPECT_LT(glm::distance(agent->transform()->position(), target), 0.05f);
}

// An agent halts once within its stopping distance, and isStopped halts it at once.
TEST_F(NavTest, StoppingDistanceAndIsStopped) {
    Bake(Floor(0));
    NavMeshAgent* agent = MakeAgent({-8, 0, 0});
    agent->stoppingDistance = 2;
    agent->SetDestination({8, 0, 0});
    RunSeconds(1);
    const float x = agent->transform()->position().x;
    EXPECT_GT(x, -7.f);
    agent->SetIsStopped(true);
    RunFrames(1);
    const float stoppedAt = agent->transform()->position().x;
    RunFrames(30);
    EXPECT_EQ(agent->transform()->position().x, stoppedAt);
    EXPECT_TRUE(agent->hasPath());
    agent->SetIsStopped(false);
    RunSeconds(6);
    EXPECT_NEAR(agent->transform()->position().x, 6.f, 0.25f);
    EXPECT_LE(agent->remainingDistance(), 2.f);
}

TEST_F(NavTest, SamplePositionWithinRadiusAndArea) {
    TriangleSoup s = Floor(kPlayField);
    // A patch marked not walkable next to the floor.
    const int first = static_cast<int>(s.indices.size() / 3);
    s.AddQuad({12, kPlayField, -2}, {12, kPlayField, 2}, {16, kPlayField, 2}, {16, kPlayField, -2});
    std::vector<uint8_t> areas(s.indices.size() / 3, NavMesh::kWalkable);
    for (size_t i = static_cast<size_t>(first); i < areas.size(); ++i) areas[i] = NavMesh::kNotWalkable;
    ASSERT_TRUE(NavMesh::BuildFromTriangles(s.vertices, s.indices, areas));
    const int walkable = 1 << NavMesh::GetAreaFromName("Walkable");
    EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
    EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);
    struct Case {
        vec3 at;
        float radius;
        int mask;
        bool hit;
        vec3 expect;
    };
    const float f = kPlayField;
    const Case cases[] = {
        {{2, f + 1, 3}, 2, walkable, true, {2, f, 3}},          // above the floor
        {{2, f + 1, 3}, 0.5f, walkable, false, {}},             // floor out of reach
        {{2, f + 0.01f, 3}, 0.05f, walkable, true, {2, f, 3}},  // just above the floor, small radius
        {{13, f, 0}, 1, NavMesh::AllAreas, false, {}},          // on the not-walkable patch
        {{12, f, 0}, 3, walkable, true, {9.5f, f, 0}},          // nearest is the eroded floor edge
        {{2, f, 3}, 2, 1 << NavMesh::kNotWalkable, false, {}},  // no polygon of that area
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.z << " r=" << c.radius);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.at, hit, c.radius, c.mask), c.hit);
        EXPECT_EQ(hit.hit, c.hit);
        if (!c.hit) continue;
        EXPECT_NEAR(hit.position.x, c.expect.x, 0.15f);
        EXPECT_NEAR(hit.position.y, c.expect.y, 0.05f);
        EXPECT_NEAR(hit.position.z, c.expect.z, 0.15f);
        EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.at), 1e-3f);
        EXPECT_EQ(hit.mask, walkable);
    }
}

TEST_F(NavTest, CalculatePathAndWarp) {
    TriangleSoup s = Floor(0);
    s.AddBox({-6, 0, -0.5f}, {6, 3, 0.5f});
    Bake(s);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 4u);
    EXPECT_NEAR(path.corners.front().z, -5, 0.01f);
    EXPECT_NEAR(path.corners.back().z, 5, 0.01f);
    for (const vec3& c : path.corners) EXPECT_GE(std::abs(c.x), c.z * c.z < 1 ? 6.f : 0.f);
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {50, 0, 5}, NavMesh::AllAreas, path));

    NavMeshAgent* agent = MakeAgent({0, 0, -5});
    agent->SetDestination({0, 0, 5});
    RunFrames(2);
    EXPECT_TRUE(agent->Warp({4, 0.5f, 6}));
    EXPECT_LT(glm::distance(agent->transform()->position(), vec3(4, 0, 6)), 0.01f);
    EXPECT_FALSE(agent->hasPath());
    RunFrames(10);
    EXPECT_LT(glm::distance(agent->transform()->position(), vec3(4, 0, 6)), 0.01f);
    EXPECT_FALSE(agent->Warp({40, 0, 6}));
}

// The crowd takes a few hundred agents; priorities outside 0..99 are clamped.
TEST_F(NavTest, CrowdHoldsManyAgents) {
    TriangleSoup s;
    s.AddBox({-30, -1, -30}, {30, 0, 30});
    Bake(s);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 300; ++i) {
        agents.push_back(MakeAgent({-25.f + (i % 20) * 2.5f, 0, -25.f + (i / 20) * 2.5f}));
        agents.back()->SetAvoidancePriority(i * i);
    }
    RunFrames(1);
    for (NavMeshAgent* a : agents) {
        EXPECT_TRUE(a->isOnNavMesh());
        a->SetDestination({0, 0, 0});
    }
    EXPECT_EQ(agents[0]->avoidancePriority(), 0);
    EXPECT_EQ(agents[299]->avoidancePriority(), 99);
    agents[1]->SetAvoidancePriority(-5);
    EXPECT_EQ(agents[1]->avoidancePriority(), 0);
    RunSeconds(2);
    int moving = 0;
    for (NavMeshAgent* a : agents) moving += glm::length(a->velocity()) > 0.5f;
    EXPECT_GT(moving, 250);
}

TEST_F(NavTest, BadGeometryIsRejectedWithOneLine) {
    Bake(Floor(0));
    NavMeshAgent* agent = MakeAgent({0, 0, 0});
    ASSERT_TRUE(agent->isOnNavMesh());
    const std::vector<vec3> v{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    EXPECT_FALSE(NavMesh::BuildFromTriangles(v, {0, 1, 7}));
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(LogContains("triangle index 7 out of range"));
    EXPECT_FALSE(NavMesh::hasData());
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    RunFrames(3);
    agent->Move({1, 0, 0});  // off the mesh: logged once, no crash
    agent->Move({1, 0, 0});
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5, NavMesh::AllAreas));
    // A new mesh takes the waiting agent back.
    Bake(Floor(0));
    RunFrames(1);
    EXPECT_TRUE(agent->isOnNavMesh());
}

}  // namespace
