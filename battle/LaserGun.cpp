/*
 * Keeps one continuous beam alive while the gun fires. Fire creates the beam object if none
 * exists, DoLogic then calls FireUpdate each frame to re-aim, stretch and apply damage, and
 * StopFire destroys it. The laserObj reference is the shared state: while it is null, FireUpdate
 * does nothing.
 */
#include "battle/LaserGun.h"

#include <algorithm>

#include "battle/ProjectileScript.h"
#include "core/AudioPlayer.h"
#include "core/GameConfig.h"
#include "core/PhysicsLayer.h"
#include "core/ResourceConfigScript.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Rotmarch {

namespace {
// Walls and floors alone end the beam, so it runs on through anything on other layers.
constexpr int kBeamMask = LayerMask(PhysicsLayer::WALL, PhysicsLayer::FLOOR);  // 0x8800
}

void LaserGun::LoadConfig(const GameConfig& config, GameMode mode) {
    if (const WeaponConfig* c = TakeOwnConfig(config, mode, false)) flySpeed = c->flySpeed;
}

void LaserGun::Init() {
    OlderWeapon::Init();
    maxCapacity = 9999;
    hitForce = 0.f;
    FindMuzzle("gun_fire_new");
    laserObj = nullptr;
}

void LaserGun::Fire(float deltaTime) {
    (void)deltaTime;
    SetMuzzleVisible(true);
    engine::Ray ray;
    if (!ReticleRay(false, ray)) return;
    engine::RaycastHit hit;
    CastAim(ray, PhysicsLayer::RETICLE_MASK, hit);
    // The muzzle effect gives the start point; without it the gun's position serves, and without a
    // gun the ray's origin.
    const engine::vec3 muzzle =
        gunfire ? gunfire->transform()->position() : (rightGun ? rightGun->position() : ray.origin);
    const engine::vec3 f = engine::Vec3::Normalized(aimTarget - muzzle);
    // Repeated calls while a beam lives keep that beam and do not launch another.
    if (!laserObj) {
        engine::GameObject* made = nullptr;
        if (ProjectileScript* p =
                Launch(rConf ? rConf->laser : engine::Template{}, "laser", muzzle, f, &made)) {
            laserStartScale = made->transform()->localScale();
            p->dir = f;
            p->explodeRadius = 0.f;
            p->flySpeed = flySpeed;
            p->life = 8.f;
            p->hitForce = hitForce;
            p->damage = damage;
            p->SetGunType(WeaponType::LaserGun);
            laserObj = made;
        }
    }
    lastShootTime = engine::Time::time();
}

void LaserGun::DoLogic() {
    OlderWeapon::DoLogic();
    // The beam follows the aim and drains the magazine every frame it is live.
    if (laserObj) FireUpdate(engine::Time::deltaTime());
}

void LaserGun::FireUpdate(float deltaTime) {
    if (!laserObj) return;
    // Drains 20 per second as a fraction: a 0.05 s frame takes 1, a 0.02 s frame 0.4. This comes
    // before the aim test, so a frame without a reticle ray still pays.
    s_bulletCount =
        std::clamp(s_bulletCount - 20.f * deltaTime, 0.f, static_cast<float>(std::max(0, maxCapacity)));
    engine::Ray ray;
    if (!ReticleRay(false, ray)) return;
    engine::RaycastHit hit;
    const bool hitSomething = CastAim(ray, kBeamMask, hit);
    const engine::vec3 muzzle =
        gunfire ? gunfire->transform()->position() : (rightGun ? rightGun->position() : ray.origin);
    engine::Transform* beam = laserObj->transform();
    beam->SetPosition(muzzle);
    beam->LookAt(aimTarget);
    if (hitSomething) {
        engine::vec3 s = beam->localScale();
        // Length follows the distance: 30 units give 0.5 and 60 give 1. Without a hit the beam
        // keeps its last scale.
        s.z = glm::length(aimTarget - muzzle) * 0.5f / 30.f;
        beam->SetLocalScale(s);
    }
    const float now = engine::Time::time();
    const engine::vec3 f = engine::Vec3::Normalized(aimTarget - muzzle);
    // Limits impact effects to one per 0.03 s, placed one unit short of the surface. Within 3
    // units of the camera none is made and the time is not updated, so the next frame may try
    // again.
    if (now - lastLaserHitInitiatTime >= 0.03f && rConf && rConf->laserHit && cameraTransform) {
        const engine::vec3 at = aimTarget - f;
        if (glm::length(at - cameraTransform->position()) > 3.f) {
            engine::Instantiate(rConf->laserHit, at, engine::Quat::identity);
            lastLaserHitInitiatTime = now;
        }
    }
    // Damage is paced by the shot interval, not by frame, and reaches what HitBoxesInBounds finds
    // in the beam's bounds. The sound restarts only after it has ended.
    if (CouldMakeNextShoot()) {
        engine::AABB beamBounds;
        if (ColliderBounds(laserObj.get(), beamBounds)) HitBoxesInBounds(beamBounds, damage);
        if (!shootAudio || !shootAudio->isPlaying()) PlayShootAudio();
        lastShootTime = now;
    }
}

void LaserGun::StopFire() {
    if (laserObj) engine::Destroy(laserObj.get());
    // Cleared at once, so DoLogic stops updating the beam and the next Fire makes a new one.
    laserObj = nullptr;
    if (shootAudio) shootAudio->Stop();
    SetMuzzleVisible(false);
}

void LaserGun::PlayShootAudio() const {
    // A gun without an audio source stays silent.
    if (shootAudio) Weapon::PlayShootAudio();
}

void LaserGun::SetShootTimeNow() {
    lastShootTime = engine::Time::time();
}

}  // namespace Rotmarch
