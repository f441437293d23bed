/*
 * Launches one rocket per shot from the gun toward the point under the reticle and leaves flight
 * and blast to ProjectileScript. The flight speed comes from LoadConfig, and Fire copies it into
 * each rocket with the range as blast radius.
 */
#include "battle/RocketLauncher.h"

#include "battle/ProjectileScript.h"
#include "core/GameConfig.h"
#include "core/PhysicsLayer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Rotmarch {

void RocketLauncher::LoadConfig(const GameConfig& config, GameMode mode) {
    // Without a config entry the previous speed stays.
    if (const WeaponConfig* c = TakeOwnConfig(config, mode, false)) rocketFlySpeed = c->flySpeed;
}

void RocketLauncher::Init() {
    OlderWeapon::Init();
    // Set after the base Init, so this value is the one that stands.
    hitForce = 30.f;
}

void RocketLauncher::Fire(float deltaTime) {
    (void)deltaTime;
    if (!rightGun) return;
    engine::Ray ray;
    if (!ReticleRay(true, ray)) return;
    engine::RaycastHit hit;
    CastAim(ray, PhysicsLayer::RETICLE_MASK, hit);
    const engine::vec3 from = rightGun->position();
    const engine::vec3 d = engine::Vec3::Normalized(aimTarget - from);
    if (ProjectileScript* p = Launch(projectile, "projectile", from, d)) {
        p->dir = d;
        p->flySpeed = rocketFlySpeed;
        p->explodeRadius = range;
        p->life = 8.f;
        p->hitForce = hitForce;
        p->damage = damage;
        p->SetGunType(WeaponType::RocketLauncher);
    }
    // The shot time and the bullet are spent even when Launch returned no rocket.
    lastShootTime = engine::Time::time();
    UseBullets(1);
}

}  // namespace Rotmarch
