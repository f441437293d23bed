#pragma once
// Scene queries and global settings of the physics world.
//
// Layer masks are 32-bit masks of layer bits (1 << layer). Queries see the colliders of active,
// enabled objects at their current poses: poses are synced from the hierarchy before every query
// and step, and only when some transform has changed since the last sync.
// Trigger colliders are hit by rays and overlaps unless queriesHitTriggers is off or the query
// says QueryTriggerInteraction::Ignore. A ray starting inside a box, sphere or capsule does not
// hit it; mesh triangles are hit from either side. Trigger events run in the fixed physics steps,
// after the step has moved the bodies (see Collider.h for the rule).
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    vec3 point{0};
    vec3 normal{0};  // unit surface normal facing the ray
    float distance = 0;
    GameObject* gameObject() const;  // the collider's object
    Transform* transform() const;
    Rigidbody* rigidbody() const;  // the collider's attached rigid body, or null
};

class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr int DefaultRaycastLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray within maxDistance on the layers of layerMask.
    static bool Raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = AllLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(vec3 origin, vec3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(vec3 origin, vec3 direction, float maxDistance = Infinity, int layerMask = AllLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = AllLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Every collider the ray passes into (one hit per collider, its first), sorted nearest first.
    static std::vector<RaycastHit> RaycastAll(vec3 origin, vec3 direction, float maxDistance = Infinity,
                                              int layerMask = AllLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = AllLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // The same into a caller-kept list (cleared first), without allocating once it has grown.
    static int RaycastNonAlloc(vec3 origin, vec3 direction, std::vector<RaycastHit>& results,
                               float maxDistance = Infinity, int layerMask = AllLayers,
                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere (exact shapes, not just bounds), in no set order.
    static std::vector<Collider*> OverlapSphere(
        vec3 center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(vec3 center, float radius, std::vector<Collider*>& results,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Gravity of simulated rigid bodies, default (0, -9.81, 0).
    static vec3 gravity();
    static void SetGravity(vec3 g);

    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);

    // Every collider currently in the world (enabled, object active in a loaded scene), inactive
    // and template objects excluded. Stays valid until a collider is enabled or disabled.
    static const std::vector<Collider*>& AllColliders();

    // Pushes changed transforms into the collision world now (queries and steps do it themselves).
    static void SyncTransforms();

    // The world position the physics world keeps its coordinates relative to (precision far from
    // zero: the play field lies at a height of about 10000). Chosen when a scene has loaded, or
    // when the first colliders appear: the middle of the navigation-static colliders (the level),
    // else of all colliders.
    static vec3 worldOrigin();
};

}  // namespace engine
