// The character's looks: the power-up's bright suit, the see-through suit and the gun held toward
// the crosshair (kept apart from Player.cpp, whose animation includes do not mix with the render
// ones).
#include <algorithm>
#include <string_view>

#include "battle/BaseCameraScript.h"
#include "battle/Player.h"
#include "battle/Weapon.h"
#include "core/PhysicsLayer.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "screens/effects/AlphaAnimationScript.h"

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

constexpr float kAimFar = 60.f;      // metres: where the crosshair points when its ray meets nothing
constexpr float kAimNearest = 2.f;   // metres ahead of the gun: nearer points (a box beside the
                                     // camera, the floor at the feet) are not aimed at
constexpr float kAimMaxTurn = 30.f;  // degrees: the pose is already close; more would twist the body

}  // namespace

void Player::AimGunAtCrosshair() {
    const PlayerState* s = playerState;
    if (s != IDLE_STATE && s != RUN_STATE && s != SHOOT_STATE && s != RUNSHOOT_STATE) return;
    engine::Transform* view = gameCamera ? gameCamera->CameraTransform() : nullptr;
    engine::Transform* mount = weapon ? weapon->WeaponBoneTransform() : nullptr;
    if (!view || !mount || !rotateBone || !playerTransform) return;
    const glm::vec3 from = view->position(), dir = view->forward();
    const glm::vec3 ahead = playerTransform->forward();
    glm::vec3 target = from + dir * kAimFar;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from, dir, kAimFar, PhysicsLayer::AIM_MASK, hit) &&
        glm::dot(hit.point - mount->position(), ahead) > kAimNearest)
        target = hit.point;
    // Turning the chest moves the gun a little, so a second pass takes up what the first left.
    for (int pass = 0; pass < 2; ++pass) {
        // The gun mount is turned half a turn: a gun's barrel (its -z) points along the mount's -z.
        const glm::vec3 barrel = -mount->forward();
        const glm::vec3 want = target - mount->position();
        if (glm::dot(want, ahead) <= 0.f) return;
        const float angle = engine::Vec3::Angle(barrel, want);
        if (angle < 0.01f || angle > kAimMaxTurn) return;
        rotateBone->SetRotation(engine::Quat::FromToRotation(barrel, want) * rotateBone->rotation());
    }
}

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
    if (auto* pulse = part->gameObject()->GetComponent<AlphaAnimationScript>())
        pulse->enableBrightAnimation = true;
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
