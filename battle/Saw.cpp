/*
 * Cuts wooden boxes with the bounds of the gun's collider at each Fire call, spending no bullets.
 * GunOn and GunOff show and hide the blades as the weapon is taken up or put away.
 */
#include "battle/Saw.h"

#include "core/GameConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace Rotmarch {

void Saw::LoadConfig(const GameConfig& config, GameMode mode) {
    TakeOwnConfig(config, mode, true);
}

void Saw::Init() {
    OlderWeapon::Init();
    hitForce = 20.f;
    fireTrail = engine::GameObject::Find("muzzleFlash");
    FindMuzzle("gun_fire_new");
    InitRayShotPools("", bulletsObjectPool, firelineObjectPool, sparksObjectPool);
}

void Saw::DoLogic() {
    AutoDestructPools(bulletsObjectPool, firelineObjectPool, sparksObjectPool);
}

void Saw::Fire(float deltaTime) {
    (void)deltaTime;
    // The sound starts again only once it has stopped, so repeated Fire calls do not cut it short.
    if (!shootAudio || !shootAudio->isPlaying()) Weapon::PlayShootAudio();
    engine::AABB blade;
    // Without collider bounds nothing is cut, yet the shot time below is still recorded.
    if (ColliderBounds(gun.get(), blade)) HitBoxesInBounds(blade, BoxShotDamage());
    lastShootTime = engine::Time::time();
}

void Saw::StopFire() {
    SetMuzzleVisible(false);
}

void Saw::SetBladesVisible(bool on) const {
    if (!gun) return;
    // A blade missing from the model, or one without a renderer, is skipped.
    for (const char* name : {"Saw01", "Saw02"}) {
        engine::Transform* t = gun->transform()->Find(name);
        if (!t) continue;
        if (auto* r = t->gameObject()->GetComponent<engine::Renderer>()) r->SetEnabled(on);
    }
}

void Saw::GunOn() {
    Weapon::GunOn();
    SetBladesVisible(true);
}

void Saw::GunOff() {
    SetBladesVisible(false);
    StopFire();
}

}  // namespace Rotmarch
