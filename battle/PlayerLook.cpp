// The character's looks: the power-up's bright suit and the see-through suit (kept apart from
// Player.cpp, whose animation includes do not mix with the render ones).
#include <string_view>

#include "battle/Player.h"
#include "screens/effects/AlphaAnimationScript.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Rotmarch {

namespace {

// The first object of that name below root, at any depth (the characters place their suit and cap
// at different depths).
engine::Transform* FindDescendant(engine::Transform* root, std::string_view name) {
    if (!root) return nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* c = root->GetChild(i);
        if (c->gameObject()->name() == name) return c;
        if (engine::Transform* d = FindDescendant(c, name)) return d;
    }
    return nullptr;
}

}  // namespace

void Player::PowerLook() {
    engine::Debug::Log("shader6");
    // The bright look takes the suit pulse's start colour (white without a pulse), and the pulse
    // starts; the cap takes the same colour and pulses on its own.
    engine::Transform* suit = FindDescendant(playerTransform.get(), "Avatar_Suit");
    engine::Color tint{1.f, 1.f, 1.f, 1.f};
    if (suit)
        if (auto* pulse = suit->gameObject()->GetComponent<AlphaAnimationScript>()) tint = pulse->startColor;
    Brighten(suit, tint);
    if (engine::Transform* cap = FindDescendant(playerTransform.get(), "Avatar_Cap")) {
        engine::Debug::Log("shader7");
        Brighten(cap, tint);
    }
}

void Player::Brighten(engine::Transform* part, const engine::Color& tint) {
    auto* renderer = part ? part->gameObject()->GetComponent<engine::Renderer>() : nullptr;
    if (!renderer) return;
    auto material = renderer->material();
    material->SetShader("iPhone/SolidTextureBright");
    material->SetColor("_TintColor", tint);
    if (auto* pulse = part->gameObject()->GetComponent<AlphaAnimationScript>()) pulse->enableBrightAnimation = true;
}

void Player::SetTransparent(bool bTrue) {
    engine::Transform* suit = FindDescendant(playerTransform.get(), "Avatar_Suit");
    auto* renderer = suit ? suit->gameObject()->GetComponent<engine::Renderer>() : nullptr;
    if (!renderer) return;
    auto material = renderer->material();
    if (bTrue) {
        material->SetShader("iPhone/AlphaBlend_Color");
        material->SetColor("_TintColor", engine::Color{1.f, 1.f, 1.f, 0.1f});
        engine::Debug::Log("shader4");
    } else {
        material->SetShader("iPhone/SolidTexture");
        engine::Debug::Log("shader5");
    }
}

}  // namespace Rotmarch
