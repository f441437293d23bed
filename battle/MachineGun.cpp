/*
 * Fires a gun whose hits are settled by one raycast, with pooled bullets, tracers and sparks drawn
 * from the same result. Init has to run first, since it sets the pools, spread and force that the
 * firing methods read. Fire gets its ray and aim point from the OlderWeapon helpers, damages what
 * the ray met and then takes one round from the shared magazine. FireUpdate lets the deflection
 * wander between shots, and StopFire clears it and hides the muzzle.
 */
#include "battle/MachineGun.h"

#include <algorithm>
#include <cstdlib>

#include "battle/Player.h"
#include "core/GameConfig.h"
#include "core/PhysicsLayer.h"
#include "core/ResourceConfigScript.h"
#include "enemies/Enemy.h"
#include "enemies/WoodBoxScript.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Rotmarch {

namespace {
// The aim ray passes through objects on other layers, so they neither stop a shot nor cost a
// round.
constexpr int kShotMask =
    LayerMask(PhysicsLayer::ENEMY, PhysicsLayer::WALL, PhysicsLayer::FLOOR, PhysicsLayer::WOODBOX);
}

void MachineGun::LoadConfig(const GameConfig& config, GameMode mode) {
    TakeOwnConfig(config, mode, false);
}

void MachineGun::Init() {
    OlderWeapon::Init();
    // UseBullets clamps to this ceiling. These values follow the base Init so that they win over
    // whatever it assigns.
    maxCapacity = 9999;
    attackFrenquency = 0.25f;
    maxDeflection = 4.f;
    hitForce = 20.f;
    FindMuzzle("gun_fire_new");
    const ResourceConfigScript* r = rConf;
    bulletsObjectPool.Init("Bullets", r ? r->bullets : engine::Template{}, 6, 1.f);
    firelineObjectPool.Init("Firelines", r ? r->fireline : engine::Template{}, 20, 0.5f);
    sparksObjectPool.Init("Sparks", r ? r->hitparticles : engine::Template{}, 3, 0.22f);
}

void MachineGun::DoLogic() {
    AutoDestructPools(bulletsObjectPool, firelineObjectPool, sparksObjectPool);
}

void MachineGun::Fire(float deltaTime) {
    (void)deltaTime;
    SetMuzzleVisible(true);
    engine::Ray ray;
    if (!ReticleRay(true, ray)) return;
    engine::RaycastHit hit;
    if (!CastAim(ray, kShotMask, hit)) return;  // a shot into nothing uses no round
    engine::Transform* playerTrans = PlayerTransform();
    // Depth of the aim point in the player's own space. Above 2 there is room for tracers and
    // sparks; without a player it is 0, which counts as close.
    const float z = playerTrans ? playerTrans->InverseTransformPoint(aimTarget).z : 0.f;
    const engine::vec3 gunPos = rightGun ? rightGun->position() : ray.origin;
    engine::Transform* muzzle = gunfire ? gunfire->transform() : rightGun.get();
    const engine::vec3 muzzlePos = muzzle ? muzzle->position() : gunPos;
    const engine::vec3 d = engine::Vec3::Normalized(aimTarget - muzzlePos);
    if (z > 2.f) {
        // Odd steps shift along local y and even ones along x: -1 and 1 give y -1.5 and 1.5, -2
        // and 2 give x 3 and -3, 0 stays central. Starts lie 4, 3, 2, 3 and 4 units ahead.
        for (int i = -2; i <= 2; ++i) {
            const engine::vec3 local =
                (std::abs(i) % 2 == 1 ? engine::vec3(0.f, 1.f, 0.f) : engine::vec3(-1.f, 0.f, 0.f)) *
                static_cast<float>(i) * 1.5f;
            const engine::vec3 offset = muzzle ? muzzle->TransformDirection(local) : local;
            LaunchTracer(firelineObjectPool, muzzlePos + offset + d * static_cast<float>(std::abs(i) + 2), d,
                         true, hit.point);
        }
    }
    if (z > 2.f)
        bulletsObjectPool.CreateObject(gunPos, d);
    else
        bulletsObjectPool.CreateObject(gunPos, engine::Quat::identity);

    engine::GameObject* obj = hit.gameObject();
    if (obj && obj->name().starts_with("E_")) {
        Enemy* enemy = EnemyOfHit(obj);
        // A dead enemy gets no sparks or damage, yet the shot still uses its round.
        if (enemy && enemy->GetState() != Enemy::DEAD_STATE) {
            if (z > 2.f) sparksObjectPool.CreateObject(hit.point, -ray.direction);
            DamageProperty dp;
            dp.hitForce = ray.direction * hitForce;
            dp.damage = damage * (player ? player->PowerBuff() : 1.f);
            const int r = engine::Random::Range(0, 100);
            bool inRange = false;
            if (playerTrans) {
                const engine::vec3 off = enemy->GetPosition() - playerTrans->position();
                inRange = glm::dot(off, off) < range * range;
            }
            // Within range the hit is certain. Beyond it the roll, 0 to 99, must fall below
            // accuracy: at 70, rolls 0 to 69 hit.
            if (inRange || static_cast<float>(r) < accuracy) enemy->OnHit(dp, WeaponType::MachineGun);
        }
    } else if (obj) {
        if (z > 2.f) sparksObjectPool.CreateObject(hit.point, -ray.direction);
        if (obj->layer() == PhysicsLayer::WOODBOX)
            if (auto* box = obj->GetComponent<WoodBoxScript>()) box->OnHit(BoxShotDamage());
    }
    // A sound still playing is left to finish, so rapid shots don't restart it.
    if (!shootAudio || !shootAudio->isPlaying()) Weapon::PlayShootAudio();
    UseBullets(1);
    SetPlayerLastHit(hit.point);
    lastShootTime = engine::Time::time();
}

void MachineGun::FireUpdate(float deltaTime) {
    (void)deltaTime;
    // A random walk per call, not per second: each axis moves by up to 0.5 and stops at the limit,
    // so 3.8 plus 0.5 becomes 4.
    deflection.x =
        std::clamp(deflection.x + engine::Random::Range(-0.5f, 0.5f), -maxDeflection, maxDeflection);
    deflection.y =
        std::clamp(deflection.y + engine::Random::Range(-0.5f, 0.5f), -maxDeflection, maxDeflection);
}

void MachineGun::StopFire() {
    deflection = glm::vec2(0.f);
    SetMuzzleVisible(false);
}

}  // namespace Rotmarch
