/*
 * Lets game code steer one agent of NavWorld's crowd and read its state. The component holds the
 * wishes and bookkeeping; the simulated agent is the dtCrowdAgent found through CrowdAgent, which
 * is null while off the mesh. OnEnable registers with NavWorld and OnDisable or the destructor
 * unregisters. In between, SetDestination records a target and marks it dirty for NavWorld to hand
 * to the crowd.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Str.h"
#include "engine/nav/detail/NavWorld.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshAgent)

void NavMeshAgent::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("speed", &NavMeshAgent::speed);
    d.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    d.Field("acceleration", &NavMeshAgent::acceleration);
    d.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    d.Field("radius", &NavMeshAgent::radius);
    d.Field("height", &NavMeshAgent::height);
    d.Field("baseOffset", &NavMeshAgent::baseOffset);
    d.Field("updatePosition", &NavMeshAgent::updatePosition);
    d.Field("updateRotation", &NavMeshAgent::updateRotation);
    // Binds the member directly, past the clamping setter, which is why OnEnable clamps it again.
    d.Field("avoidancePriority", &NavMeshAgent::avoidancePriority_);
}

// Covers an agent destroyed while still registered, so NavWorld is told before the object goes
// away.
NavMeshAgent::~NavMeshAgent() {
    if (registered_)
        if (NavWorld* w = NavWorld::instance()) w->Unregister(this);
}

void NavMeshAgent::OnEnable() {
    avoidancePriority_ = std::clamp(avoidancePriority_, 0, 99);
    if (NavWorld* w = NavWorld::instance()) w->Register(this);
}

// isStopped_ and destination_ are kept. With wantsDestination_ cleared, the next SetDestination
// raises a request even for the same target.
void NavMeshAgent::OnDisable() {
    if (NavWorld* w = NavWorld::instance()) w->Unregister(this);
    // A disabled agent forgets its path, as a fresh one would.
    wantsDestination_ = false;
    requestDirty_ = false;
    halted_ = false;
}

void NavMeshAgent::SetAvoidancePriority(int p) {
    avoidancePriority_ = std::clamp(p, 0, 99);
}

void NavMeshAgent::SetIsStopped(bool on) {
    isStopped_ = on;
}

// Repeating the target already handed over raises no new request. A different one, or the first
// since enabling, also drops the cached distance, which belonged to the old target.
bool NavMeshAgent::SetDestination(vec3 target) {
    if (!isOnNavMesh()) return false;
    destination_ = target;
    if (!wantsDestination_ || target != requested_) {
        requestDirty_ = true;
        distStep_ = kNoStep;
    }
    wantsDestination_ = true;
    return true;
}

// Measures the path once per crowd step and returns the cached value for further calls, until
// SetDestination resets distStep_.
float NavMeshAgent::remainingDistance() const {
    NavWorld* w = NavWorld::instance();
    if (!w) return 0;
    const unsigned long step = w->step();
    if (distStep_ != step) {
        distCache_ = w->PathLength(this);
        distStep_ = step;
    }
    return distCache_;
}

bool NavMeshAgent::pathPending() const {
    NavWorld* w = NavWorld::instance();
    const dtCrowdAgent* ag = w ? w->CrowdAgent(this) : nullptr;
    if (!ag || !wantsDestination_) return false;
    // A changed target over a valid path is not pending, since the agent still has that path to
    // follow.
    if (requestDirty_ && ag->targetState != DT_CROWDAGENT_TARGET_VALID) return true;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::hasPath() const {
    NavWorld* w = NavWorld::instance();
    const dtCrowdAgent* ag = w ? w->CrowdAgent(this) : nullptr;
    if (!ag || !wantsDestination_) return false;
    // During a replan the agent keeps its old path, so hasPath and pathPending can both be true.
    return ag->targetState == DT_CROWDAGENT_TARGET_VALID || (ag->targetReplan && pathPending());
}

bool NavMeshAgent::isOnNavMesh() const {
    NavWorld* w = NavWorld::instance();
    return w && w->CrowdAgent(this) != nullptr;
}

vec3 NavMeshAgent::velocity() const {
    NavWorld* w = NavWorld::instance();
    const dtCrowdAgent* ag = w ? w->CrowdAgent(this) : nullptr;
    // Needs no ToWorld: mesh space is only shifted from world space, so directions are the same.
    return ag ? vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : vec3(0);
}

vec3 NavMeshAgent::nextPosition() const {
    NavWorld* w = NavWorld::instance();
    const dtCrowdAgent* ag = w ? w->CrowdAgent(this) : nullptr;
    // Off the mesh, this takes the point baseOffset below the transform: height 3 with an offset
    // of 0.5 gives 2.5.
    return ag ? w->ToWorld(ag->npos) : transform()->position() - vec3(0, baseOffset, 0);
}

bool NavMeshAgent::Warp(vec3 position) {
    NavWorld* w = NavWorld::instance();
    if (!registered_ || !w) return false;
    return w->Warp(this, position);
}

void NavMeshAgent::Move(vec3 offset) {
    NavWorld* w = NavWorld::instance();
    if (w && w->Move(this, offset)) return;
    // The flag keeps a Move called each frame from flooding the log.
    if (!warnedOffMesh_) {
        warnedOffMesh_ = true;
        Debug::LogWarning(Str("NavMeshAgent on '", gameObject()->Path(),
                              "': Move needs an active agent placed on the navigation mesh"));
    }
}

}  // namespace engine
