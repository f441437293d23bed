#pragma once
// Finders of a way to the player over the waypoint graph. The path is a stack of waypoint
// transforms with the next waypoint on top; the goal is the player's nearest waypoint.
#include <memory>
#include <optional>
#include <stack>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace Rotmarch {

class WayPointScript;

using WayPointPath = std::stack<engine::Ref<engine::Transform>, std::vector<engine::Ref<engine::Transform>>>;

class IPathFinding {
public:
    virtual ~IPathFinding() = default;
    virtual WayPointPath* FindPath(engine::vec3 enemyPos, engine::vec3 playerPos) = 0;
    virtual engine::Transform* GetNextWayPoint(engine::vec3 enemyPos, engine::vec3 playerPos) = 0;
    virtual void ClearPath() = 0;
    virtual bool HavePath() const = 0;
    virtual void PopNode() = 0;
};

class GraphPathFinding : public IPathFinding {
public:
    // Waiting waypoints beyond this stop the search.
    static constexpr size_t kMaxOpen = 100;

    WayPointPath* FindPath(engine::vec3 enemyPos, engine::vec3 playerPos) override;
    engine::Transform* GetNextWayPoint(engine::vec3 enemyPos, engine::vec3 playerPos) override;
    void ClearPath() override;
    bool HavePath() const override;
    void PopNode() override;

    // The depth-first search from start to goal over the links. An unreachable goal gives an
    // empty path.
    WayPointPath SearchPath(WayPointScript* start, WayPointScript* goal);

    engine::Ref<WayPointScript> currentWayPoint;  // not used

protected:
    // The layers that hide a waypoint from the enemy.
    virtual int SightMask() const;
    // The tank finder's detour and cut; the general finder has none.
    virtual WayPointScript* AdjustGoal(WayPointScript* goal) { return goal; }
    virtual bool CutBefore(const WayPointScript* next) const {
        (void)next;
        return false;
    }

    std::vector<WayPointScript*> openStack;
    std::vector<WayPointScript*> closeStack;
    std::optional<WayPointPath> path;
};

// For a large enemy that must not pass the narrow spot "WayPoint7": it aims at "WayPoint6" instead,
// cuts a path before "WayPoint7", and sees through transparent walls.
class TankGraphPathFinding : public GraphPathFinding {
protected:
    int SightMask() const override;
    WayPointScript* AdjustGoal(WayPointScript* goal) override;
    bool CutBefore(const WayPointScript* next) const override;
};

// The finder that finds nothing.
class FastPathFinding : public IPathFinding {
public:
    WayPointPath* FindPath(engine::vec3, engine::vec3) override { return nullptr; }
    engine::Transform* GetNextWayPoint(engine::vec3, engine::vec3) override { return nullptr; }
    void ClearPath() override {}
    bool HavePath() const override { return false; }
    void PopNode() override {}
};

}  // namespace Rotmarch
