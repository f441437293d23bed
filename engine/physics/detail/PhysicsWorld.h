#pragma once
// Internal: the Bullet world behind the physics components. Only the physics module includes it.
//
// Every enabled collider owns a collision object placed relative to worldOrigin (precision at the
// play field's height). Colliders are static or kinematic objects that only pair with simulated
// bodies in the broadphase; a simulated rigid body is a separate Bullet body whose compound shape
// shares its colliders' shapes. Queries and triggers look only at the colliders' objects.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

struct ColliderBody {
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    ShapeKind kind = ShapeKind::Box;
    vec4 builtParams{-1};        // scaled shape parameters the shape was built with
    vec3 builtScale{0};          // mesh colliders rebuild on any scale change
    vec3 meshOffset{0};          // mesh vertices are stored around their centre
    Rigidbody* owner = nullptr;  // the simulated body this collider is part of
    int group = 0, mask = 0;
    bool inWorld = false;
    bool shapeDirty = true;
};

struct RigidbodyState {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    vec3 writtenPosition{0};
    quat writtenRotation{1, 0, 0, 0};
    bool written = false;
    bool inWorld = false;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* instance();

    // The live lists (kept even without a world, so colliders can be listed without physics).
    static std::vector<Collider*>& colliders();
    static std::vector<Rigidbody*>& bodies();
    static void Register(Collider* c);
    static void Unregister(Collider* c);
    static void Register(Rigidbody* r);
    static void Unregister(Rigidbody* r);
    // Something about the set of colliders/bodies or their shapes changed.
    static void MarkStructureDirty() { structureDirty_ = true; }

    // Brings the Bullet world up to date with the components and the transforms: all of it, or
    // (for a query) the colliders on the given layers.
    static constexpr uint32_t kAllLayers = ~0u;
    void Prepare(uint32_t layers = kAllLayers);
    void Step(float dt);

    bool Raycast(vec3 origin, vec3 direction, float maxDistance, int layerMask, bool hitTriggers,
                 RaycastHit* nearest, std::vector<RaycastHit>* all);
    void OverlapSphere(vec3 center, float radius, int layerMask, bool hitTriggers,
                       std::vector<Collider*>& out);

    // An upright capsule (centre, radius, length of the straight part) against the solid colliders
    // on layerMask, skipping those of the object `ignore` and its descendants. Used by the
    // character controller.
    struct SweepHit {
        Collider* collider = nullptr;
        float distance = 0;  // along the motion
        vec3 point{0};
        vec3 normal{0};  // unit, facing against the motion
    };
    struct Penetration {
        Collider* collider = nullptr;
        vec3 normal{0};  // unit, pointing out of the other collider
        float depth = 0;
    };
    // The nearest surface the capsule runs into when moved by delta; surfaces it slides along or
    // leaves are not hits.
    bool SweepCapsule(vec3 centre, float radius, float straight, vec3 delta, int layerMask,
                      const GameObject* ignore, SweepHit& hit);
    // Colliders the capsule overlaps at rest, with the push that separates each.
    void CapsulePenetrations(vec3 centre, float radius, float straight, int layerMask,
                             const GameObject* ignore, std::vector<Penetration>& out);

    // Chooses the origin again at the next query or step (after a scene load).
    void Reorigin();

    btRigidBody* BodyOf(const Rigidbody* r) const;
    static const ColliderBody* StateOf(const Collider* c);
    glm::dvec3 origin() const { return origin_; }

private:
    struct Pair {
        Collider* a;
        Collider* b;
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
        bool operator<(const Pair& o) const { return a < o.a || (a == o.a && b < o.b); }
    };
    struct TriggerEvent {
        Ref<Collider> a, b;
        int kind;  // 0 enter, 1 stay, 2 exit
    };

    btVector3 ToLocal(vec3 world) const;
    vec3 ToWorld(const btVector3& local) const;
    void RebuildStructure();
    void SyncPoses(uint32_t layers);
    bool UpdateShape(Collider* c, ColliderBody& b);
    void RebuildBody(Rigidbody* r);
    void ReleaseCollider(Collider* c);
    void ReleaseBody(Rigidbody* r);
    void Forget(Collider* c);
    void ChooseOrigin();
    bool Touching(btCollisionObject* a, btCollisionObject* b);
    void UpdateTriggers();
    void Deliver(const TriggerEvent& e);

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};

    glm::dvec3 origin_{0};
    bool originSet_ = false;
    unsigned long syncedChange_ = 0;
    bool forceSync_ = true;
    // Layers brought up to date since the last whole sync, as of change count partialChange_.
    static constexpr unsigned long kNever = ~0UL;
    unsigned long partialChange_ = kNever;
    uint32_t partialLayers_ = 0;
    vec3 boundsMin_{0}, boundsMax_{0};  // union of the colliders' boxes (local coordinates)
    bool hasBounds_ = false;

    btSphereShape probeShape_{1};
    btCollisionObject sweepProbe_;
    btCollisionObject probe_;
    std::vector<btCollisionObject*> candidates_;
    std::vector<Collider*> listeners_;  // colliders whose trigger messages someone takes
    std::vector<Pair> pairs_, next_;
    std::vector<TriggerEvent> events_;
    // Shapes replaced or released since the last Prepare (a compound may still point at them).
    std::vector<std::unique_ptr<btCollisionShape>> retired_;
    std::vector<std::unique_ptr<btTriangleMesh>> retiredMeshes_;

    static inline bool structureDirty_ = true;
    friend class Collider;
    friend class Rigidbody;
};

}  // namespace engine
