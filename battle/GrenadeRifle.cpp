/*
 * Shoots explosive projectiles toward the aimed point, with Init setting the pace and the magazine
 * that Fire then obeys. Fire finds its target through the reticle ray, launches the projectile
 * from just above the gun and fills in its flight and blast values.
 */
#include "battle/GrenadeRifle.h"

#include <algorithm>

#include "battle/ProjectileScript.h"
#include "core/GameConfig.h"
#include "core/PhysicsLayer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Rotmarch {

void GrenadeRifle::LoadConfig(const GameConfig& config, GameMode mode) {
    TakeOwnConfig(config, mode, false);
}

void GrenadeRifle::Init() {
    OlderWeapon::Init();
    hitForce = 10.f;
    // Seconds between shots, not a rate: after a shot at 10.0 the next can leave at 11.5.
    attackFrenquency = 1.5f;
    maxCapacity = 100;
    maxGunLoad = capacity = bulletCount = 10;
}

void GrenadeRifle::Fire(float deltaTime) {
    (void)deltaTime;
    // An early return here or below leaves the round count and shot time untouched, so a refused
    // shot costs nothing.
    if (engine::Time::time() - lastShootTime < attackFrenquency || bulletCount <= 0 || !rightGun) return;
    engine::Ray ray;
    if (!ReticleRay(false, ray)) return;
    engine::RaycastHit hit;
    CastAim(ray, PhysicsLayer::RETICLE_MASK, hit);
    engine::vec3 aim = aimTarget;
    aim.y += aim.y;
    const engine::vec3 from = rightGun->position();
    const engine::vec3 d = engine::Vec3::Normalized(aim - from);
    if (ProjectileScript* p =
            Launch(projectile, "projectile", from + engine::vec3(0.f, 0.5f, 0.f) + d * 0.1f, -d)) {
        p->dir = d;
        p->explodeRadius = 5.f;
        p->flySpeed = 50.f;
        p->hitForce = hitForce;
        p->damage = damage;  // a grenade with the template's 0 would blast for nothing
        p->SetGunType(WeaponType::GrenadeRifle);
    }
    lastShootTime = engine::Time::time();
    // Each grenade uses a round; without this the rifle never runs dry.
    bulletCount = std::clamp(bulletCount - 1, 0, maxCapacity);
}

}  // namespace Rotmarch
