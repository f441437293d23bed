#pragma once
// Pulses the alpha and/or the brightness of its renderer's material colour between the set bounds.
// The player's power-up reads `startColor` and switches `enableBrightAnimation` on the suit.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
}

namespace Rotmarch {

class AlphaAnimationScript : public engine::Component {
    ENGINE_COMPONENT(AlphaAnimationScript)
public:
    static void Describe(engine::Describer& d);

    void Start() override;
    void Update() override;

    bool isIncreasing() const { return increasing; }

    float maxAlpha = 1.f;
    float minAlpha = 0.f;
    float animationSpeed = 5.5f;
    float maxBright = 1.f;
    float minBright = 0.f;
    bool enableAlphaAnimation = false;
    bool enableBrightAnimation = false;
    std::string colorPropertyName = "_TintColor";
    engine::Color startColor{1.f, 0.92f, 0.016f, 1.f};  // yellow

private:
    std::shared_ptr<engine::Material> material;
    bool increasing = true;
    float deltaTime = 0.f;
};

}  // namespace Rotmarch
