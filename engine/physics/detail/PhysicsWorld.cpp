/*
 * Mirrors the registered colliders and rigid bodies into a Bullet world, steps it, raises trigger
 * events and answers ray, overlap and sweep queries. Components enter static lists, which exist
 * without a world, and mark the structure dirty. Prepare then brings Bullet up to date:
 * RebuildStructure after such a change, SyncPoses when transforms have moved. Step and the queries
 * call it first. Step simulates, writes poses back to the transforms, prepares again and compares
 * the touching pairs with those of the step before. Bullet works relative to origin_, so positions
 * pass through ToLocal and ToWorld.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <LinearMath/btAabbUtil2.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Broadphase groups: colliders pair only with simulated bodies; queries look only at colliders.
constexpr int kColliderGroup = 64;
constexpr int kBodyGroup = 128;
// Contacts this close count as touching (trigger and overlap tests).
constexpr float kTouchSlop = 1e-4f;
// Up to this many colliders with trigger receivers, a trigger nobody listens to tests their
// boxes directly instead of querying the broadphase.
constexpr size_t kListenerScanLimit = 64;

// The world that the static Register and Unregister calls work with. While it is null they change
// just the lists and the dirty flag.
PhysicsWorld* g_instance = nullptr;

btQuaternion ToBt(quat q) {
    // Bullet's constructor takes w last and glm's takes it first, so the order differs between
    // ToBt and FromBt.
    return btQuaternion(q.x, q.y, q.z, q.w);
}
quat FromBt(const btQuaternion& q) {
    return quat(q.w(), q.x(), q.y(), q.z());
}
vec3 FromBtVec(const btVector3& v) {
    return vec3(v.x(), v.y(), v.z());
}
btVector3 ToBtVec(vec3 v) {
    return btVector3(v.x, v.y, v.z);
}

float MaxAbs(vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// Bullet damping is a per-second factor; drag here is the usual per-step linear slowdown.
float DampingFor(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // Bullet scales velocity by (1 - damping)^dt in a step, so this finds the damping that leaves
    // 1 - drag * dt. With drag 1 and dt 0.02, keep is 0.98, 0.98^50 is about 0.364 and the damping
    // about 0.636; 0.364^0.02 is 0.98 again. A drag of 1 / dt or more stops the body within one
    // step.
    const float keep = std::max(0.f, 1.f - drag * dt);
    return std::clamp(1.f - std::pow(keep, 1.f / dt), 0.f, 1.f);
}

// Gathers the colliders whose broadphase box meets the tested box. Simulated bodies' compounds sit
// in the same broadphase and are left out, as their colliders are there too. Boxes that meet do
// not prove that the shapes touch, so both users follow up with Touching.
struct CandidateCallback : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*>* out;
    bool process(const btBroadphaseProxy* proxy) override {
        if (proxy->m_collisionFilterGroup & kColliderGroup)
            out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct TouchCallback : btCollisionWorld::ContactResultCallback {
    bool hit = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet can report a point with a small gap as a positive distance: 0.00005 apart still
        // counts as touching, 0.001 does not.
        if (cp.getDistance() <= kTouchSlop) hit = true;
        return 0;
    }
};

// Exact ray entry tests for the primitive shapes, in the world's local coordinates. d is a unit
// vector; a ray starting inside a shape does not hit it.
bool RayBox(const btTransform& tr, const btVector3& half, const btVector3& o, const btVector3& d, float& t,
            btVector3& n) {
    // The test runs in the box's own frame. The basis is a rotation, so its transpose is its
    // inverse, and the direction stays a unit vector, which keeps t a distance.
    const btVector3 lo = tr.invXform(o);
    const btVector3 ld = tr.getBasis().transpose() * d;
    float t0 = -std::numeric_limits<float>::infinity(), t1 = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, the ray never crosses them and must already run between
        // them. This also avoids a division by zero.
        if (std::fabs(ld[i]) < 1e-12f) {
            if (std::fabs(lo[i]) > half[i]) return false;
            continue;
        }
        // a is the entry and b the exit on this axis, s the side entered. With half 1, lo -3 and
        // ld 1, a is 2 and b is 4, through the face at -1. A ray coming the other way gives a > b,
        // and the swap turns the side to +1.
        float a = (-half[i] - lo[i]) / ld[i], b = (half[i] - lo[i]) / ld[i], s = -1;
        if (a > b) {
            std::swap(a, b);
            s = 1;
        }
        if (a > t0) {
            t0 = a;
            axis = i;
            sign = s;
        }
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    // t0 is the latest of the three entries. Below zero, the ray starts inside the box or has the
    // box behind it.
    if (axis < 0 || t0 < 0) return false;
    t = t0;
    btVector3 ln(0, 0, 0);
    ln[axis] = sign;
    n = tr.getBasis() * ln;
    return true;
}

bool RaySphere(const btVector3& c, float r, const btVector3& o, const btVector3& d, float& t) {
    const btVector3 m = o - c;
    // These are the terms of t*t + 2*b*t + cc = 0 for a unit d. For a sphere of radius 1 whose
    // centre is five units ahead, b is -5, cc is 24 and disc is 1, so t is 4.
    const float b = m.dot(d), cc = m.dot(m) - r * r;
    if (cc <= 0) return false;  // inside
    const float disc = b * b - cc;
    // The start is known to be outside here, so a positive b means the ray is moving away from the
    // sphere.
    if (b > 0 || disc < 0) return false;
    t = -b - std::sqrt(disc);
    return true;
}

bool RayCapsule(const btVector3& pa, const btVector3& pb, float r, const btVector3& o, const btVector3& d,
                float& t, btVector3& n) {
    const btVector3 ba = pb - pa;
    const float baba = ba.dot(ba);
    // Inside: closer to the segment than the radius.
    const float s0 = baba > 0 ? std::clamp((o - pa).dot(ba) / baba, 0.f, 1.f) : 0.f;
    if ((o - (pa + ba * s0)).length2() <= r * r) return false;
    // The capsule is entered at the nearest of up to three hits: the two end spheres and the
    // straight wall between them.
    float best = std::numeric_limits<float>::infinity(), h;
    if (RaySphere(pa, r, o, d, h)) best = std::min(best, h);
    if (RaySphere(pb, r, o, d, h)) best = std::min(best, h);
    const btVector3 oa = o - pa;
    const float bard = ba.dot(d), baoa = ba.dot(oa), rdoa = d.dot(oa), oaoa = oa.dot(oa);
    // This nears zero when the ray runs along the axis. The wall can't be entered from outside
    // then, and the end spheres decide alone.
    const float a = baba - bard * bard;
    if (baba > 0 && a > 1e-9f * baba) {
        // Quadratic for the endless cylinder, scaled by baba to save divisions. With pa (0,0,0),
        // pb (0,2,0) and r 0.5, a ray from (-3,1,0) along +x has a 4, b -12, c 35 and disc 4, so
        // tc is 2.5 and the hit is at x -0.5.
        const float b = baba * rdoa - baoa * bard, c = baba * oaoa - baoa * baoa - r * r * baba;
        const float disc = b * b - a * c;
        if (disc >= 0) {
            const float tc = (-b - std::sqrt(disc)) / a;
            // Position along the axis, scaled so that 0 to baba covers the straight part; in the
            // same example it is 2 of 4. A hit beyond that range lies on the endless cylinder but
            // not on the capsule.
            const float y = baoa + tc * bard;
            if (tc >= 0 && y > 0 && y < baba) best = std::min(best, tc);
        }
    }
    if (!std::isfinite(best)) return false;
    t = best;
    const btVector3 p = o + d * t;
    const float s = baba > 0 ? std::clamp((p - pa).dot(ba) / baba, 0.f, 1.f) : 0.f;
    // The normal runs from the nearest point of the segment to the hit, which holds for the wall
    // and for both round ends.
    n = (p - (pa + ba * s)).normalized();
    return true;
}

// A collider met by an all-hits ray. The fraction is measured along the clipped segment, not along
// the caller's full ray.
struct RayHitEntry {
    const btCollisionObject* object;
    btScalar fraction;
    btVector3 normal;
};

// Collects ray hits, either the nearest or one per collider. from, dir and length must describe
// the segment that is passed to rayTest, since the exact tests here read them while the mesh test
// uses Bullet's own copy; dir must be a unit vector.
struct RayCallback : btCollisionWorld::RayResultCallback {
    uint32_t layerMask = 0xffffffffu;
    bool hitTriggers = true;
    std::vector<RayHitEntry>* all = nullptr;  // null: nearest only
    btVector3 normal{0, 0, 0};
    btVector3 from{0, 0, 0}, dir{0, 0, 1};
    float length = 1;

    // Primitives are tested exactly here (Bullet's convex cast rounds edges by a few millimetres);
    // meshes go on to Bullet's triangle test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The compounds of simulated bodies are passed over. Their colliders are in the broadphase
        // as well and would otherwise be met twice.
        if (!(proxy->m_collisionFilterGroup & kColliderGroup)) return false;
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* c = static_cast<const Collider*>(obj->getUserPointer());
        if (!c) return false;
        if (c->isTrigger() && !hitTriggers) return false;
        if (((layerMask >> c->layer()) & 1u) == 0) return false;
        const ColliderBody* b = PhysicsWorld::StateOf(c);
        // True for a mesh hands it to Bullet, whose triangle hits come back through
        // addSingleResult. A collider without state is skipped.
        if (!b || b->kind == ShapeKind::Mesh) return b != nullptr;
        const btTransform& tr = obj->getWorldTransform();
        float t = 0;
        btVector3 n(0, 0, 0);
        bool hit = false;
        // The sizes the shape was last built with. The floor of 1e-4 used below matches
        // UpdateShape, so a collider scaled flat is hit where its Bullet shape is.
        const vec4 p = b->builtParams;
        if (b->kind == ShapeKind::Box) {
            hit = RayBox(tr, btVector3(std::max(p.x, 1e-4f), std::max(p.y, 1e-4f), std::max(p.z, 1e-4f)),
                         from, dir, t, n);
        } else if (b->kind == ShapeKind::Sphere) {
            const float r = std::max(p.x, 1e-4f);
            hit = RaySphere(tr.getOrigin(), r, from, dir, t);
            if (hit) n = (from + dir * t - tr.getOrigin()) / r;
        } else {
            const float r = std::max(p.x, 1e-4f);
            // p.y is the full height with the round ends: height 2 and radius 0.5 leave half a
            // segment of 0.5. p.z holds the axis index.
            const float half = std::max(0.f, p.y * 0.5f - r);
            btVector3 axis = tr.getBasis().getColumn(static_cast<int>(p.z));
            hit = RayCapsule(tr.getOrigin() - axis * half, tr.getOrigin() + axis * half, r, from, dir, t, n);
        }
        if (hit && t <= length) {
            btCollisionWorld::LocalRayResult r(obj, nullptr, n, length > 0 ? t / length : 0);
            // Bullet declares needsCollision const, yet the hit has to be recorded from inside it.
            const_cast<RayCallback*>(this)->addSingleResult(r, true);
        }
        // The primitive is finished at this point; true would make Bullet test it again with its
        // own cast.
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // A normal given in the object's own axes is turned into the world's. The exact tests
        // above already pass world axes.
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (all) {
            // A mesh can report several triangles. Its entry is updated to the nearest one, so a
            // collider appears once in the result.
            for (auto& e : *all)
                if (e.object == r.m_collisionObject) {
                    if (r.m_hitFraction < e.fraction) {
                        e.fraction = r.m_hitFraction;
                        e.normal = n;
                    }
                    return r.m_hitFraction;
                }
            all->push_back({r.m_collisionObject, r.m_hitFraction, n});
            // m_closestHitFraction is left alone in this mode, so a near hit does not hide the
            // colliders behind it.
            m_collisionObject = r.m_collisionObject;
            return r.m_hitFraction;
        }
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            normal = n;
        }
        return m_closestHitFraction;
    }
};

// Ray against a box, clipping [t0, t1]; false when the ray misses it.
bool ClipToBox(vec3 o, vec3 d, vec3 lo, vec3 hi, float& t0, float& t1) {
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        // The range can shrink but not grow. From x -10 along +x, a box from -2 to 4 gives 8 to
        // 14, and a caller's range of 0 to 12 becomes 8 to 12.
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    world_.setGravity(btVector3(0, 0, 0));  // gravity is applied per body (its useGravity switch)
    world_.setForceUpdateAllAabbs(false);   // collider boxes are updated by the sync
    probe_.setCollisionShape(&probeShape_);
    structureDirty_ = true;
    // Registrations reach this world from now on. Components listed earlier are picked up by the
    // first Prepare because of the dirty flag.
    g_instance = this;
}

PhysicsWorld::~PhysicsWorld() {
    // The lists are static and may still hold components. Their Bullet state is removed here and
    // their pointers become null, so that a later world can build its own.
    for (Rigidbody* r : bodies()) ReleaseBody(r);
    for (Collider* c : colliders()) ReleaseCollider(c);
    structureDirty_ = true;
    if (g_instance == this) g_instance = nullptr;
}

PhysicsWorld* PhysicsWorld::instance() {
    return g_instance;
}

std::vector<Collider*>& PhysicsWorld::colliders() {
    // A function static, so components can register before a world exists and stay listed from one
    // world to the next.
    static std::vector<Collider*> list;
    return list;
}

std::vector<Rigidbody*>& PhysicsWorld::bodies() {
    static std::vector<Rigidbody*> list;
    return list;
}

void PhysicsWorld::Register(Collider* c) {
    // The index doubles as the mark of membership, so registering twice adds no second entry.
    if (c->registryIndex_ >= 0) return;
    auto& list = colliders();
    c->registryIndex_ = static_cast<int>(list.size());
    list.push_back(c);
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Collider* c) {
    if (c->registryIndex_ < 0) return;
    auto& list = colliders();
    const int i = c->registryIndex_;
    // The last element fills the gap, which avoids shifting the rest: removing B from A, B, C, D
    // leaves A, D, C. The list order is therefore not stable.
    list[i] = list.back();
    list[i]->registryIndex_ = i;
    list.pop_back();
    // This must come after the moved element gets its index. When c is the last element, it is the
    // moved element, and the order leaves it at -1.
    c->registryIndex_ = -1;
    if (g_instance) {
        g_instance->ReleaseCollider(c);
        // The pairs vanish without an event, so a collider leaving the registry raises no
        // OnTriggerExit for what it was touching.
        g_instance->Forget(c);
        // Once both lists are empty, the next objects to arrive choose a fresh origin.
        if (list.empty() && bodies().empty()) g_instance->originSet_ = false;
    }
    structureDirty_ = true;
}

void PhysicsWorld::Register(Rigidbody* r) {
    if (r->registryIndex_ >= 0) return;
    auto& list = bodies();
    r->registryIndex_ = static_cast<int>(list.size());
    list.push_back(r);
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody* r) {
    if (r->registryIndex_ < 0) return;
    auto& list = bodies();
    const int i = r->registryIndex_;
    // The same swap as for colliders, with the index of r cleared last for the same reason.
    list[i] = list.back();
    list[i]->registryIndex_ = i;
    list.pop_back();
    r->registryIndex_ = -1;
    if (g_instance) {
        g_instance->ReleaseBody(r);
        if (list.empty() && colliders().empty()) g_instance->originSet_ = false;
    }
    structureDirty_ = true;
}

btVector3 PhysicsWorld::ToLocal(vec3 w) const {
    // With an origin of 1000, a world x of 1003.5 becomes 3.5. Small numbers leave a float more
    // precision for contacts.
    return btVector3(static_cast<float>(w.x - origin_.x), static_cast<float>(w.y - origin_.y),
                     static_cast<float>(w.z - origin_.z));
}

vec3 PhysicsWorld::ToWorld(const btVector3& l) const {
    return vec3(static_cast<float>(l.x() + origin_.x), static_cast<float>(l.y() + origin_.y),
                static_cast<float>(l.z() + origin_.z));
}

void PhysicsWorld::ChooseOrigin() {
    // The middle of the level geometry (navigation-static colliders), else of every collider.
    AABB all, level;
    bool anyAll = false, anyLevel = false;
    for (Collider* c : colliders()) {
        const AABB b = c->bounds();
        if (!anyAll)
            all = b;
        else
            all.Encapsulate(b);
        anyAll = true;
        if (c->gameObject()->navigationStatic()) {
            if (!anyLevel)
                level = b;
            else
                level.Encapsulate(b);
            anyLevel = true;
        }
    }
    // Without colliders the first body's position is used. With no body either, the origin stays
    // unset and the next rebuild tries again.
    vec3 centre(0);
    if (anyLevel)
        centre = level.center;
    else if (anyAll)
        centre = all.center;
    else if (!bodies().empty())
        centre = bodies().front()->transform()->position();
    else
        return;
    // Rounded down to whole units: a centre of (12.7, 0, -3.2) gives (12, 0, -4).
    origin_ = glm::floor(glm::dvec3(centre));
    originSet_ = true;
}

void PhysicsWorld::Reorigin() {
    // Nothing moves yet. The next Prepare picks the origin and rebuilds, and the sync it forces
    // converts the poses again even though no transform has changed.
    originSet_ = false;
    structureDirty_ = true;
}

void PhysicsWorld::ReleaseCollider(Collider* c) {
    ColliderBody* b = c->body_;
    if (!b) return;
    // Bullet holds a plain pointer to the object, so it must leave the world before it is deleted.
    if (b->inWorld) world_.removeCollisionObject(&b->object);
    // A simulated body's compound may still point at the shape until it is rebuilt.
    if (b->shape) retired_.push_back(std::move(b->shape));
    if (b->mesh) retiredMeshes_.push_back(std::move(b->mesh));
    delete b;
    c->body_ = nullptr;
}

void PhysicsWorld::ReleaseBody(Rigidbody* r) {
    RigidbodyState* s = r->state_;
    if (!s) return;
    if (s->body) {
        // The velocities go back to the component. Its getters keep working without a body, and
        // enabling it again resumes at the same speed.
        r->velocity_ = FromBtVec(s->body->getLinearVelocity());
        r->angularVelocity_ = FromBtVec(s->body->getAngularVelocity());
        if (s->inWorld) world_.removeRigidBody(s->body.get());
    }
    delete s;
    r->state_ = nullptr;
}

void PhysicsWorld::Forget(Collider* c) {
    std::erase_if(pairs_, [c](const Pair& p) { return p.a == c || p.b == c; });
}

const ColliderBody* PhysicsWorld::StateOf(const Collider* c) {
    return c->body_;
}

btRigidBody* PhysicsWorld::BodyOf(const Rigidbody* r) const {
    // Null until RebuildBody has put the body into the world, and again once a rebuild has seen it
    // as kinematic.
    return (r->state_ && r->state_->inWorld) ? r->state_->body.get() : nullptr;
}

// Works out the collider's sizes under its current scale, rebuilds the Bullet shape if they differ
// from the built ones, and returns whether it did. SyncPoses uses the answer to refresh the
// object's box and the compounds that hold the shape.
bool PhysicsWorld::UpdateShape(Collider* c, ColliderBody& b) {
    const Transform* t = c->transform();
    const vec3 s = t->lossyScale();
    vec4 params{0};
    switch (b.kind) {
        case ShapeKind::Box: {
            // Half sizes without sign: size (2,1,1) under scale (-3,1,1) gives (3,0.5,0.5).
            const vec3 half = glm::abs(static_cast<BoxCollider*>(c)->size() * s) * 0.5f;
            params = vec4(half, 0);
            break;
        }
        case ShapeKind::Sphere:
            params = vec4(std::fabs(static_cast<SphereCollider*>(c)->radius()) * MaxAbs(s), 0, 0, 0);
            break;
        case ShapeKind::Capsule: {
            auto* cap = static_cast<CapsuleCollider*>(c);
            const int ax = std::clamp(cap->direction(), 0, 2);
            // The radius follows the larger of the two axes across the capsule, and the height its
            // own axis. Radius 0.5 and height 2 along y under scale (1,3,2) give radius 1 and
            // height 6.
            const float rs = std::max(std::fabs(s[(ax + 1) % 3]), std::fabs(s[(ax + 2) % 3]));
            params = vec4(std::fabs(cap->radius()) * rs, std::fabs(cap->height() * s[ax]), float(ax), 0);
            break;
        }
        case ShapeKind::Mesh:
            // Just the scale is compared for a mesh, so new vertices need shapeDirty to be
            // noticed.
            params = vec4(s, 0);
            break;
    }
    if (!b.shapeDirty && b.shape && params == b.builtParams) return false;
    // Kept for now rather than freed, because a body's compound may point at the old shape until
    // that body is rebuilt. Prepare empties the list afterwards.
    if (b.shape) retired_.push_back(std::move(b.shape));
    if (b.mesh) retiredMeshes_.push_back(std::move(b.mesh));
    b.meshOffset = vec3(0);
    switch (b.kind) {
        case ShapeKind::Box: {
            const btVector3 half(std::max(params.x, 1e-4f), std::max(params.y, 1e-4f),
                                 std::max(params.z, 1e-4f));
            auto box = std::make_unique<btBoxShape>(half);
            // Bullet's collision margin must stay small next to the box: a smallest half size of
            // 0.02 gets 0.005 instead of 0.04.
            box->setMargin(std::min(0.04f, 0.25f * half[half.minAxis()]));
            b.shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere:
            b.shape = std::make_unique<btSphereShape>(std::max(params.x, 1e-4f));
            break;
        case ShapeKind::Capsule: {
            const float r = std::max(params.x, 1e-4f);
            // Bullet wants the distance between the centres of the end spheres: height 6 and
            // radius 1 give 4. A height below the diameter gives 0, which is a sphere.
            const float cyl = std::max(0.f, params.y - 2 * r);
            const int ax = static_cast<int>(params.z);
            if (ax == 0)
                b.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
            else if (ax == 2)
                b.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
            else
                b.shape = std::make_unique<btCapsuleShape>(r, cyl);
            break;
        }
        case ShapeKind::Mesh: {
            auto* mc = static_cast<MeshCollider*>(c);
            const auto& v = mc->localVertices();
            const auto& idx = mc->localTriangles();
            if (idx.empty()) {
                // A mesh without triangles still needs a shape for its object to point at; this
                // one touches nothing.
                b.shape = std::make_unique<btEmptyShape>();
                break;
            }
            // Stored around the centre of the scaled vertices, so coordinates stay small.
            vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
            for (const vec3& p : v) {
                lo = glm::min(lo, p * s);
                hi = glm::max(hi, p * s);
            }
            // SyncPoses adds the offset back, rotated but not scaled, as the scale is already in
            // it. Vertices from 100 to 104 give an offset of 102 and are stored from -2 to 2.
            b.meshOffset = (lo + hi) * 0.5f;
            b.mesh = std::make_unique<btTriangleMesh>(true, false);
            for (size_t i = 0; i + 2 < idx.size(); i += 3)
                b.mesh->addTriangle(ToBtVec(v[idx[i]] * s - b.meshOffset),
                                    ToBtVec(v[idx[i + 1]] * s - b.meshOffset),
                                    ToBtVec(v[idx[i + 2]] * s - b.meshOffset), false);
            // The shape reads the triangles from b.mesh without owning it, so the mesh must live
            // at least as long as the shape. That is why the two are retired together.
            b.shape = std::make_unique<btBvhTriangleMeshShape>(b.mesh.get(), true, true);
            break;
        }
    }
    b.builtParams = params;
    b.shapeDirty = false;
    b.object.setCollisionShape(b.shape.get());
    return true;
}

void PhysicsWorld::RebuildStructure() {
    auto& cols = colliders();
    auto& rbs = bodies();
    // The order of this method matters. RebuildBody converts poses, so the origin must be set
    // first, and it gathers collider shapes by owner, so the colliders must be finished before the
    // bodies.
    if (!originSet_) ChooseOrigin();
    for (Rigidbody* r : rbs)
        if (!r->state_) r->state_ = new RigidbodyState();
    for (Collider* c : cols) {
        if (!c->body_) {
            c->body_ = new ColliderBody();
            ColliderBody& b = *c->body_;
            if (dynamic_cast<SphereCollider*>(c))
                b.kind = ShapeKind::Sphere;
            else if (dynamic_cast<CapsuleCollider*>(c))
                b.kind = ShapeKind::Capsule;
            else if (dynamic_cast<MeshCollider*>(c))
                b.kind = ShapeKind::Mesh;
            else
                b.kind = ShapeKind::Box;
            b.object.setUserPointer(c);
        }
        ColliderBody& b = *c->body_;
        UpdateShape(c, b);
        Rigidbody* rb = c->attachedRigidbody();
        // An owner is a registered, simulated body that carries this collider. Under a kinematic
        // body there is no owner, so the collider acts as a fixed object that simulated bodies run
        // into.
        b.owner = (rb && rb->registryIndex_ >= 0 && !rb->isKinematic()) ? rb : nullptr;
        // Bullet pairs two objects when the group of each is in the mask of the other. Owned
        // colliders collide through their body's compound, and triggers must not push, so both get
        // 0 and are found by queries alone.
        const int mask = (b.owner || c->isTrigger()) ? 0 : kBodyGroup;
        b.object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                   (c->isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        // Group and mask are given to Bullet when an object is added, so a change takes it out and
        // adds it again.
        if (!b.inWorld || b.group != kColliderGroup || b.mask != mask) {
            if (b.inWorld) world_.removeCollisionObject(&b.object);
            b.group = kColliderGroup;
            b.mask = mask;
            world_.addCollisionObject(&b.object, b.group, b.mask);
            b.inWorld = true;
        }
    }
    for (Rigidbody* r : rbs) RebuildBody(r);
    structureDirty_ = false;
    // New objects have no pose yet and the origin may have moved, so the next sync must run even
    // if the transform count is unchanged.
    forceSync_ = true;
    partialChange_ = kNever;
}

void PhysicsWorld::RebuildBody(Rigidbody* r) {
    RigidbodyState& s = *r->state_;
    // The body leaves the world while its shape, mass and filter change, and addRigidBody below
    // enters it with the new values.
    if (s.inWorld) {
        world_.removeRigidBody(s.body.get());
        s.inWorld = false;
    }
    if (r->isKinematic()) {
        if (s.body) {
            // Saved so that the body starts from these velocities if it becomes simulated again.
            r->velocity_ = FromBtVec(s.body->getLinearVelocity());
            r->angularVelocity_ = FromBtVec(s.body->getAngularVelocity());
            s.body.reset();
        }
        s.written = false;
        return;
    }
    const Transform* t = r->transform();
    const btTransform bodyTr(ToBt(t->rotation()), ToLocal(t->position()));
    const btTransform inv = bodyTr.inverse();
    auto compound = std::make_unique<btCompoundShape>();
    for (Collider* c : colliders()) {
        ColliderBody* b = c->body_;
        // Triggers give no solid part, and mesh colliders are not taken into a moving body's
        // shape. The owner comes from RebuildStructure, which must have run before.
        if (!b || b->owner != r || c->isTrigger() || b->kind == ShapeKind::Mesh || !b->shape) continue;
        const btTransform ct(ToBt(c->transform()->rotation()), ToLocal(c->WorldCenter()));
        // The child pose is relative to the body: a body at (10,0,0) without rotation and a
        // collider at (10,1,0) give (0,1,0). The compound does not own the child shape.
        compound->addChildShape(inv * ct, b->shape.get());
    }
    const float mass = r->mass();
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = compound.get();
    if (compound->getNumChildShapes() > 0) {
        compound->calculateLocalInertia(mass, inertia);
    } else {
        if (!s.empty) s.empty = std::make_unique<btEmptyShape>();
        shape = s.empty.get();
        // Without colliders there is no shape to take inertia from. A value above zero lets torque
        // turn the body: mass 5 gives 0.5 on each axis.
        inertia = btVector3(1, 1, 1) * (0.1f * mass);
    }
    // An existing Bullet body still points at the old compound until setCollisionShape below, so
    // it is kept alive past that.
    if (s.compound) retired_.push_back(std::move(s.compound));
    s.compound = std::move(compound);
    if (!s.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        s.body = std::make_unique<btRigidBody>(info);
        s.body->setLinearVelocity(ToBtVec(r->velocity_));
        s.body->setAngularVelocity(ToBtVec(r->angularVelocity_));
        // Keeps addRigidBody from giving the body the world's gravity, which is zero; Step sets
        // gravity for each body itself.
        s.body->setFlags(s.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // The body never goes to sleep, so a new velocity or a support that moves away takes
        // effect without waking it.
        s.body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        s.body->setCollisionShape(shape);
        s.body->setMassProps(mass, inertia);
        s.body->updateInertiaTensor();
    }
    s.body->setWorldTransform(bodyTr);
    s.body->setInterpolationWorldTransform(bodyTr);
    const int c = r->constraints();
    // A set bit gives factor 0 on its axis: constraints 10, which is 2 and 8, give (0,1,0), so the
    // body moves along y alone.
    s.body->setLinearFactor(btVector3(c & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                      c & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                      c & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
    s.body->setAngularFactor(btVector3(c & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                       c & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                       c & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
    // The factors act on forces and impulses, not on speed the body already has, so that is
    // cleared on frozen axes here.
    s.body->setLinearVelocity(s.body->getLinearVelocity() * s.body->getLinearFactor());
    s.body->setAngularVelocity(s.body->getAngularVelocity() * s.body->getAngularFactor());
    // A body with the empty shape gets mask 0 and pairs with nothing, but it still moves.
    world_.addRigidBody(s.body.get(), kBodyGroup, shape == s.empty.get() ? 0 : (kColliderGroup | kBodyGroup));
    s.inWorld = true;
    // Recorded as the known pose, so SyncPoses does not take it for a jump made by game code.
    s.writtenPosition = t->position();
    s.writtenRotation = t->rotation();
    s.written = true;
}

void PhysicsWorld::SyncPoses(uint32_t layers) {
    const bool full = layers == kAllLayers;
    // A query of some layers brings only their colliders up to date; the box around all of them
    // then only grows, which is all the ray clipping needs.
    if (full) hasBounds_ = false;
    bool rebuildBodies = false;
    for (Collider* c : colliders()) {
        ColliderBody* b = c->body_;
        if (!b) continue;
        if (!full && ((layers >> c->layer()) & 1u) == 0) continue;
        const bool reshaped = UpdateShape(c, *b);
        // The owner's compound still holds the old shape and must be rebuilt before Prepare frees
        // it.
        if (reshaped && b->owner) rebuildBodies = true;
        const Transform* t = c->transform();
        const quat rot = t->rotation();
        vec3 pos = c->WorldCenter();
        if (b->kind == ShapeKind::Mesh) pos += rot * b->meshOffset;
        const btTransform pose(ToBt(rot), ToLocal(pos));
        // Most of the level stands still: its boxes in the broadphase stay as they are.
        if (reshaped || !(b->object.getWorldTransform() == pose)) {
            b->object.setWorldTransform(pose);
            // The world was told not to refresh every box by itself. Without this call the
            // broadphase would go on finding the object at its old place.
            world_.updateSingleAabb(&b->object);
        }
        const btBroadphaseProxy* p = b->object.getBroadphaseHandle();
        if (!p) continue;
        const vec3 lo = FromBtVec(p->m_aabbMin), hi = FromBtVec(p->m_aabbMax);
        if (!hasBounds_) {
            boundsMin_ = lo;
            boundsMax_ = hi;
            hasBounds_ = true;
        } else {
            boundsMin_ = glm::min(boundsMin_, lo);
            boundsMax_ = glm::max(boundsMax_, hi);
        }
    }
    if (rebuildBodies)
        for (Rigidbody* r : bodies()) RebuildBody(r);
    // A simulated body whose transform was written by someone else jumps there.
    for (Rigidbody* r : bodies()) {
        RigidbodyState* s = r->state_;
        if (!s || !s->inWorld || !s->written) continue;
        const Transform* t = r->transform();
        const vec3 p = t->position();
        const quat q = t->rotation();
        // Exact comparison is enough, because the stored pose was read from this same transform.
        // The jump below leaves the body's velocity as it is.
        if (p == s->writtenPosition && q == s->writtenRotation) continue;
        const btTransform tr(ToBt(q), ToLocal(p));
        s->body->setWorldTransform(tr);
        s->body->setInterpolationWorldTransform(tr);
        s->writtenPosition = p;
        s->writtenRotation = q;
    }
    const unsigned long now = Transform::changeCount();
    if (full) {
        syncedChange_ = now;
        forceSync_ = false;
        partialChange_ = kNever;
    } else {
        // Layers synced at the same change count add up: a query of mask 1 and then one of mask 2
        // leave 3, so another query of either needs no sync. Once a transform has changed, the set
        // starts again.
        partialLayers_ = partialChange_ == now ? partialLayers_ | layers : layers;
        partialChange_ = now;
    }
}

void PhysicsWorld::Prepare(uint32_t layers) {
    if (structureDirty_) RebuildStructure();
    const unsigned long now = Transform::changeCount();
    // While no transform has changed since the last full sync, the poses are current and a run of
    // queries costs nothing more here. A query of some layers can also be served by an earlier
    // partial sync that covers them.
    if (forceSync_ || syncedChange_ != now) {
        if (layers == kAllLayers)
            SyncPoses(kAllLayers);
        else if (partialChange_ != now || (partialLayers_ & layers) != layers)
            SyncPoses(layers);
    }
    // This must come last: by now the compounds that pointed at these shapes have been rebuilt.
    retired_.clear();
    retiredMeshes_.clear();
}

// Advances the simulation once. The order is fixed: take in changes made by game code, simulate,
// write the results to the transforms, take those in, then find the trigger pairs at the new
// poses.
void PhysicsWorld::Step(float dt) {
    Prepare();
    const btVector3 g = ToBtVec(Physics::gravity());
    for (Rigidbody* r : bodies()) {
        btRigidBody* body = BodyOf(r);
        if (!body) continue;
        // Set in each step because changing useGravity, drag or the global gravity does not mark
        // the structure dirty.
        body->setGravity(r->useGravity() ? g : btVector3(0, 0, 0));
        body->setDamping(DampingFor(r->drag(), dt), DampingFor(r->angularDrag(), dt));
    }
    // With zero substeps Bullet takes a single step of exactly dt, without its own time
    // accumulator.
    world_.stepSimulation(dt, 0);
    for (Rigidbody* r : bodies()) {
        btRigidBody* body = BodyOf(r);
        if (!body) continue;
        const btTransform& tr = body->getWorldTransform();
        Transform* t = r->transform();
        t->SetPositionAndRotation(ToWorld(tr.getOrigin()), glm::normalize(FromBt(tr.getRotation())));
        // Read back from the transform, since a conversion through parent space may round the
        // value. Storing Bullet's own numbers could make the next sync see a jump.
        r->state_->writtenPosition = t->position();
        r->state_->writtenRotation = t->rotation();
    }
    // The write-back has moved colliders along with their bodies, and their Bullet objects must
    // follow before the trigger tests.
    Prepare();
    UpdateTriggers();
}

bool PhysicsWorld::Touching(btCollisionObject* a, btCollisionObject* b) {
    TouchCallback cb;
    // Tests just these two objects and does not look at group or mask, so it works for triggers,
    // whose mask is 0.
    world_.contactPairTest(a, b, cb);
    return cb.hit;
}

void PhysicsWorld::UpdateTriggers() {
    next_.clear();
    // A pair whose messages no component on either side takes is not followed: its contact test
    // is most of the work in a crowd (every zombie's head and hands against its neighbours).
    listeners_.clear();
    for (Collider* c : colliders())
        if (c->body_ && c->body_->inWorld && c->hasTriggerReceiver()) listeners_.push_back(c);
    CandidateCallback cand;
    cand.out = &candidates_;
    for (Collider* c : colliders()) {
        ColliderBody* b = c->body_;
        if (!c->isTrigger() || !b || !b->inWorld) continue;
        const btBroadphaseProxy* p = b->object.getBroadphaseHandle();
        const bool listening = c->hasTriggerReceiver();
        candidates_.clear();
        // A listening trigger needs all its neighbours. For one that does not listen, just
        // colliders that listen can form a pair worth following, so scanning a short list of them
        // is enough.
        if (listening || listeners_.size() > kListenerScanLimit) {
            broadphase_.aabbTest(p->m_aabbMin, p->m_aabbMax, cand);
        } else {
            // Few listeners: their boxes against this one beat a walk of the broadphase tree.
            for (Collider* o : listeners_) {
                const btBroadphaseProxy* q = o->body_->object.getBroadphaseHandle();
                if ((q->m_collisionFilterGroup & kColliderGroup) &&
                    TestAabbAgainstAabb2(p->m_aabbMin, p->m_aabbMax, q->m_aabbMin, q->m_aabbMax))
                    candidates_.push_back(&o->body_->object);
            }
        }
        Rigidbody* rb = c->attachedRigidbody();
        for (btCollisionObject* obj : candidates_) {
            auto* o = static_cast<Collider*>(obj->getUserPointer());
            if (!o || o == c || o->gameObject() == c->gameObject()) continue;
            if (!listening && !o->hasTriggerReceiver()) continue;
            if (o->isTrigger() && o < c) continue;  // a pair of triggers is tested once
            // Colliders of the same body do not trigger each other.
            if (rb && o->attachedRigidbody() == rb) continue;
            if (!Touching(&b->object, obj)) continue;
            // The lower address goes first, so a pair looks the same whichever side found it and
            // can be matched with the step before.
            next_.push_back(c < o ? Pair{c, o} : Pair{o, c});
        }
    }
    // Sorting is needed twice: unique removes neighbours that are equal, and the merge below walks
    // both lists in step.
    std::sort(next_.begin(), next_.end());
    next_.erase(std::unique(next_.begin(), next_.end()), next_.end());

    events_.clear();
    // Both lists are sorted: exits first, then entries, then stays.
    for (int kind : {2, 0, 1}) {
        size_t i = 0, j = 0;
        // Merges the old and new pairs and keeps one kind in each pass. With P and Q before and Q
        // and R now, P gives an exit (2), R an entry (0) and Q a stay (1).
        while (i < pairs_.size() || j < next_.size()) {
            if (j == next_.size() || (i < pairs_.size() && pairs_[i] < next_[j])) {
                if (kind == 2) events_.push_back({pairs_[i].a, pairs_[i].b, 2});
                ++i;
            } else if (i == pairs_.size() || next_[j] < pairs_[i]) {
                if (kind == 0) events_.push_back({next_[j].a, next_[j].b, 0});
                ++j;
            } else {
                if (kind == 1) events_.push_back({next_[j].a, next_[j].b, 1});
                ++i;
                ++j;
            }
        }
    }
    // The new pairs are in place before a handler runs. If a handler unregisters a collider,
    // Forget then edits the current list, and the events being walked stay untouched.
    pairs_.swap(next_);
    for (const TriggerEvent& e : events_) Deliver(e);
    events_.clear();
}

namespace {
void SendTo(GameObject* obj, Collider* other, int kind) {
    static const char* const kNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    struct Call {
        Component* comp;
        Collider* other;
        int kind;
    } call{nullptr, other, kind};
    // Goes by index and asks for components() on each pass, because a handler may add components
    // and move the list's storage.
    for (size_t i = 0; i < obj->components().size(); ++i) {
        call.comp = obj->components()[i].get();
        if (!call.comp->alive()) continue;
        // Stays come every frame for every touching pair: only to the types that handle them.
        if (kind == 1 && !call.comp->HasHook(Component::kHookTriggerStay)) continue;
        // One captured pointer: the guard's std::function keeps it without allocating.
        World::Guard(call.comp, kNames[kind], [c = &call] {
            if (c->kind == 0)
                c->comp->OnTriggerEnter(c->other);
            else if (c->kind == 1)
                c->comp->OnTriggerStay(c->other);
            else
                c->comp->OnTriggerExit(c->other);
        });
        // The handler may have removed other from the registry, and the remaining components must
        // not be given it.
        if (!other->registered()) return;
    }
}

// Whether the collider's object or one above it has a component taking stays: the rigidbody's
// object, which gets the collider's messages too, is one of them. Cheaper than finding the body.
bool AnyStayHandlerAbove(const Collider* self) {
    for (const GameObject* o = self->gameObject(); o; o = o->parentObject())
        for (const auto& c : o->components())
            if (c->alive() && c->HasHook(Component::kHookTriggerStay)) return true;
    return false;
}

// Tells self's side about other: first the collider's own object, then the object of its rigid
// body.
void SendFrom(Collider* self, Collider* other, int kind) {
    if (kind == 1 && !AnyStayHandlerAbove(self)) return;
    GameObject* own = self->gameObject();
    Rigidbody* rb = self->attachedRigidbody();
    GameObject* rbObj = rb ? rb->gameObject() : nullptr;
    SendTo(own, other, kind);
    // An object that holds both the collider and the body is told once. The handlers just run may
    // have removed either collider, so both are checked again.
    if (rbObj && rbObj != own && self->registered() && other->registered()) SendTo(rbObj, other, kind);
}
}  // namespace

void PhysicsWorld::Deliver(const TriggerEvent& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // Handlers of earlier events in the same step may have destroyed or disabled either side; the
    // event is then dropped.
    if (!a || !b || !a->registered() || !b->registered()) return;
    SendFrom(a, b, e.kind);
    // Both sides hear of the pair, but the second just if the first side's handlers left both
    // colliders registered.
    if (a->registered() && b->registered()) SendFrom(b, a, e.kind);
}

bool PhysicsWorld::Raycast(vec3 origin, vec3 direction, float maxDistance, int layerMask, bool hitTriggers,
                           RaycastHit* nearest, std::vector<RaycastHit>* all) {
    // Comes before the checks because it also brings hasBounds_ and the extent used for clipping
    // up to date.
    Prepare(static_cast<uint32_t>(layerMask));
    if (all) all->clear();
    const float len = glm::length(direction);
    // Written as negated tests so that NaN fails as well. When the method returns false, nearest
    // is left as it was.
    if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDistance > 0) || !hasBounds_) return false;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
    const vec3 d = direction / len;
    // Clip the ray to the colliders' extent: keeps the segment short, and the hit precise.
    const btVector3 o = ToLocal(origin);
    const vec3 ol = FromBtVec(o);
    float t0 = 0, t1 = maxDistance;
    // The margin of 0.01 keeps a surface lying exactly on the edge of the extent within the
    // clipped segment.
    if (!ClipToBox(ol, d, boundsMin_ - vec3(0.01f), boundsMax_ + vec3(0.01f), t0, t1)) return false;
    const float span = t1 - t0;
    if (!(span >= 0) || !std::isfinite(span)) return false;
    const btVector3 from = ToBtVec(ol + d * t0);
    const btVector3 to = ToBtVec(ol + d * t1);

    RayCallback cb;
    cb.from = from;
    cb.dir = ToBtVec(d);
    cb.length = span;
    cb.layerMask = static_cast<uint32_t>(layerMask);
    cb.hitTriggers = hitTriggers;
    // Reused between calls to save allocations, so it must be emptied before each use.
    static thread_local std::vector<RayHitEntry> entries;
    if (all) {
        entries.clear();
        cb.all = &entries;
    }
    world_.rayTest(from, to, cb);
    auto fill = [&](RaycastHit& h, const btCollisionObject* obj, btScalar frac, const btVector3& n) {
        h.collider = static_cast<Collider*>(obj->getUserPointer());
        // Fractions refer to the clipped segment: with t0 8, a span of 4 and a fraction of 0.5,
        // the distance from the caller's origin is 10.
        h.distance = t0 + static_cast<float>(frac) * span;
        h.point = origin + d * h.distance;
        const vec3 nn = FromBtVec(n);
        const float nl = glm::length(nn);
        // Without a usable normal, the surface is taken to face the ray.
        h.normal = nl > 0 ? nn / nl : -d;
    };
    if (all) {
        for (const RayHitEntry& e : entries) {
            all->emplace_back();
            fill(all->back(), e.object, e.fraction, e.normal);
        }
        // Hits are stored in the order they were found, which says nothing about distance.
        std::sort(all->begin(), all->end(),
                  [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        if (nearest && !all->empty()) *nearest = all->front();
        return !all->empty();
    }
    if (!cb.hasHit()) return false;
    if (nearest) fill(*nearest, cb.m_collisionObject, cb.m_closestHitFraction, cb.normal);
    return true;
}

void PhysicsWorld::OverlapSphere(vec3 center, float radius, int layerMask, bool hitTriggers,
                                 std::vector<Collider*>& out) {
    Prepare(static_cast<uint32_t>(layerMask));
    out.clear();
    // One sum checks three coordinates, since a NaN or infinity in any of them makes it
    // non-finite.
    if (!(radius >= 0) || !std::isfinite(radius) || !std::isfinite(center.x + center.y + center.z)) return;
    // Radius 0 is allowed and tests what is practically a point, through a tiny sphere.
    probeShape_.setUnscaledRadius(std::max(radius, 1e-5f));
    const btVector3 c = ToLocal(center);
    probe_.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
    CandidateCallback cand;
    cand.out = &candidates_;
    candidates_.clear();
    const btVector3 r(radius, radius, radius);
    broadphase_.aabbTest(c - r, c + r, cand);
    const uint32_t mask = static_cast<uint32_t>(layerMask);
    for (btCollisionObject* obj : candidates_) {
        auto* col = static_cast<Collider*>(obj->getUserPointer());
        // The cheap filters run before the contact test, which is the costly part.
        if (!col || (col->isTrigger() && !hitTriggers) || !((mask >> col->layer()) & 1u)) continue;
        if (Touching(&probe_, obj)) out.push_back(col);
    }
}

namespace {

bool UnderObject(const Collider* c, const GameObject* root) {
    if (!root) return false;
    // The walk starts at the collider's own object, so colliders directly on root count as under
    // it. A null root excludes nothing.
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

// Solid colliders on the mask, not under the ignored object.
bool SolidFor(const btBroadphaseProxy* proxy, uint32_t layerMask, const GameObject* ignore) {
    // Compounds are skipped; the colliders of a simulated body are looked at one by one instead.
    if (!(proxy->m_collisionFilterGroup & kColliderGroup)) return false;
    auto* c = static_cast<const Collider*>(
        static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    return c && !c->isTrigger() && ((layerMask >> c->layer()) & 1u) && !UnderObject(c, ignore);
}

// Keeps the nearest surface that stands in the way of a sweep. dir must be the unit direction of
// the movement, as the normals are compared with it.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    uint32_t layerMask = 0xffffffffu;
    const GameObject* ignore = nullptr;
    btVector3 dir{0, 0, 0};
    const btCollisionObject* object = nullptr;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return SolidFor(proxy, layerMask, ignore);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A normal of no length can't be compared with the direction. Returning the old fraction
        // leaves the search as open as before.
        if (n.length2() < 1e-12f) return m_closestHitFraction;
        n.normalize();
        // A surface the capsule moves along or away from does not stop it.
        if (n.dot(dir) > -1e-3f) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            object = r.m_hitCollisionObject;
            normal = n;
            point = r.m_hitPointLocal;
        }
        return m_closestHitFraction;
    }
};

// Lists the solid colliders the probe is sunk into, with one entry for each, its deepest contact.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    uint32_t layerMask = 0xffffffffu;
    const GameObject* ignore = nullptr;
    const btCollisionObject* probe = nullptr;
    std::vector<PhysicsWorld::Penetration>* out = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return SolidFor(proxy, layerMask, ignore);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // A distance of zero or more means near or just touching, not inside.
        if (cp.getDistance() >= 0) return 0;
        // The normal lies on B and points from B toward A.
        const bool probeIsA = a->getCollisionObject() == probe;
        const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        // The order of the two objects is Bullet's choice. The sign is turned where needed, so the
        // normal leads from the other collider toward the probe, the way out.
        const btVector3 n = probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        auto* c = static_cast<Collider*>(other->getUserPointer());
        // Sunk 0.05 into a floor, the distance is -0.05 and the depth 0.05, with the normal
        // pointing up.
        const float depth = -cp.getDistance();
        for (auto& p : *out)
            if (p.collider == c) {
                if (depth > p.depth) p = {c, FromBtVec(n), depth};
                return 0;
            }
        out->push_back({c, FromBtVec(n), depth});
        return 0;
    }
};

}  // namespace

bool PhysicsWorld::SweepCapsule(vec3 centre, float radius, float straight, vec3 delta, int layerMask,
                                const GameObject* ignore, SweepHit& hit) {
    Prepare(static_cast<uint32_t>(layerMask));
    const float len = glm::length(delta);
    // A movement this short has no reliable direction and counts as meeting nothing. hit is left
    // unchanged when the method returns false.
    if (!(len > 1e-7f) || !std::isfinite(len) || !(radius > 0)) return false;
    // Bullet's capsule stands along y, and the identity rotations below keep it upright. straight
    // is the part between the round ends, so the full height is straight + 2 * radius.
    const btCapsuleShape shape(radius, std::max(0.f, straight));
    const btVector3 from = ToLocal(centre);
    const btVector3 to = from + ToBtVec(delta);
    SweepCallback cb;
    cb.layerMask = static_cast<uint32_t>(layerMask);
    cb.ignore = ignore;
    cb.dir = ToBtVec(delta / len);
    world_.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), from),
                           btTransform(btQuaternion::getIdentity(), to), cb);
    if (!cb.object) return false;
    hit.collider = static_cast<Collider*>(cb.object->getUserPointer());
    // The fraction is of the whole movement: 0.25 of a movement of length 2 is 0.5.
    hit.distance = cb.m_closestHitFraction * len;
    // The point is relative to the origin and must be converted, while distance and normal do not
    // depend on the origin.
    hit.point = ToWorld(cb.point);
    hit.normal = FromBtVec(cb.normal);
    return true;
}

void PhysicsWorld::CapsulePenetrations(vec3 centre, float radius, float straight, int layerMask,
                                       const GameObject* ignore, std::vector<Penetration>& out) {
    Prepare(static_cast<uint32_t>(layerMask));
    out.clear();
    if (!(radius > 0) || !std::isfinite(centre.x + centre.y + centre.z)) return;
    // Lives on the stack, so the probe may point at it during this call alone.
    btCapsuleShape shape(radius, std::max(0.f, straight));
    sweepProbe_.setCollisionShape(&shape);
    sweepProbe_.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToLocal(centre)));
    PenetrationCallback cb;
    cb.layerMask = static_cast<uint32_t>(layerMask);
    cb.ignore = ignore;
    cb.probe = &sweepProbe_;
    cb.out = &out;
    world_.contactTest(&sweepProbe_, cb);
    // Cleared before the shape goes out of scope, or the probe would keep a dangling pointer.
    sweepProbe_.setCollisionShape(nullptr);
}

}  // namespace engine
