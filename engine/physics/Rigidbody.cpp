/*
 * Holds a body's settings and turns velocity, force and torque calls into calls on its Bullet
 * body. Settings that shape the Bullet body (mass, kinematic, constraints) mark the world's
 * structure dirty and take effect at its next rebuild; drag and gravity are read in each step.
 * Velocities go to the Bullet body when there is one and to the stored fields otherwise.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody)

void Rigidbody::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("mass", &Rigidbody::mass_);
    d.Field("drag", &Rigidbody::drag_);
    d.Field("angularDrag", &Rigidbody::angularDrag_);
    d.Field("useGravity", &Rigidbody::useGravity_);
    d.Field("isKinematic", &Rigidbody::isKinematic_);
    d.Field("constraints", &Rigidbody::constraints_);
}

namespace {
btVector3 Bt(vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
vec3 Glm(const btVector3& v) {
    return vec3(v.x(), v.y(), v.z());
}

// The Bullet body of r, created now if the world has not caught up with r yet.
btRigidBody* Body(const Rigidbody* r) {
    PhysicsWorld* w = PhysicsWorld::instance();
    if (!w) return nullptr;
    btRigidBody* b = w->BodyOf(r);
    // A body that has just been enabled has no Bullet body until the next Prepare. Running it now
    // lets a velocity or force set right after creation reach the real body.
    if (!b && r->registryIndexForWorld() >= 0 && !r->isKinematic()) {
        w->Prepare();
        b = w->BodyOf(r);
    }
    return b;
}
}  // namespace

Rigidbody::~Rigidbody() {
    // Covers a body destroyed while still listed; after OnDisable the index is -1 and this returns
    // at once.
    PhysicsWorld::Unregister(this);
}

void Rigidbody::OnEnable() {
    // The field table writes mass_ directly, past SetMass, so the value is checked here too. The
    // negated test also catches NaN.
    if (!(mass_ > 0)) {
        Debug::LogError(
            Str("Rigidbody on '", gameObject()->Path(), "': mass ", mass_, " must be above zero; using 1"));
        mass_ = 1;
    }
    PhysicsWorld::Register(this);
}
void Rigidbody::OnDisable() {
    PhysicsWorld::Unregister(this);
}

void Rigidbody::MarkDirty() {
    PhysicsWorld::MarkStructureDirty();
}

void Rigidbody::SetMass(float m) {
    if (!(m > 0)) {
        Debug::LogError(Str("Rigidbody on '", gameObject() ? gameObject()->Path() : std::string("?"),
                            "': mass ", m, " must be above zero"));
        return;
    }
    mass_ = m;
    MarkDirty();
}

void Rigidbody::SetDrag(float d) {
    drag_ = d < 0 ? 0 : d;
}
void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = d < 0 ? 0 : d;
}
void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
}

void Rigidbody::SetIsKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    MarkDirty();
}

void Rigidbody::SetConstraints(int bits) {
    // Bits outside the six freeze flags are dropped: 127 becomes 126.
    constraints_ = bits & RigidbodyConstraints::FreezeAll;
    MarkDirty();
}

void Rigidbody::SetFreezeRotation(bool on) {
    // Position bits are kept: with constraints 2, on gives 114 and off gives 2 again.
    SetConstraints(on ? (constraints_ | RigidbodyConstraints::FreezeRotation)
                      : (constraints_ & ~RigidbodyConstraints::FreezeRotation));
}

vec3 Rigidbody::velocity() const {
    if (btRigidBody* b = Body(this)) return Glm(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(vec3 v) {
    // Stored even when a body exists; without one, RebuildBody starts the new Bullet body from
    // this value.
    velocity_ = v;
    if (btRigidBody* b = Body(this))
        b->setLinearVelocity(Bt(v) * b->getLinearFactor());  // frozen axes stay still
}

vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = Body(this)) return Glm(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(vec3 w) {
    angularVelocity_ = w;
    if (btRigidBody* b = Body(this)) b->setAngularVelocity(Bt(w) * b->getAngularFactor());
}

vec3 Rigidbody::position() const {
    return transform()->position();
}

void Rigidbody::AddForce(vec3 force, ForceMode mode) {
    btRigidBody* b = Body(this);
    if (!b) return;  // kinematic or not in a scene: forces do nothing
    const btVector3 f = Bt(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass later, so multiplying by it here makes the result
            // independent of mass.
            b->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Setting a velocity bypasses Bullet's axis factors, so they are applied by hand to
            // keep frozen axes still.
            b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
            break;
    }
}

void Rigidbody::AddTorque(vec3 torque, ForceMode mode) {
    btRigidBody* b = Body(this);
    if (!b) return;
    const btVector3 t = Bt(torque);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse tensor gives the inertia, and inertia times angular
            // acceleration is the torque needed.
            b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, vec3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    const vec3 p = position();
    // The distance uses the real explosion point, while the direction uses the lowered one. With
    // the body at (3,0,0), the explosion at the origin, radius 10, force 100 and modifier 4, the
    // fall-off is 0.7 and the direction (0.6,0.8,0), so the push is (42,56,0).
    const float dist = glm::length(p - explosionPosition);
    if (explosionRadius > 0 && dist > explosionRadius) return;
    vec3 dir = p - (explosionPosition - vec3(0, upwardsModifier, 0));
    const float len = glm::length(dir);
    // A body exactly on the point has no direction, so it goes straight up.
    dir = len > 1e-6f ? dir / len : vec3(0, 1, 0);
    const float falloff = explosionRadius > 0 ? 1.f - dist / explosionRadius : 1.f;
    AddForce(dir * (explosionForce * falloff), mode);
}

}  // namespace engine
