/*
 * Animates material textures by swapping them or by shifting their offset. Each component fetches
 * its material once in Start and keeps it; without one, the texture work is skipped on every
 * update. The flip-book counts frame time, whereas both scrolling effects derive their offset from
 * the absolute game time, so they need no running total. The bubble also scales its transform,
 * which goes on even without a material.
 */
#include "screens/effects/TextureAnimationScripts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldTraits.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "screens/effects/EffectMaterial.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(Animation2DScript)
ENGINE_REGISTER_COMPONENT(UVAnimationScript)
ENGINE_REGISTER_COMPONENT(PopoAnimationScript)

namespace {

// Moves the texture by `offset` along the chosen axes; with neither the texture is left alone.
void ScrollTexture(engine::Material& m, const std::string& property, bool u, bool v, float offset) {
    if (!u && !v) return;
    m.SetTextureOffset(property, engine::vec2(u ? offset : 0.f, v ? offset : 0.f));
}

}  // namespace

void Animation2DScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("frameRate", &Animation2DScript::frameRate);
    d.Field("textures", &Animation2DScript::textures);
    d.Field("texturePropertyName", &Animation2DScript::texturePropertyName);
}

void Animation2DScript::Start() {
    material = effects::OwnMaterial(*this, "Animation2DScript");
}

void Animation2DScript::Update() {
    deltaTime += engine::Time::deltaTime();
    if (deltaTime <= frameRate) return;
    // The remainder is dropped and one update advances one picture at most, so a long frame slows
    // the flip-book instead of skipping pictures.
    deltaTime = 0.f;
    if (textures.empty() || !material) return;
    // Wraps before the index is used: with three textures it runs 1, 2, 0. The check also catches
    // a list that has become shorter.
    if (++currentIndex >= static_cast<int>(textures.size())) currentIndex = 0;
    material->SetTexture(texturePropertyName, textures[currentIndex]);
}

void UVAnimationScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("u", &UVAnimationScript::u);
    d.Field("v", &UVAnimationScript::v);
    d.Field("scrollSpeed", &UVAnimationScript::scrollSpeed);
    d.Field("alphaPropertyName", &UVAnimationScript::alphaPropertyName);
    d.Field("texturePropertyName", &UVAnimationScript::texturePropertyName);
}

void UVAnimationScript::Start() {
    material = effects::OwnMaterial(*this, "UVAnimationScript");
}

void UVAnimationScript::Update() {
    if (!material) return;
    // Only the fractional part is kept, which holds the offset within one texture width: 2.75 s at
    // speed 1 gives 0.75.
    ScrollTexture(*material, texturePropertyName, u, v, std::fmod(engine::Time::time() * scrollSpeed, 1.f));
}

void PopoAnimationScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("u", &PopoAnimationScript::u);
    d.Field("v", &PopoAnimationScript::v);
    d.Field("scrollSpeed", &PopoAnimationScript::scrollSpeed);
    d.Field("scaleSpeed", &PopoAnimationScript::scaleSpeed);
    d.Field("alphaPropertyName", &PopoAnimationScript::alphaPropertyName);
    d.Field("texturePropertyName", &PopoAnimationScript::texturePropertyName);
}

void PopoAnimationScript::Start() {
    material = effects::OwnMaterial(*this, "PopoAnimationScript");
    if (material) alpha = material->GetFloat(alphaPropertyName);
    // A random phase keeps bubbles that scroll at the same speed from drifting in step.
    rndUV = engine::Random::value();
    // The upper bound is exclusive for whole numbers, so this gives 2, 3 or 4, which maxScale()
    // turns into 0.3, 0.4 or 0.5.
    rndScale = engine::Random::Range(2, 5);
}

void PopoAnimationScript::Update() {
    if (material)
        ScrollTexture(*material, texturePropertyName, u, v,
                      std::fmod(engine::Time::time() * scrollSpeed + rndUV, 1.f));
    // The floor of 0.01 keeps the scale above zero from the first update. At the default speed of
    // 0.1 per second, a 0.5 bubble is full-grown after about 5 s.
    currentScale = std::clamp(currentScale + engine::Time::deltaTime() * scaleSpeed, 0.01f, maxScale());
    transform()->SetLocalScale(engine::vec3(currentScale));
}

}  // namespace Rotmarch
