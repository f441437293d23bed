#pragma once
// A pooled tracer: flies from where it was taken toward endPos and goes back to its pool (is
// deactivated) once it is less than 1 unit from it. It moves in steps of at least 0.03 s.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Rotmarch {

class FireLineScript : public engine::Component {
    ENGINE_COMPONENT(FireLineScript)
public:
    static void Describe(engine::Describer& d);

    engine::vec3 beginPos{0.f};
    engine::vec3 endPos{0.f};
    float speed = 0.f;      // units per second, set on the template
    float startTime = 0.f;  // game time when the component started
    float deltaTime = 0.f;  // time gathered since the last step

    void Start() override;
    void Update() override;
};

}  // namespace Rotmarch
