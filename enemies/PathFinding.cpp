/*
 * Builds a stack of waypoints that leads an enemy toward the player. GetNextWayPoint calls
 * FindPath when no path is left; FindPath picks a visible start and the player's nearest waypoint,
 * and SearchPath joins them through parent links. PopNode then uncovers the following waypoint, so
 * a path is kept until it is used up, cleared or replaced. The parent links live in the waypoints,
 * which all finders share, so they must be reset before a search.
 */
#include "enemies/PathFinding.h"

#include <algorithm>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/GameApp.h"
#include "core/PhysicsLayer.h"
#include "core/TagName.h"
#include "enemies/WayPointScript.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace Rotmarch {

namespace {
bool Contains(const std::vector<WayPointScript*>& v, const WayPointScript* w) {
    return std::find(v.begin(), v.end(), w) != v.end();
}
}  // namespace

int GraphPathFinding::SightMask() const {
    return PhysicsLayer::WAYPOINT_SIGHT_MASK;  // walls, floor, transparent walls
}

WayPointPath* GraphPathFinding::FindPath(engine::vec3 enemyPos, engine::vec3 playerPos) {
    (void)playerPos;
    std::vector<WayPointScript*> points;
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag(TagName::WAYPOINT))
        if (auto* w = o->GetComponent<WayPointScript>()) {
            // A parent left by an earlier search would make an unreached goal look reached.
            w->parent = nullptr;
            points.push_back(w);
        }
    WayPointScript* start = nullptr;
    float best = 99999.f;
    const engine::vec3 eye = enemyPos + engine::vec3(0.f, 0.5f, 0.f);
    for (WayPointScript* w : points) {
        const engine::vec3 to = w->transform()->position() - eye;
        const float d = glm::length(w->transform()->position() - enemyPos);
        // The distance test comes first, so a ray is cast just for a waypoint nearer than the best
        // visible one so far.
        if (!(d < best)) continue;
        engine::RaycastHit hit;
        // A zero vector cannot be normalized, so a waypoint exactly at the eye counts as visible.
        if (glm::length(to) > 0.f && engine::Physics::Raycast(eye, glm::normalize(to), d, SightMask(), hit))
            continue;
        best = d;
        start = w;
    }
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    Player* player = scene ? scene->GetPlayer() : nullptr;
    WayPointScript* goal = player ? player->NearestWayPoint.get() : nullptr;
    if (!goal) engine::Debug::Log("to null");
    // Without a visible start or a goal, the path held before stays and is what the caller gets.
    if (start && goal) path = SearchPath(start, goal);
    return path ? &*path : nullptr;
}

WayPointPath GraphPathFinding::SearchPath(WayPointScript* start, WayPointScript* goal) {
    WayPointPath result;
    if (!start || !goal) return result;
    goal = AdjustGoal(goal);
    if (!goal) return result;
    if (start == goal) {
        result.push(goal->transform());
        return result;
    }
    openStack.clear();
    closeStack.clear();
    openStack.push_back(start);
    while (!openStack.empty()) {
        if (openStack.size() > kMaxOpen) {
            engine::Debug::LogError("Memeroy Explode! To many nodes in open stack..");
            break;
        }
        // Taking from the back goes deep first, so the route found need not be the shortest.
        WayPointScript* n = openStack.back();
        openStack.pop_back();
        closeStack.push_back(n);
        for (const auto& ref : n->nodes) {
            WayPointScript* next = ref.get();
            if (!next) continue;
            if (next == goal) {
                // This break leaves just the link loop. The search runs on, and a later waypoint
                // that links to the goal replaces this parent.
                goal->parent = n;
                break;
            }
            if (!Contains(openStack, next) && !Contains(closeStack, next)) {
                next->parent = n;
                openStack.push_back(next);
            }
        }
    }
    // A parent chain cannot be longer than the waypoints the search has seen unless it loops.
    const size_t limit = openStack.size() + closeStack.size() + 1;
    openStack.clear();
    closeStack.clear();
    // A goal the links never reached has no way to it: no path, rather than a lone goal that would
    // send the enemy straight through the walls.
    if (!goal->parent) return result;
    // Pushing runs from the goal back to the start, so the start ends on top: for A to B to C the
    // pushes are C, B, A.
    result.push(goal->transform());
    WayPointScript* cur = goal;
    while (cur->parent) {
        WayPointScript* next = cur->parent.get();
        if (CutBefore(next)) {
            cur->parent = nullptr;
            return result;
        }
        if (result.size() > limit) {
            engine::Debug::LogError("Memeroy Explode! Parent Forever..");
            return result;
        }
        result.push(next->transform());
        cur = next;
    }
    return result;
}

// The top is read but not removed, so repeated calls give the same waypoint until PopNode is
// called.
engine::Transform* GraphPathFinding::GetNextWayPoint(engine::vec3 enemyPos, engine::vec3 playerPos) {
    if (!path || path->empty()) FindPath(enemyPos, playerPos);
    if (!path || path->empty()) return nullptr;
    return path->top().get();
}

void GraphPathFinding::ClearPath() {
    if (path) *path = WayPointPath{};
}

bool GraphPathFinding::HavePath() const {
    return path && !path->empty();
}

void GraphPathFinding::PopNode() {
    if (path && !path->empty()) path->pop();
}

int TankGraphPathFinding::SightMask() const {
    return PhysicsLayer::WALL_FLOOR_MASK;
}

// A null result makes SearchPath return an empty path.
WayPointScript* TankGraphPathFinding::AdjustGoal(WayPointScript* goal) {
    if (goal->gameObject()->name() != "WayPoint7") return goal;
    engine::Debug::Log("To small house");
    engine::GameObject* six = engine::GameObject::Find("WayPoint6");
    WayPointScript* w = six ? six->GetComponent<WayPointScript>() : nullptr;
    if (!w) engine::Debug::LogError("TankGraphPathFinding: the scene has no waypoint \"WayPoint6\"; no path");
    return w;
}

// Stops the walk back from the goal: for 5, 7, 8, 6 the pushes are 6 and 8, and 8 is on top.
bool TankGraphPathFinding::CutBefore(const WayPointScript* next) const {
    return next && next->gameObject()->name() == "WayPoint7";
}

}  // namespace Rotmarch
