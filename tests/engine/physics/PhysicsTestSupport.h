/*
 * Creates named objects that carry a single box or sphere collider, and supplies the floor height
 * the physics tests build on.
 */
#pragma once
// Small builders shared by the physics tests.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

namespace physicstest {

inline constexpr float kFloor = 10000.1f;

// The position is the box's centre and size its full extents, so a box resting on the floor needs
// kFloor plus half its height.
inline engine::GameObject* Box(const std::string& name, engine::vec3 pos, engine::vec3 size, int layer = 0) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->SetLayer(layer);
    o->transform()->SetPosition(pos);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    return o;
}

// Solid unless trigger is passed as true; the object keeps its default layer.
inline engine::GameObject* Ball(const std::string& name, engine::vec3 pos, float radius,
                                bool trigger = false) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->transform()->SetPosition(pos);
    auto* s = o->AddComponent<engine::SphereCollider>();
    s->SetRadius(radius);
    s->SetIsTrigger(trigger);
    return o;
}

}  // namespace physicstest
