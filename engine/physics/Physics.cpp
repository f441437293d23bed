/*
 * A static front for scene queries that forwards to the current PhysicsWorld, and gives a miss, an
 * empty list or zero when there is none. The overloads differ in argument order and in how results
 * are returned, and they end in a few calls to the world. Gravity and the global trigger setting
 * live here in file-level variables, so they can be read and set without a world. Each query
 * combines that trigger setting with its own argument before passing it on.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {
namespace {
vec3 g_gravity{0, -9.81f, 0};
bool g_hitTriggers = true;

// Collide and Ignore override the global setting; only UseGlobal reads it. With g_hitTriggers off,
// Collide still gives true and UseGlobal gives false.
bool HitTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && g_hitTriggers);
}
}  // namespace

// A default RaycastHit has no collider, so this and the two accessors below return null for it.
GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// Passes the single hit slot and no list. Without a world it returns false and leaves hit as the
// caller had it, so read hit only after a true result.
bool Physics::Raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    PhysicsWorld* w = PhysicsWorld::instance();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, HitTriggers(q), &hit, nullptr);
}

bool Physics::Raycast(vec3 origin, vec3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                      QueryTriggerInteraction q) {
    return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

// Both outputs are null: the caller only learns whether something was hit.
bool Physics::Raycast(vec3 origin, vec3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    PhysicsWorld* w = PhysicsWorld::instance();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, HitTriggers(q), nullptr, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}

// Builds a new vector on each call; RaycastNonAlloc lets a frequent caller reuse its own.
std::vector<RaycastHit> Physics::RaycastAll(vec3 origin, vec3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
    std::vector<RaycastHit> hits;
    RaycastNonAlloc(origin, direction, hits, maxDistance, layerMask, q);
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, q);
}

int Physics::RaycastNonAlloc(vec3 origin, vec3 direction, std::vector<RaycastHit>& results, float maxDistance,
                             int layerMask, QueryTriggerInteraction q) {
    // Cleared before the world is looked up, so without one the caller gets 0 and not the results
    // of an earlier query. Clearing keeps the vector's capacity, which is what saves later
    // allocations.
    results.clear();
    // The list takes the place of the single hit, and the world's bool result is dropped because
    // the list's size already tells it.
    if (PhysicsWorld* w = PhysicsWorld::instance())
        w->Raycast(origin, direction, maxDistance, layerMask, HitTriggers(q), nullptr, &results);
    return static_cast<int>(results.size());
}

std::vector<Collider*> Physics::OverlapSphere(vec3 center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    std::vector<Collider*> out;
    OverlapSphereNonAlloc(center, radius, out, layerMask, q);
    return out;
}

int Physics::OverlapSphereNonAlloc(vec3 center, float radius, std::vector<Collider*>& results, int layerMask,
                                   QueryTriggerInteraction q) {
    // As for rays, emptied first so that old colliders never remain when no world exists.
    results.clear();
    if (PhysicsWorld* w = PhysicsWorld::instance())
        w->OverlapSphere(center, radius, layerMask, HitTriggers(q), results);
    return static_cast<int>(results.size());
}

vec3 Physics::gravity() {
    return g_gravity;
}
void Physics::SetGravity(vec3 g) {
    g_gravity = g;
}
bool Physics::queriesHitTriggers() {
    return g_hitTriggers;
}
void Physics::SetQueriesHitTriggers(bool on) {
    g_hitTriggers = on;
}

// Hands out a reference to the world's list, not a copy. A loop that enables or disables colliders
// should run over its own copy.
const std::vector<Collider*>& Physics::AllColliders() {
    return PhysicsWorld::colliders();
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::instance()) w->Prepare();
}

// Zero is also the answer when there is no world, so it does not prove that an origin was chosen.
vec3 Physics::worldOrigin() {
    PhysicsWorld* w = PhysicsWorld::instance();
    return w ? vec3(w->origin()) : vec3(0);
}

}  // namespace engine
