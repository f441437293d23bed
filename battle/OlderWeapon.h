#pragma once
// What the older gun kinds share: the reticle ray, the aim point it gives, the muzzle object's
// renderer and the gun model, a template "guns/<Name>" (the shipped configuration names no such
// gun; a test configuration does).
#include "battle/Weapon.h"
#include "engine/physics/AABB.h"

namespace engine {
class Collider;
}

namespace Rotmarch {

class ProjectileScript;

class OlderWeapon : public Weapon {
public:
    void CreateGun() override;

protected:
    // The ray from the camera through the crosshair, or with the top-down camera (when allowed)
    // from the player raised 0.5 along its facing. False without a camera (or player).
    bool ReticleRay(bool topDownFromPlayer, engine::Ray& ray) const;
    // Casts `ray` and sets aimTarget: the first hit, else 1000 units ahead of the camera.
    bool CastAim(const engine::Ray& ray, int mask, engine::RaycastHit& hit);
    // The older kinds' muzzle: the model's "gun_fire_new" child, shown while firing.
    void SetMuzzleVisible(bool on) const;
    // A copy of the registry's `templ` with its ProjectileScript (null when either is missing,
    // with an error line naming the kind).
    ProjectileScript* Launch(const engine::Template& templ, const char* templName, engine::vec3 at,
                             engine::vec3 lookDir, engine::GameObject** made = nullptr);
    // The world bounds of the first collider under `obj`; false when it has none.
    static bool ColliderBounds(engine::GameObject* obj, engine::AABB& out);
    // Every wooden box whose collider bounds meet `bounds` takes `boxDamage`.
    void HitBoxesInBounds(const engine::AABB& bounds, float boxDamage) const;
    // The magazine after a shot: count - used, kept within 0..maxCapacity.
    void UseBullets(int used);
};

}  // namespace Rotmarch
