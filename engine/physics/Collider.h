#pragma once
// Base of the collider components. A collider takes part in queries and trigger events while it
// is enabled and its object is active in a scene; its pose, size and layer are read from its
// object (the object's lossy scale scales it), so moved, pooled and animated objects are hit where
// they are. A disabled collider is not hit and raises no more trigger events.
//
// Trigger events: a trigger collider overlapping any other collider (static level geometry,
// kinematic or simulated bodies, plain colliders moved by their transform or a navigation agent;
// no rigid body is needed on either side) raises OnTriggerEnter once per entry, OnTriggerStay on
// every later physics step while they overlap, and OnTriggerExit when they part; two mesh
// colliders never trigger each other. Layers do not filter trigger events. Each is called on
// every component of both colliders' objects (and of a rigid body's object above them), the same
// way for disabled components, which may enable themselves in response. Colliders of the same
// object or the same rigid body do not trigger each other. A collider that is disabled, deactivated
// or destroyed while overlapping raises no Exit: its pairs are dropped silently, and it enters
// again when it comes back while still overlapping.
//
// JSON fields (all colliders): "isTrigger" (bool), "center" ([x, y, z], local to the object).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/AABB.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderBody;

class Collider : public Component {
public:
    static void Describe(Describer& d);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    vec3 center() const { return center_; }
    void SetCenter(vec3 c);

    // The object's layer (0..31); changing the object's layer takes effect at the next query.
    int layer() const;
    // World-space box around the collider, from its object's current pose.
    AABB bounds() const;
    // The rigid body this collider belongs to: on its own object or the nearest parent. Null if none.
    Rigidbody* attachedRigidbody() const;
    // Whether the collider is currently in the physics world (enabled, object active in a scene).
    bool registered() const { return registryIndex_ >= 0; }
    // Whether a component that gets this collider's trigger messages (on its own object or on its
    // rigid body's) handles any of OnTriggerEnter, OnTriggerStay and OnTriggerExit.
    bool hasTriggerReceiver() const;

    // Appends the collider's surface as world-space triangles (three indices per triangle, indices
    // offset by the vertices already present). Boxes and meshes are exact; spheres and capsules are
    // approximated by latitude/longitude strips. Used to bake the navigation mesh.
    virtual void AppendWorldTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // World pose of the collider's own frame (object pose, then the local center, scale applied
    // to the center only). Shared by the shapes.
    vec3 WorldCenter() const;

protected:
    // The shape's parameters changed: the physics world rebuilds it at the next query or step.
    void MarkShapeDirty();
    virtual AABB ComputeBounds() const = 0;

private:
    friend class PhysicsWorld;
    friend class Physics;
    bool isTrigger_ = false;
    vec3 center_{0};

    int registryIndex_ = -1;        // index in the live collider list, -1 when not registered
    ColliderBody* body_ = nullptr;  // physics world state, owned by PhysicsWorld

    // The rigid body and whether a receiver listens, worked out from the components on the object
    // and above it; kept, while the collider is in the world, until a component joins or leaves
    // the world or the hierarchy changes.
    struct Receivers {
        unsigned long long components = 0, hierarchy = 0;
        Rigidbody* body = nullptr;
        bool listening = false;
    };
    mutable Receivers receivers_;
    const Receivers& receivers() const;
};

}  // namespace engine
