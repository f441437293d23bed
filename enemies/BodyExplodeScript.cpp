/*
 * Start gathers the transforms and computes the directions; Update then pairs the two lists by
 * index, so their order must stay fixed in between.
 */
#include "enemies/BodyExplodeScript.h"

#include <algorithm>
#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(BodyExplodeScript)

void BodyExplodeScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void BodyExplodeScript::Start() {
    trans.clear();
    // Calls itself for each child, parent first; a std::function can be captured by name for that.
    const std::function<void(engine::Transform*)> gather = [&](engine::Transform* t) {
        trans.emplace_back(t);
        for (engine::Transform* c : t->children()) gather(c);
    };
    gather(transform());
    for (const auto& t : trans) engine::Debug::Log(t->gameObject()->name());
    // A seventh of a full turn each time: the object ends where it began, the directions spread.
    for (glm::vec3& d : dir) {
        // About 51.4 degrees; turning comes before reading, so the first direction is already one
        // step round.
        transform()->Rotate(engine::Vec3::up, 360.f / kPieces);
        d = transform()->forward();
    }
}

void BodyExplodeScript::Update() {
    const float dt = engine::Time::deltaTime();
    // With 4 transforms only 4 directions are used; with 12, the last 5 transforms get no move of
    // their own.
    const size_t n = std::min(trans.size(), dir.size());
    for (size_t i = 0; i < n; ++i)
        if (trans[i]) trans[i]->Translate(dir[i] * dt, engine::Space::World);
}

}  // namespace Rotmarch
