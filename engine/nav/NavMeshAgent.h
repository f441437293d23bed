#pragma once
// An agent that moves its object over the navigation mesh, steered by the scene's crowd.
//
// Enabling places the agent where its object stands (nearest mesh point); disabling takes it out of
// the crowd. Each frame, after animation, the agent writes its position (plus baseOffset) and, when
// moving, a rotation toward its velocity to the transform. A transform moved by someone else (a path
// walker, a pool re-placing the object) moves the agent with it.
//
// avoidancePriority 0..99: lower numbers matter more. It sets the crowd's separation weight
// (4 * priority / 99): priority 0 never steps aside for neighbours, 99 gives way the most.
// A stopped agent (isStopped, or within stoppingDistance of its destination) stays in the crowd as
// an obstacle that others steer around (crowding neighbours may still nudge it).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavWorld;

class NavMeshAgent : public Component {
    ENGINE_COMPONENT(NavMeshAgent)
public:
    static void Describe(Describer& d);
    ~NavMeshAgent() override;

    // Editor-set values (read by the crowd every frame, so changes take effect at once).
    float speed = 3.5f;
    float angularSpeed = 120.f;  // degrees per second
    float acceleration = 8.f;
    float stoppingDistance = 0.f;
    float radius = 0.5f;
    float height = 2.f;
    float baseOffset = 0.f;
    bool updatePosition = true;
    bool updateRotation = true;

    int avoidancePriority() const { return avoidancePriority_; }
    void SetAvoidancePriority(int p);  // clamped to 0..99

    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool on);

    // Heads for the nearest mesh point of target; false when the agent is not on the mesh. Cheap to
    // call every frame: a target that moved a little slides the end of the current path instead of
    // planning a new one (the crowd still plans afresh about once a second).
    bool SetDestination(vec3 target);
    vec3 destination() const { return destination_; }

    // Distance left along the current path: 0 without a destination, infinity until a first path
    // to it exists.
    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    bool isOnNavMesh() const;
    vec3 velocity() const;
    vec3 nextPosition() const;

    // Teleports to the nearest mesh point of position; false when none is near. Clears the path.
    bool Warp(vec3 position);
    // A relative move over the mesh surface: slides along walls, keeps to the surface height.
    // The vertical part of offset is ignored.
    void Move(vec3 offset);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;
    int avoidancePriority_ = 50;
    bool isStopped_ = false;
    vec3 destination_{0};

    // Crowd bookkeeping (owned by NavWorld).
    int slot_ = -1;  // crowd agent index, -1 when not on the mesh
    bool registered_ = false;
    bool wantsDestination_ = false;
    bool requestDirty_ = false;  // destination_ not yet handed to the crowd
    float requestAge_ = 0;       // seconds since the crowd's target last matched destination_
    bool halted_ = false;        // speed forced to zero (stopped, or within stopping distance)
    vec3 requested_{0};          // target last handed to the crowd (world)
    vec3 lastWritten_{0};        // transform position last written by the agent
    bool warnedOffMesh_ = false;
    static constexpr unsigned long kNoStep = ~0ul;
    mutable unsigned long distStep_ = kNoStep;  // crowd step of distCache_
    mutable float distCache_ = 0;
};

}  // namespace engine
