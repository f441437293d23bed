/*
 * Ties a collider's place in the physics world to its component life: enabling registers it,
 * disabling or destroying it unregisters it. The setters only store the value and mark state
 * dirty, leaving the rebuild to the physics world. Both questions about who gets trigger messages
 * are answered from one cached walk over the object and its parents.
 */
#include "engine/physics/Collider.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

void Collider::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("isTrigger", &Collider::isTrigger_);
    d.Field("center", &Collider::center_);
}

// OnDisable may already have unregistered this collider, so Unregister can be reached twice for
// the same one.
Collider::~Collider() {
    PhysicsWorld::Unregister(this);
}

void Collider::OnEnable() {
    PhysicsWorld::Register(this);
}
void Collider::OnDisable() {
    PhysicsWorld::Unregister(this);
}

void Collider::SetIsTrigger(bool on) {
    // An unchanged value returns early, so repeating a setting does not force a rebuild.
    if (on == isTrigger_) return;
    isTrigger_ = on;
    PhysicsWorld::MarkStructureDirty();
}

void Collider::SetCenter(vec3 c) {
    if (c == center_) return;
    center_ = c;
    MarkShapeDirty();
}

void Collider::MarkShapeDirty() {
    // body_ can be null, but the structure is marked dirty either way.
    if (body_) body_->shapeDirty = true;
    PhysicsWorld::MarkStructureDirty();
}

int Collider::layer() const {
    return gameObject() ? gameObject()->layer() : 0;
}

AABB Collider::bounds() const {
    return ComputeBounds();
}

const Collider::Receivers& Collider::receivers() const {
    Receivers& r = receivers_;
    const unsigned long long components = World::componentsVersion(), hierarchy = GameObject::hierarchyVersion();
    // Objects outside the world (templates) change without moving the versions: never kept.
    if (registered() && r.components == components && r.hierarchy == hierarchy) return r;
    // Starting from a null body drops the earlier answer and keeps the loop below climbing until
    // the nearest Rigidbody is found.
    r = Receivers{registered() ? components : 0, registered() ? hierarchy : 0, nullptr, false};
    // As GetComponentInParent<Rigidbody>(): the name test goes first, so most components cost no
    // dynamic_cast (registered subclasses answer it too).
    for (const GameObject* o = gameObject(); o && !r.body; o = o->parentObject())
        for (const auto& c : o->components())
            if (c->alive() && c->IsKindOf(Rigidbody::StaticTypeName()))
                if ((r.body = dynamic_cast<Rigidbody*>(c.get()))) break;
    // Enabled state is not tested, because disabled components receive trigger messages too.
    auto listens = [](const GameObject* o) {
        for (const auto& c : o->components())
            if (c->alive() && c->HasHook(Component::kHookTriggers)) return true;
        return false;
    };
    r.listening = listens(gameObject()) || (r.body && listens(r.body->gameObject()));
    return r;
}

Rigidbody* Collider::attachedRigidbody() const {
    return receivers().body;
}

bool Collider::hasTriggerReceiver() const {
    return receivers().listening;
}

vec3 Collider::WorldCenter() const {
    return transform()->TransformPoint(center_);
}

}  // namespace engine
