/*
 * Supplies the steps that the older guns build a shot from: find the aim ray, cast it, launch a
 * projectile or hit boxes, then pay for the round. ReticleRay comes before CastAim, which stores
 * the aim point in aimTarget for the later steps. Failures are reported through a false or null
 * result, so a caller can give up the shot before it takes ammunition.
 */
#include "battle/OlderWeapon.h"

#include <algorithm>
#include <cctype>

#include "battle/BaseCameraScript.h"
#include "battle/GameScene.h"
#include "battle/Player.h"
#include "battle/ProjectileScript.h"
#include "core/PhysicsLayer.h"
#include "enemies/WoodBoxScript.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Str.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace Rotmarch {

void OlderWeapon::CreateGun() {
    if (Name.empty()) return;
    // The name becomes part of a template path: letters, digits and '_' only.
    const bool plain =
        std::all_of(Name.begin(), Name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    // A name such as "Gun-2" fails on its dash and never reaches the template loader.
    if (!plain) {
        engine::Debug::LogError(
            engine::Str("Weapon \"", Name, "\": not a model name; the gun gets no model"));
        return;
    }
    const engine::Template model = engine::Resources::LoadTemplate("guns/" + Name);
    if (!model) return;
    // Without a player the model is created at the origin, unrotated.
    engine::vec3 pos(0.f);
    engine::quat rot = engine::Quat::identity;
    if (engine::Transform* t = PlayerTransform()) {
        pos = t->position();
        rot = t->rotation();
    }
    gun = engine::Instantiate(model, pos, rot);
}

bool OlderWeapon::ReticleRay(bool topDownFromPlayer, engine::Ray& ray) const {
    if (topDownFromPlayer && TopDownCamera()) {
        engine::Transform* p = PlayerTransform();
        if (!p) return false;
        ray = engine::Ray(p->position() + p->forward() * 0.5f, p->forward());
        return true;
    }
    if (!cameraTransform) return false;
    const engine::vec3 origin = cameraTransform->position();
    if (cameraComponent && gameCamera) {
        const glm::vec2 r = gameCamera->ReticlePosition();
        // The y axis is flipped between the two screen spaces: at height 720 a reticle y of 200
        // becomes 520. The depth of 50 only places the point ahead of the camera, as the direction
        // is normalized below.
        const engine::vec3 world = cameraComponent->ScreenToWorldPoint(
            engine::vec3(r.x, static_cast<float>(engine::Screen::height()) - r.y, 50.f));
        const engine::vec3 d = world - origin;
        // A zero vector can't be normalized, so that case drops to the camera's forward direction.
        if (glm::dot(d, d) > 0.f) {
            ray = engine::Ray(origin, glm::normalize(d));
            return true;
        }
    }
    ray = engine::Ray(origin, cameraTransform->forward());
    return true;
}

bool OlderWeapon::CastAim(const engine::Ray& ray, int mask, engine::RaycastHit& hit) {
    if (engine::Physics::Raycast(ray, hit, 1000.f, mask)) {
        aimTarget = hit.point;
        return true;
    }
    // A miss still leaves a usable far aim point, taken along the ray itself when there is no
    // camera.
    aimTarget = cameraTransform ? cameraTransform->TransformPoint(engine::vec3(0.f, 0.f, 1000.f))
                                : ray.GetPoint(1000.f);
    return false;
}

void OlderWeapon::SetMuzzleVisible(bool on) const {
    if (!gunfire) return;
    // Switches the renderers and not the object, so the muzzle's transform stays available as the
    // shot's start. The true argument includes inactive children.
    for (engine::Renderer* r : gunfire->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(on);
}

ProjectileScript* OlderWeapon::Launch(const engine::Template& templ, const char* templName, engine::vec3 at,
                                      engine::vec3 lookDir, engine::GameObject** made) {
    // Cleared first, so that every failure leaves the caller with null and not a stale pointer.
    if (made) *made = nullptr;
    if (!templ) {
        engine::Debug::LogError(engine::Str("Weapon \"", Name, "\": the registry has no \"", templName,
                                            "\"; the shot is not launched"));
        return nullptr;
    }
    engine::GameObject* obj = engine::Instantiate(templ, at, engine::Quat::LookRotation(lookDir));
    auto* script = obj ? obj->GetComponent<ProjectileScript>() : nullptr;
    if (!script) {
        engine::Debug::LogError(engine::Str("Weapon \"", Name, "\": the template \"", templName,
                                            "\" has no ProjectileScript; the shot is not launched"));
        // The copy is already in the scene by now and would stay there without this.
        if (obj) engine::Destroy(obj);
        return nullptr;
    }
    script->launcher = PlayerTransform();
    if (made) *made = obj;
    return script;
}

bool OlderWeapon::ColliderBounds(engine::GameObject* obj, engine::AABB& out) {
    if (!obj) return false;
    auto* c = obj->GetComponentInChildren<engine::Collider>(true);
    if (!c) return false;
    out = c->bounds();
    return true;
}

void OlderWeapon::HitBoxesInBounds(const engine::AABB& bounds, float boxDamage) const {
    if (!gameScene) return;
    // The loop walks its own list, so a hit that changes the scene's boxes can't upset it.
    const std::vector<engine::Ref<engine::GameObject>> boxes = gameScene->GetWoodBoxes();
    for (const auto& box : boxes) {
        engine::AABB b;
        // The order counts: ColliderBounds must fill b before Intersects reads it.
        if (!box || !ColliderBounds(box.get(), b) || !b.Intersects(bounds)) continue;
        if (auto* script = box->GetComponent<WoodBoxScript>()) script->OnHit(boxDamage);
    }
}

void OlderWeapon::UseBullets(int used) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp doesn't allow.
    // Using 5 of 3 rounds leaves 0.
    SetBulletCount(std::clamp(BulletCount() - used, 0, std::max(0, maxCapacity)));
}

}  // namespace Rotmarch
