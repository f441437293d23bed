/*
 * Makes a material's colour pulse between limits, in alpha, brightness or both. Frame time is
 * gathered until at least 0.02 s has built up, then one step is applied and the count restarts.
 * Both effects share one direction flag, so either can turn the other round.
 */
#include "screens/effects/AlphaAnimationScript.h"

#include <algorithm>

#include "engine/core/FieldTraits.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "screens/effects/EffectMaterial.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(AlphaAnimationScript)

void AlphaAnimationScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("maxAlpha", &AlphaAnimationScript::maxAlpha);
    d.Field("minAlpha", &AlphaAnimationScript::minAlpha);
    d.Field("animationSpeed", &AlphaAnimationScript::animationSpeed);
    d.Field("maxBright", &AlphaAnimationScript::maxBright);
    d.Field("minBright", &AlphaAnimationScript::minBright);
    d.Field("enableAlphaAnimation", &AlphaAnimationScript::enableAlphaAnimation);
    d.Field("enableBrightAnimation", &AlphaAnimationScript::enableBrightAnimation);
    d.Field("colorPropertyName", &AlphaAnimationScript::colorPropertyName);
    d.Field("startColor", &AlphaAnimationScript::startColor);
}

void AlphaAnimationScript::Start() {
    material = effects::OwnMaterial(*this, "AlphaAnimationScript");
}

void AlphaAnimationScript::Update() {
    deltaTime += engine::Time::deltaTime();
    // At 60 frames a second one frame is about 0.017 s, so a step is taken every second frame.
    if (deltaTime < 0.02f || !material) return;

    const bool animating = enableAlphaAnimation || enableBrightAnimation;
    engine::Color c = animating ? material->GetColor(colorPropertyName) : engine::Color::White();
    // Scaled by the whole gathered time, so the pulse keeps its speed at different frame rates.
    const float step = animationSpeed * deltaTime;

    if (enableAlphaAnimation) {
        if (increasing) {
            c.a = std::clamp(c.a + step, minAlpha, maxAlpha);
            // Exact comparison works here because clamp returns the limit itself once it is
            // reached.
            if (c.a == maxAlpha) increasing = false;
        } else {
            c.a = std::clamp(c.a - step, minAlpha, maxAlpha);
            if (c.a == minAlpha) increasing = true;
        }
    }
    // Brightness shares the rising flag; its channels are deliberately left unclamped.
    if (enableBrightAnimation) {
        // Reads the flag after the alpha part may have flipped it, so brightness can turn in the
        // same step.
        if (increasing) {
            c.r += step;
            c.g += step;
            c.b += step;
            // The first channel to reach the limit turns all three, which keeps the differences
            // between them.
            if (c.r >= maxBright || c.g >= maxBright || c.b >= maxBright) increasing = false;
        } else {
            c.r -= step;
            c.g -= step;
            c.b -= step;
            if (c.r <= minBright || c.g <= minBright || c.b <= minBright) increasing = true;
        }
    }

    material->SetColor(colorPropertyName, c);
    deltaTime = 0.f;
}

}  // namespace Rotmarch
