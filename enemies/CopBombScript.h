#pragma once
// A thrown bomb: explodeTime seconds after it starts it goes off, hurting the player by damage
// when the player stands within radius and no wall is between them, then leaves the rocket
// explosion effect and removes itself.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Rotmarch {

class CopBombScript : public engine::Component {
    ENGINE_COMPONENT(CopBombScript)
public:
    static void Describe(engine::Describer& d);

    float startTime = 0.f;
    float explodeTime = 4.f;
    float radius = 5.f;
    float damage = 20.f;
    glm::vec3 speed{0.f};  // kept for the data; the bomb moves by its body

    void Start() override;
    void Update() override;

private:
    void Explode();
    bool exploded = false;
};

}  // namespace Rotmarch
