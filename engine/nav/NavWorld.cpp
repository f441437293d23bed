/*
 * Keeps a Detour mesh, a query object and a crowd in step with the agents' transforms. SetMesh
 * installs a baked mesh and builds a crowd on it; a registered agent holds a slot in that crowd,
 * or -1 while it is not placed. Update first retries unplaced agents, takes in moves made from
 * outside, passes on destinations and refreshes parameters, then steps the crowd and writes the
 * results back to the transforms. Detour works relative to origin_, so points pass through ToLocal
 * and ToWorld. Slots mean nothing outside the crowd that gave them, so replacing the crowd resets
 * them all.
 */
#include "engine/nav/detail/NavWorld.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Str.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {
namespace {

// Set by the constructor and cleared by the destructor; the pointer does not own the world.
NavWorld* g_world = nullptr;

// A transform further than this from where the agent last put it was moved by someone else.
// (About five float steps at the play-field height.)
constexpr float kExternalMoveTolerance = 0.005f;
// A destination that moved less than this keeps the current request.
constexpr float kTargetEpsilon = 0.01f;
// Destinations that moved less than this slide the end of the path; farther ones plan anew.
constexpr float kSlideLimit = 2.0f;
// Sliding keeps a path roughly right; a full plan now and then straightens it.
constexpr float kReplanInterval = 1.0f;

// While one of these states holds, HandleRequest lets the running plan finish instead of
// restarting it for a small change of destination.
bool Pending(const dtCrowdAgent* ag) {
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Half extents of the search box around a point. Radius 0.5 and height 2 give (1, 2, 1); radius
// 0.8 widens the sides to 1.6. The minimums keep thin or low agents from missing a nearby surface.
vec3 PlacementExtents(const NavMeshAgent* a) {
    const float h = std::max(1.f, a->radius * 2);
    return {h, std::max(2.f, a->height), h};
}

}  // namespace

NavWorld* NavWorld::instance() {
    return g_world;
}

NavWorld::NavWorld() {
    filter_ = MakeFilter(NavMesh::AllAreas);
    g_world = this;
}

NavWorld::~NavWorld() {
    // Agents can outlive the world, so each is left unplaced and unregistered before the list is
    // dropped.
    for (NavMeshAgent* a : agents_) {
        a->slot_ = -1;
        a->registered_ = false;
    }
    agents_.clear();
    ClearMesh();
    // A world constructed later may have taken over the pointer, and that one must stay reachable.
    if (g_world == this) g_world = nullptr;
}

// Only the low 16 bits of the mask count, because Detour stores polygon flags as an unsigned
// short. A polygon passes when it shares at least one bit with the mask, so a mask of 0 lets
// nothing through.
dtQueryFilter NavWorld::MakeFilter(int areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    f.setExcludeFlags(0);
    return f;
}

// The subtraction is done in doubles and narrowed afterwards, so no further precision is lost far
// from the world origin: 10000.25 with an origin at 10000 becomes 0.25.
vec3 NavWorld::ToLocal(vec3 world) const {
    return vec3(glm::dvec3(world) - origin_);
}
vec3 NavWorld::ToWorld(const float* local) const {
    return vec3(origin_ + glm::dvec3(local[0], local[1], local[2]));
}

// Frees in order of dependence: the crowd uses the mesh, and the query points into it, so the mesh
// goes last. Agents stay registered and are placed again once a new crowd exists. Detour's free
// functions accept null, so repeated calls do no harm.
void NavWorld::ClearMesh() {
    for (NavMeshAgent* a : agents_) a->slot_ = -1;
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;
    dtFreeNavMesh(mesh_);
    mesh_ = nullptr;
    fromCache_ = false;
}

bool NavWorld::SetMesh(const NavMeshBlob& blob, bool fromCache) {
    ClearMesh();
    // The mesh needs its own copy from Detour's allocator: with DT_TILE_FREE_DATA a successful
    // init takes ownership and frees the bytes together with the tile.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(blob.bytes.size()), DT_ALLOC_PERM));
    if (!data) return false;
    std::memcpy(data, blob.bytes.data(), blob.bytes.size());
    mesh_ = dtAllocNavMesh();
    if (!mesh_ || dtStatusFailed(mesh_->init(data, static_cast<int>(blob.bytes.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);  // a failed init does not take the data
        dtFreeNavMesh(mesh_);
        mesh_ = nullptr;
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh_, 2048))) {
        // The mesh already owns the tile data here, so clearing it releases the bytes too; a
        // separate dtFree would free them twice.
        ClearMesh();
        return false;
    }
    // Must be set before RebuildCrowd, which places the agents through ToLocal.
    origin_ = blob.origin;
    fromCache_ = fromCache;
    // Reusing capacity_ keeps the size an earlier crowd had grown to.
    RebuildCrowd(capacity_);
    return crowd_ != nullptr;
}

// Replaces the crowd and places every registered agent in the new one. Pointers to agents of the
// old crowd are invalid afterwards. On failure crowd_ stays null and all agents are left unplaced.
void NavWorld::RebuildCrowd(int capacity) {
    for (NavMeshAgent* a : agents_) a->slot_ = -1;
    dtFreeCrowd(crowd_);
    crowd_ = dtAllocCrowd();
    capacity_ = capacity;
    if (!crowd_ || !crowd_->init(capacity, 2.f, mesh_)) {
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        Debug::LogError("Navigation: could not create the agent crowd");
        return;
    }
    // One avoidance setting for every agent (adaptive sampling, medium quality): cheap enough for
    // a few hundred agents.
    dtObstacleAvoidanceParams oa;
    // Starts from the crowd's own preset so that the fields not set below keep their defaults. The
    // result goes back to index 0, the one FillParams selects.
    std::memcpy(&oa, crowd_->getObstacleAvoidanceParams(0), sizeof(oa));
    oa.velBias = 0.5f;
    oa.adaptiveDivs = 5;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &oa);
    *crowd_->getEditableFilter(0) = filter_;
    // Place can itself grow the crowd and come back here. The nested call places agents too, and
    // Place returns at once for those that already have a slot.
    for (NavMeshAgent* a : agents_) Place(a);
}

// Returns 0 when there is no query, the search fails or no polygon lies in the box; callers must
// check the reference before they use nearestLocal.
dtPolyRef NavWorld::FindNearest(vec3 world, vec3 halfExtents, const dtQueryFilter& filter,
                                float* nearestLocal) const {
    if (!query_) return 0;
    const vec3 p = ToLocal(world);
    dtPolyRef ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, nearestLocal))) return 0;
    return ref;
}

// Builds the full parameter set from the agent's current fields. Update calls this every step, so
// changes to speed, radius or priority take effect without a separate notification.
void NavWorld::FillParams(const NavMeshAgent* a, dtCrowdAgentParams& p) const {
    std::memset(&p, 0, sizeof(p));
    // The mesh is cut back from the walls by the bake's agent radius only: the crowd steers a wider
    // agent as that wide, or the edges it overlaps in every narrow place leave it no way to move.
    p.radius = std::clamp(a->radius, 0.f, settings_.agentRadius);
    p.height = std::max(0.01f, a->height);
    p.maxAcceleration = std::max(0.f, a->acceleration);
    // A halted agent keeps its slot and path but gets no speed. Below it also loses avoidance and
    // separation, so neighbours do not make it steer.
    p.maxSpeed = a->halted_ ? 0.f : std::max(0.f, a->speed);
    p.collisionQueryRange = std::max(0.1f, p.radius * 12);
    p.pathOptimizationRange = std::max(0.1f, p.radius * 30);
    // Scales the priority to a weight: 0 gives 0, 50 gives about 2.02 and 99 gives 4.
    p.separationWeight = 4.f * static_cast<float>(a->avoidancePriority_) / 99.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (!a->halted_) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
}

// An agent that cannot be placed yet still joins the list, and Update tries it again each step.
void NavWorld::Register(NavMeshAgent* a) {
    if (a->registered_) return;
    a->registered_ = true;
    a->slot_ = -1;
    agents_.push_back(a);
    Place(a);
}

void NavWorld::Unregister(NavMeshAgent* a) {
    if (!a->registered_) return;
    if (a->slot_ >= 0 && crowd_) crowd_->removeAgent(a->slot_);
    a->slot_ = -1;
    a->registered_ = false;
    // Fills the gap with the last entry, so removal does not keep the order of the list.
    auto it = std::find(agents_.begin(), agents_.end(), a);
    if (it != agents_.end()) {
        *it = agents_.back();
        agents_.pop_back();
    }
}

// Returns whether the agent has a slot afterwards, so calling it for a placed agent is harmless.
// The search starts at the feet, the transform's position less baseOffset.
bool NavWorld::Place(NavMeshAgent* a) {
    if (!crowd_ || a->slot_ >= 0) return a->slot_ >= 0;
    Transform* t = a->transform();
    const vec3 feet = t->position() - vec3(0, a->baseOffset, 0);
    float local[3];
    const dtPolyRef ref = FindNearest(feet, PlacementExtents(a), filter_, local);
    if (!ref) {
        // Placement is retried every update; the flag limits the warning to one until the agent
        // has been placed successfully.
        if (!a->warnedOffMesh_) {
            a->warnedOffMesh_ = true;
            Debug::LogWarning(Str("NavMeshAgent on '", a->gameObject()->Path(),
                                  "': not close enough to the navigation mesh to be placed"));
        }
        return false;
    }
    dtCrowdAgentParams p;
    FillParams(a, p);
    int idx = crowd_->addAgent(local, &p);
    if (idx < 0) {
        // The crowd is full: grow it (every agent is placed again) and retry once.
        RebuildCrowd(capacity_ * 2);
        // The agent is normally in agents_ already, so the rebuild has placed it; adding it again
        // would take a second slot.
        if (a->slot_ >= 0) return true;
        idx = crowd_ ? crowd_->addAgent(local, &p) : -1;
        if (idx < 0) {
            Debug::LogError(Str("NavMeshAgent on '", a->gameObject()->Path(), "': the agent crowd is full"));
            return false;
        }
    }
    a->slot_ = idx;
    a->warnedOffMesh_ = false;
    a->halted_ = false;
    dtCrowdAgent* ag = crowd_->getEditableAgent(idx);
    // A destination survives the loss of a slot and is requested again in the new one.
    if (a->wantsDestination_) RequestNow(a, ag);
    // A dt of 0 snaps the object to the surface without turning it.
    WriteTransform(a, ag, 0);
    return true;
}

dtCrowdAgent* NavWorld::CrowdAgent(const NavMeshAgent* a) const {
    if (!crowd_ || a->slot_ < 0) return nullptr;
    return crowd_->getEditableAgent(a->slot_);
}

// Asks the crowd for a path to the destination, searching a wider box than placement does: (1, 2,
// 1) grows to (2, 4, 2). The agent must have a slot.
void NavWorld::RequestNow(NavMeshAgent* a, dtCrowdAgent* ag) {
    float local[3];
    const vec3 ext = PlacementExtents(a) + vec3(1, 2, 1);
    const dtPolyRef ref = FindNearest(a->destination_, ext, filter_, local);
    a->requested_ = a->destination_;
    a->requestDirty_ = false;
    a->requestAge_ = 0;
    a->distStep_ = NavMeshAgent::kNoStep;
    if (!ref || !crowd_->requestMoveTarget(a->slot_, ref, local)) {
        // The reset comes first because it sets the state to none. Marking it failed afterwards
        // makes HandleRequest leave the same destination alone until it moves by at least
        // kTargetEpsilon.
        crowd_->resetMoveTarget(a->slot_);
        ag->targetState = DT_CROWDAGENT_TARGET_FAILED;
    }
}

// Picks the cheapest way to follow a changed destination: ignore it, wait for the running plan,
// slide the path's end, plan at once through Refresh, or queue a new request. While it waits,
// requestDirty_ stays set so the change is handled in a later step.
void NavWorld::HandleRequest(NavMeshAgent* a, dtCrowdAgent* ag, float dt) {
    a->requestAge_ += dt;
    if (!a->requestDirty_) return;
    const float moved = glm::distance(a->destination_, a->requested_);
    if (moved < kTargetEpsilon && ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
        ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY) {
        a->requestDirty_ = false;
        return;
    }
    if (Pending(ag) && moved < kSlideLimit) return;  // the plan under way is close enough; slide after
    // Slides do not reset requestAge_, so a target moving 0.1 per step at 0.02 s slides for about
    // 50 steps and is then planned in full. If Refresh fails, the age rules out a slide and
    // RequestNow takes over.
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->targetReplan && moved < kSlideLimit &&
        a->requestAge_ >= kReplanInterval && Refresh(a, ag))
        return;
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->targetReplan && moved < kSlideLimit &&
        a->requestAge_ < kReplanInterval) {
        // Cheap case: move the end of the current corridor over the surface.
        const vec3 lt = ToLocal(a->destination_);
        if (ag->corridor.moveTargetPosition(&lt.x, query_, &filter_)) {
            const float* got = ag->corridor.getTarget();
            const float dx = got[0] - lt.x, dz = got[2] - lt.z;
            // The slid end can stop at an edge short of the destination. It counts only within
            // 0.05 horizontally; otherwise a real request follows.
            if (dx * dx + dz * dz < 0.05f * 0.05f) {
                ag->targetRef = ag->corridor.getLastPoly();
                dtVcopy(ag->targetPos, got);
                a->requested_ = a->destination_;
                a->requestDirty_ = false;
                a->distStep_ = NavMeshAgent::kNoStep;
                return;
            }
        }
    }
    RequestNow(a, ag);
}

bool NavWorld::Refresh(NavMeshAgent* a, dtCrowdAgent* ag) {
    // The whole path at once, so the agent never waits for the crowd's path queue meanwhile; a
    // destination that cannot be reached in full goes through the crowd's own request instead.
    float local[3];
    const dtPolyRef ref = FindNearest(a->destination_, PlacementExtents(a) + vec3(1, 2, 1), filter_, local);
    if (!ref) return false;
    constexpr int kMaxPath = 256;
    dtPolyRef path[kMaxPath];
    int n = 0;
    // A path whose last polygon is not the wanted one is partial or was cut off at kMaxPath, and
    // is refused before the corridor is touched.
    if (dtStatusFailed(query_->findPath(ag->corridor.getFirstPoly(), ref, ag->corridor.getPos(), local,
                                        &filter_, path, &n, kMaxPath)) ||
        n == 0 || path[n - 1] != ref)
        return false;
    ag->corridor.setCorridor(local, path, n);
    // Drops the cached nearby walls so that they are collected again for the new corridor.
    ag->boundary.reset();
    ag->partial = false;
    ag->targetRef = ref;
    dtVcopy(ag->targetPos, local);
    a->requested_ = a->destination_;
    a->requestDirty_ = false;
    a->requestAge_ = 0;
    a->distStep_ = NavMeshAgent::kNoStep;
    return true;
}

// Measures the remaining way along the corners, not straight through walls. The last corner must
// be the path's end; otherwise more path follows than the corners show.
bool NavWorld::Arrived(const NavMeshAgent* a, const dtCrowdAgent* ag) const {
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0) return false;
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) return false;
    const float limit = std::max(a->stoppingDistance, 0.01f);
    float d = 0;
    const float* prev = ag->npos;
    // Stops adding once the limit is passed. With a stopping distance of 2, corners 1.5 and then 1
    // further on sum to 2.5, so the agent has not arrived.
    for (int i = 0; i < ag->ncorners && d <= limit; ++i) {
        d += dtVdist(prev, &ag->cornerVerts[i * 3]);
        prev = &ag->cornerVerts[i * 3];
    }
    return d <= limit;
}

// Restarts the agent on one polygon with no velocity, neighbours or corners left from the old
// place. With no corners Arrived reports false until the crowd has computed new ones. A wanted
// destination is then planned from the new position.
void NavWorld::Teleport(NavMeshAgent* a, dtCrowdAgent* ag, dtPolyRef ref, const float* local) {
    ag->corridor.reset(ref, local);
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0;
    ag->targetReplanTime = 0;
    ag->nneis = 0;
    ag->ncorners = 0;
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->vel, 0, 0, 0);
    dtVcopy(ag->npos, local);
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    a->distStep_ = NavMeshAgent::kNoStep;
    if (a->wantsDestination_)
        RequestNow(a, ag);
    else
        crowd_->resetMoveTarget(a->slot_);
}

void NavWorld::FollowTransform(NavMeshAgent* a, dtCrowdAgent* ag, vec3 feet) {
    const vec3 lp = ToLocal(feet);
    // A short move slides over the surface and keeps the path; a jump (teleport, pool) re-places.
    const float* cur = ag->corridor.getPos();
    const float dx = lp.x - cur[0], dz = lp.z - cur[2];
    // Only horizontal distance counts, and 4 is 2 squared. An object lifted straight up therefore
    // keeps its path and is set back on the surface.
    if (dx * dx + dz * dz < 4.f && ag->corridor.movePosition(&lp.x, query_, &filter_)) {
        const float* got = ag->corridor.getPos();
        const float ex = got[0] - lp.x, ez = got[2] - lp.z;
        // Ending more than 0.01 from the wanted point means an edge stopped the slide, so the
        // agent is placed afresh below.
        if (ex * ex + ez * ez < 0.01f * 0.01f) {
            dtVcopy(ag->npos, got);
            a->distStep_ = NavMeshAgent::kNoStep;
            return;
        }
    }
    float local[3];
    const dtPolyRef ref = FindNearest(feet, PlacementExtents(a), filter_, local);
    if (!ref) {
        // Off the mesh: out of the crowd until the object comes back near it.
        crowd_->removeAgent(a->slot_);
        a->slot_ = -1;
        return;
    }
    Teleport(a, ag, ref, local);
}

void NavWorld::WriteTransform(NavMeshAgent* a, const dtCrowdAgent* ag, float dt) {
    Transform* t = a->transform();
    if (a->updatePosition) {
        const vec3 p = ToWorld(ag->npos) + vec3(0, a->baseOffset, 0);
        // The transform is left alone if the result is unchanged and it reads back within 0.0025,
        // half the tolerance Update uses to detect outside moves.
        if (p != a->lastWritten_ || glm::distance(t->position(), p) > kExternalMoveTolerance * 0.5f)
            t->SetPosition(p);
        a->lastWritten_ = p;
    }
    if (a->updateRotation && dt > 0) {
        const vec3 v(ag->vel[0], 0, ag->vel[2]);
        // The squared speed must exceed 0.01, a speed of 0.1; below that the direction is too
        // unsteady to turn towards.
        if (glm::dot(v, v) > 0.01f) {
            const quat target = Quat::LookRotation(v);
            t->SetRotation(Quat::RotateTowards(t->rotation(), target, a->angularSpeed * dt));
        }
    }
}

void NavWorld::Update(float dt) {
    ++step_;
    if (!crowd_) return;
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent* a = agents_[i];
        if (a->slot_ < 0 && !Place(a)) continue;
        // Fetched after Place, which may have replaced the whole crowd.
        dtCrowdAgent* ag = crowd_->getEditableAgent(a->slot_);
        if (a->updatePosition) {
            const vec3 pos = a->transform()->position();
            // Compared with the position last written, not the crowd's own, so the agent's own
            // movement is not mistaken for a move from outside.
            if (glm::distance(pos, a->lastWritten_) > kExternalMoveTolerance) {
                FollowTransform(a, ag, pos - vec3(0, a->baseOffset, 0));
                if (a->slot_ < 0) continue;
            }
        }
        if (a->wantsDestination_) HandleRequest(a, ag, dt);
        const bool halt = a->isStopped_ || Arrived(a, ag);
        // Velocities are cleared once, on the step that halts the agent. halted_ must be updated
        // before FillParams reads it.
        if (halt && !a->halted_) {
            dtVset(ag->vel, 0, 0, 0);
            dtVset(ag->dvel, 0, 0, 0);
            dtVset(ag->nvel, 0, 0, 0);
        }
        a->halted_ = halt;
        dtCrowdAgentParams p;
        FillParams(a, p);
        crowd_->updateAgentParameters(a->slot_, &p);
    }
    // With no time passed the crowd stands still, but outside moves and teleports above are still
    // written back.
    if (dt > 0) crowd_->update(dt, nullptr);
    for (NavMeshAgent* a : agents_)
        if (a->slot_ >= 0) WriteTransform(a, crowd_->getAgent(a->slot_), dt);
}

// Slides the agent over the surface by the horizontal part of the offset; the height comes from
// the mesh. Edges can shorten the move and the result is still true. WriteTransform records the
// new position, so the next Update does not see an outside move.
bool NavWorld::Move(NavMeshAgent* a, vec3 offset) {
    dtCrowdAgent* ag = CrowdAgent(a);
    if (!ag) return false;
    float target[3] = {ag->npos[0] + offset.x, ag->npos[1], ag->npos[2] + offset.z};
    if (!ag->corridor.movePosition(target, query_, &filter_)) return false;
    dtVcopy(ag->npos, ag->corridor.getPos());
    a->distStep_ = NavMeshAgent::kNoStep;
    WriteTransform(a, ag, 0);
    return true;
}

// Changes nothing when no polygon is near the target. On success the destination is dropped first,
// so neither Place nor Teleport requests the old one again.
bool NavWorld::Warp(NavMeshAgent* a, vec3 position) {
    if (!crowd_) return false;
    float local[3];
    const dtPolyRef ref = FindNearest(position, PlacementExtents(a), filter_, local);
    if (!ref) return false;
    a->wantsDestination_ = false;
    a->requestDirty_ = false;
    if (a->slot_ < 0) {
        // Not placed yet: put the object there and place it.
        a->transform()->SetPosition(ToWorld(local) + vec3(0, a->baseOffset, 0));
        // Place reads the transform, which is why the object had to be moved beforehand.
        return Place(a);
    }
    dtCrowdAgent* ag = crowd_->getEditableAgent(a->slot_);
    Teleport(a, ag, ref, local);
    WriteTransform(a, ag, 0);
    return true;
}

// Returns 0 without a slot or destination, and infinity while no valid path exists, which includes
// a failed request. Otherwise it pulls the corridor straight and adds up its segments.
float NavWorld::PathLength(const NavMeshAgent* a) const {
    const dtCrowdAgent* ag = CrowdAgent(a);
    if (!ag || !a->wantsDestination_) return 0;
    // Unknown until a path exists; a small pending change of destination keeps the current one.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return std::numeric_limits<float>::infinity();
    constexpr int kMax = 128;
    float pts[kMax * 3];
    int n = 0;
    const dtPathCorridor& c = ag->corridor;
    if (dtStatusFailed(query_->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), pts,
                                                nullptr, nullptr, &n, kMax)) ||
        n == 0)
        return dtVdist(c.getPos(), c.getTarget());
    float d = 0;
    // Points (0, 0, 0), (3, 0, 0) and (3, 0, 4) give 3 + 4 = 7.
    for (int i = 1; i < n; ++i) d += dtVdist(&pts[(i - 1) * 3], &pts[i * 3]);
    if (n == kMax) d += dtVdist(&pts[(n - 1) * 3], c.getTarget());  // longer than the buffer
    return d;
}

}  // namespace engine
