/*
 * Keeps a list of locked targets and sends one projectile at each of them when fired. AutoAim
 * moves the markers on each call and, when the AUTOLOCK timer is ready, drops stale locks and adds
 * at most one new one, preferring enemies to wooden boxes. Fire turns the whole list into
 * projectiles and empties it, so a later shot needs new locks. Init has to run first, because it
 * sets the timer and the lock area that the searches test against.
 */
#include "battle/Sniper.h"

#include "battle/BaseCameraScript.h"
#include "battle/GameScene.h"
#include "battle/ProjectileScript.h"
#include "core/GameConfig.h"
#include "core/PhysicsLayer.h"
#include "core/TimerManager.h"
#include "core/TimerName.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Window.h"

namespace Rotmarch {

namespace {
constexpr int kBoxSightMask = LayerMask(PhysicsLayer::WALL, PhysicsLayer::FLOOR, PhysicsLayer::WOODBOX);
}

void Sniper::LoadConfig(const GameConfig& config, GameMode mode) {
    if (const WeaponConfig* c = TakeOwnConfig(config, mode, false)) flySpeed = c->flySpeed;
}

void Sniper::Init() {
    OlderWeapon::Init();
    maxCapacity = 9999;
    hitForce = 60.f;
    nearestEnemyInfoList.clear();
    locked = false;
    TimerManager::GetInstance().SetTimer(TimerName::AUTOLOCK, attackFrenquency, false);
    // Without an area nothing is ever strictly inside it and nothing would ever lock: the screen
    // less the trim margins.
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // On a 960 by 640 screen with margins of 25 this gives a 910 by 590 area starting at (25, 25).
    // The max keeps the size from going negative on a screen narrower than both margins.
    lockAreaRect = engine::Rect(trimWidth, trimHeight, std::max(0.f, w - 2.f * trimWidth),
                                std::max(0.f, h - 2.f * trimHeight));
}

bool Sniper::ScreenPoint(engine::vec3 p, glm::vec2& out) const {
    if (!cameraComponent) return false;
    const engine::vec3 s = cameraComponent->WorldToScreenPoint(p);
    // The camera measures y from the bottom, the lock area from the top: on a screen 640 high, 600
    // becomes 40. The point is written even when it lies behind the camera, so callers that need a
    // visible target must check the result.
    out = glm::vec2(s.x, static_cast<float>(engine::Screen::height()) - s.y);
    return s.z > 0.f;
}

bool Sniper::InLockArea(glm::vec2 p) const {
    const engine::Rect& r = lockAreaRect;
    return p.x > r.xMin() && p.x < r.xMax() && p.y > r.yMin() && p.y < r.yMax();
}

bool Sniper::AlreadyLocked(const engine::Transform* t) const {
    for (const NearestEnemyInfo& info : nearestEnemyInfoList)
        if (info.transform.get() == t) return true;
    return false;
}

void Sniper::AutoAim(float deltaTime) {
    for (NearestEnemyInfo& info : nearestEnemyInfoList) {
        if (!info.transform) continue;
        glm::vec2 s;
        ScreenPoint(info.transform->position(), s);
        info.screenPos = s;
        // A frame of 0.016 s closes 16% of the gap to the target. The clamp stops the marker from
        // overshooting on frames longer than 0.1 s.
        const float k = std::clamp(deltaTime * 10.f, 0.f, 1.f);
        info.currentScreenPos += (s - info.currentScreenPos) * k;
    }
    TimerManager& timers = TimerManager::GetInstance();
    // Markers ease on every call, but locks are dropped and added only when the timer allows.
    if (!timers.Ready(TimerName::AUTOLOCK)) return;

    // Walks backwards so that an erase shifts only entries already visited.
    for (int i = static_cast<int>(nearestEnemyInfoList.size()) - 1; i >= 0; --i) {
        NearestEnemyInfo& info = nearestEnemyInfoList[static_cast<size_t>(i)];
        glm::vec2 s;
        const bool keep = info.transform && ScreenPoint(info.transform->position(), s) &&
                          engine::Rect(lockAreaRect).Contains(s);
        if (keep) continue;
        // A box lock owns the AimPoint object made for it further down, so that object goes with
        // the lock. This must come before the erase, which removes the entry holding the
        // reference.
        if (info.transform && info.transform->gameObject()->layer() == PhysicsLayer::WOODBOX_AIM)
            engine::Destroy(info.transform->gameObject());
        nearestEnemyInfoList.erase(nearestEnemyInfoList.begin() + i);
    }

    if (static_cast<int>(nearestEnemyInfoList.size()) < maxLocks && rightGun && gameScene) {
        const engine::vec3 from = rightGun->position();
        // Compared with squared distances, so the reach is about 316 units. The box search reuses
        // it.
        float best = 99999.f;
        engine::Transform* bestT = nullptr;
        glm::vec2 bestScreen{0.f};
        for (const auto& [id, e] : gameScene->GetEnemies()) {
            if (!e || e->GetState() == Enemy::DEAD_STATE) continue;
            engine::Transform* aim = e->GetAimedTransform();
            if (!aim || AlreadyLocked(aim)) continue;
            glm::vec2 s;
            if (!ScreenPoint(aim->position(), s) || !InLockArea(s)) continue;
            const engine::vec3 off = aim->position() - from;
            const float sq = glm::dot(off, off);
            // The cheap distance test comes before the raycast, so only a candidate nearer than
            // the best so far costs a ray.
            if (!(sq < best)) continue;
            engine::RaycastHit hit;
            // The sight line is clear when the ray hits nothing or when its first hit is an object
            // whose name starts with "E_".
            const bool blocked = engine::Physics::Raycast(from, engine::Vec3::Normalized(off), 1000.f,
                                                          PhysicsLayer::RETICLE_MASK, hit) &&
                                 !(hit.gameObject() && hit.gameObject()->name().starts_with("E_"));
            if (blocked) continue;
            best = sq;
            bestT = aim;
            bestScreen = s;
        }
        // Boxes are considered only when no enemy qualified, so even a distant enemy wins over a
        // near box.
        if (!bestT) {
            engine::GameObject* bestBox = nullptr;
            engine::vec3 bestAt(0.f);
            const std::vector<engine::Ref<engine::GameObject>> boxes = gameScene->GetWoodBoxes();
            for (const auto& box : boxes) {
                if (!box) continue;
                // A locked box carries an AimPoint child, so skipping boxes with children avoids
                // locking one twice. With an empty list there is no lock to duplicate and the test
                // is not applied.
                if (!nearestEnemyInfoList.empty() && box->transform()->childCount() > 0) continue;
                const engine::vec3 at = box->transform()->position() + engine::vec3(0.f, 0.6f, 0.f);
                glm::vec2 s;
                if (!ScreenPoint(at, s) || !InLockArea(s)) continue;
                const engine::vec3 off = at - from;
                const float sq = glm::dot(off, off);
                if (!(sq < best)) continue;
                engine::RaycastHit hit;
                const bool blocked =
                    engine::Physics::Raycast(from, engine::Vec3::Normalized(off), 1000.f, kBoxSightMask,
                                             hit) &&
                    !(hit.gameObject() && hit.gameObject()->layer() == PhysicsLayer::WOODBOX);
                if (blocked) continue;
                best = sq;
                bestBox = box.get();
                bestAt = at;
                bestScreen = s;
            }
            if (bestBox) {
                // Being a child of the box, the aim point follows it. Its layer is what the drop
                // pass above checks before destroying it.
                engine::GameObject* point = engine::GameObject::Create("AimPoint", bestBox->transform());
                point->transform()->SetPosition(bestAt);
                point->SetLayer(PhysicsLayer::WOODBOX_AIM);
                bestT = point->transform();
            }
        }
        if (bestT) {
            NearestEnemyInfo info;
            info.transform = bestT;
            info.screenPos = bestScreen;
            info.distance = best;
            // The marker starts at the crosshair when there is a camera and glides from there to
            // the target.
            info.currentScreenPos = gameCamera ? gameCamera->ReticlePosition() : bestScreen;
            nearestEnemyInfoList.push_back(info);
            locked = true;
            PlayShootAudio();
        }
    }
    // Reached whether or not a target was found, so an unsuccessful search uses up the timer's
    // turn too.
    timers.Do(TimerName::AUTOLOCK);
}

void Sniper::Fire(float deltaTime) {
    (void)deltaTime;
    if (rightGun) {
        for (const NearestEnemyInfo& info : nearestEnemyInfoList) {
            if (!info.transform) continue;
            const engine::vec3 from = rightGun->position();
            const engine::vec3 d = engine::Vec3::Normalized(info.transform->position() - from);
            // The projectile starts one unit above the gun. Launch is given the reversed
            // direction, while the flight direction set below is the forward one.
            if (ProjectileScript* p =
                    Launch(projectile, "projectile", from + engine::vec3(0.f, 1.f, 0.f), -d)) {
                p->life = 10.f;
                p->dir = d;
                p->damage = damage;
                p->flySpeed = flySpeed;
                p->hitForce = hitForce;
                p->targetTransform = info.transform;
                p->targetPos = info.transform->position();
                p->SetGunType(WeaponType::Sniper);
                p->explodeRadius = range;
            }
            lastShootTime = engine::Time::time();
            // Each live lock costs one round, so five locks use five.
            UseBullets(1);
        }
    }
    // Outside the gun check, so the locks are used up even when there is no gun to fire from.
    nearestEnemyInfoList.clear();
    locked = false;
}

void Sniper::StopFire() {
    nearestEnemyInfoList.clear();
}

}  // namespace Rotmarch
