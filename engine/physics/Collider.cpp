#include "engine/physics/Collider.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

void Collider::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("isTrigger", &Collider::isTrigger_);
    d.Field("center", &Collider::center_);
}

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
    if (body_) body_->shapeDirty = true;
    PhysicsWorld::MarkStructureDirty();
}

int Collider::layer() const {
    return gameObject() ? gameObject()->layer() : 0;
}

AABB Collider::bounds() const {
    return ComputeBounds();
}

Rigidbody* Collider::attachedRigidbody() const {
    // As GetComponentInParent<Rigidbody>(), asked once per trigger contact per frame: the name test
    // goes first, so most components cost no dynamic_cast (registered subclasses answer it too).
    for (const GameObject* o = gameObject(); o; o = o->parentObject())
        for (const auto& c : o->components())
            if (c->alive() && c->IsKindOf(Rigidbody::StaticTypeName()))
                if (auto* r = dynamic_cast<Rigidbody*>(c.get())) return r;
    return nullptr;
}

vec3 Collider::WorldCenter() const {
    return transform()->TransformPoint(center_);
}

}  // namespace engine
