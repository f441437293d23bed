#pragma once
// A scripted player for a running level, usable outside a test framework (a soak benchmark plays
// with it too): each frame he aims at the nearest zombie up and about (at its head where the level
// counts headshots), walks the level's way on (through each wave's trigger, to the exit once it
// shows, to the zombies still asleep) and is healed, so what is played is the level, not his luck.
// He drives the keyboard and mouse axes, as a person at the desk would.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "battle/BaseCameraScript.h"
#include "battle/GameScene.h"
#include "battle/Player.h"
#include "battle/Weapon.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "core/GameMode.h"
#include "core/GameState.h"
#include "core/PhysicsLayer.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawnCollider.h"
#include "enemies/HitScript.h"
#include "enemies/LevelCtrl.h"
#include "enemies/WaveEnemySpawnScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/AABB.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "screens/UILevel.h"
#include "screens/UIMgr.h"
#include "screens/UIPage.h"
#include "screens/UITryGun.h"

namespace testsupport {

// The mode a level id belongs to, as the level select files them.
inline Rotmarch::GameMode ModeOfLevel(int id) {
    if (id >= 3000) return Rotmarch::GameMode::DEFEND;
    if (id >= 2000) return Rotmarch::GameMode::ENDLESS;
    if (id > 1000) return Rotmarch::GameMode::REWARD;
    return Rotmarch::GameMode::NORMAL;
}

// Upgrades a gun track by track, as the weapon screen does (one step of each track in turn, a
// track at its maximum left out), until its fire power reaches `needed` or every track is at its
// maximum. The steps are given, not paid for. Returns the fire power reached.
inline int UpgradeToFirePower(Rotmarch::Weapon& gun, int needed) {
    using Rotmarch::Weapon;
    if (!gun.WConf) return gun.FirePower();
    const Rotmarch::WeaponConfig& c = *gun.WConf;
    while (gun.FirePower() < needed) {
        bool stepped = false;
        for (int track = 0; track < 5 && gun.FirePower() < needed; ++track) {
            switch (track) {
                case 0:
                    if (gun.IsMaxLevelDamage()) continue;
                    gun.Upgrade(Weapon::UpgradeStep(c.damageConf), 0.f, 0.f, 0.f, 0);
                    break;
                case 1:
                    if (gun.IsMaxLevelCD()) continue;
                    gun.Upgrade(0.f, Weapon::UpgradeStep(c.attackRateConf), 0.f, 0.f, 0);
                    break;
                case 2:
                    if (gun.IsMaxLevelAccuracy()) continue;
                    gun.Upgrade(0.f, 0.f, Weapon::UpgradeStep(c.accuracyConf), 0.f, 0);
                    break;
                case 3:
                    if (gun.IsMaxLevelReload()) continue;
                    gun.Upgrade(0.f, 0.f, 0.f, Weapon::UpgradeStep(c.reloadConf), 0);
                    break;
                default:
                    if (gun.isMaxLevelCharger()) continue;
                    gun.Upgrade(0.f, 0.f, 0.f, 0.f, Weapon::ChargerUpgradeStep(c.chargerConf));
                    break;
            }
            stepped = true;
        }
        if (!stepped) break;
    }
    return gun.FirePower();
}

// Starts level id as the level select does (the mode and the level in the run data, the
// recommended gun in hand, upgraded to the fire power the level select asks for, the loading
// scene, then the level) and runs frames until the level scene is up. Returns what went wrong, or
// "" once the battle runs.
inline std::string StartAsTheLevelSelectDoes(int id) {
    using namespace Rotmarch;
    GameApp& app = GameApp::GetInstance();
    // As the title does: the save is read (or made) first; a run that never read it must not
    // write over it, so without this nothing would be saved.
    if (!app.StartUp()) return "the game did not start up";
    GameState& state = app.GetGameState();
    DynamicData* data = DynamicData::Instance();
    if (!data) return "no run data";
    data->isInit = true;
    data->teachFinished = true;
    const LevelCfg* cfg = app.GetGameConfig().GetLevelCfg(id);
    if (!cfg) return "no level " + std::to_string(id) + " in the configuration";
    if (auto gun = state.GetWeaponByName(cfg->recommend)) {
        gun->Exist = WeaponExistState::Owned;
        gun->IsSelectedForBattle = true;
        // The level select warns a player whose guns fall short of the level's fire power; a
        // player who keeps pace has upgraded the recommended one that far.
        UpgradeToFirePower(*gun, cfg->needFight);
        state.GetRectToWeaponMap()[1] = state.GetWeaponIndex(gun.get());
        data->playerEquiGunIndex = 1;
    }
    // A story level is reached with every level before it won: the level select offers no other.
    if (ModeOfLevel(id) == GameMode::NORMAL)
        for (int i = 1; i <= id; ++i) {
            LevelCfg* level = state.GetLevelData(i);
            if (!level) return "no saved state of level " + std::to_string(i);
            level->state = i < id ? LevelState::Complete : LevelState::Open;
        }
    data->SetGameMode(ModeOfLevel(id));
    data->SelectLevel = id;
    data->targetScene = UILevel::LevelSceneName(id);
    engine::SceneManager::LoadScene("loading");
    const std::string want = data->targetScene;
    for (int i = 0; i < 600 && engine::SceneManager::activeSceneName() != want; ++i)
        engine::Engine::RunFrames(1, 1.f / 60.f);
    if (engine::SceneManager::activeSceneName() != want)
        return "the loading scene stopped at " + engine::SceneManager::activeSceneName() + ", not " + want;
    engine::Engine::RunFrames(2, 1.f / 60.f);
    GameScene* scene = app.GetGameScene();
    if (!scene || !scene->GetPlayer() || !scene->GetLevelCtrl()) return "the level has no battle running";
    return "";
}

// The trial-gun offer holds game time until its button is pressed; presses it when open.
inline void TakeTheTrialGun() {
    Rotmarch::UIMgr* ui = Rotmarch::UIMgr::Instance();
    if (auto* offer = ui ? dynamic_cast<Rotmarch::UITryGun*>(ui->GetUI(Rotmarch::UIPage::UITryGun)) : nullptr)
        offer->OnTryPressed();
}

// Turns the battle camera toward a world point with the mouse axes (half the error each frame, at
// most maxTurn degrees). Returns the angle left, in degrees. The heading is taken from `from` (the
// camera itself when null): the player walks where the camera looks, but a corner a step away
// lies in another direction from his feet than from the camera behind his shoulder.
inline float AimViewAt(const Rotmarch::GameScene& scene, engine::vec3 point, float maxTurn = 13.5f,
                       const engine::vec3* from = nullptr) {
    engine::Transform* cam = scene.GetCamera()->CameraTransform();
    const engine::vec3 d = point - cam->position();
    const engine::vec3 h = from ? point - *from : d;
    const engine::vec3 f = cam->forward();
    const float wantYaw = glm::degrees(std::atan2(h.x, h.z));
    const float haveYaw = glm::degrees(std::atan2(f.x, f.z));
    const float yawErr = std::remainder(wantYaw - haveYaw, 360.f);
    const float wantPitch = glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
    const float havePitch = glm::degrees(std::asin(std::clamp(f.y, -1.f, 1.f)));
    const float pitchErr = wantPitch - havePitch;
    // One unit of the mouse axis turns the view by 0.03 x the camera's swing speed degrees.
    const float perUnit = 0.45f;
    const float most = maxTurn / perUnit;
    engine::Input::SetAxisOverride("Mouse X", std::clamp(0.5f * yawErr / perUnit, -most, most));
    engine::Input::SetAxisOverride("Mouse Y", std::clamp(0.5f * pitchErr / perUnit, -most, most));
    return std::hypot(yawErr, pitchErr);
}

inline void WalkAxis(float forward) {
    engine::Input::SetAxisOverride("Vertical", forward);
}

inline void ReleaseTheControls() {
    for (const char* axis : {"Mouse X", "Mouse Y", "Vertical", "Horizontal"})
        engine::Input::ClearAxisOverride(axis);
}

// Turns toward a point on the floor and walks there once facing it; true when within 1.5 m.
inline bool WalkViewTo(const Rotmarch::GameScene& scene, engine::vec3 goal) {
    const engine::vec3 me = scene.GetPlayer()->GetTransform()->position();
    if (glm::distance(engine::vec2(me.x, me.z), engine::vec2(goal.x, goal.z)) < 1.5f) return true;
    const float left = AimViewAt(scene, goal + engine::vec3(0, 1.6f, 0));
    WalkAxis(left < 25.f ? 1.f : 0.f);
    return false;
}

// The nearest enemy within reach that is up and about: not dead and not asleep (a sleeping one
// wakes when the player comes near).
inline std::shared_ptr<Rotmarch::Enemy> NearestLivingEnemy(Rotmarch::GameScene& scene, engine::vec3 at,
                                                           float within) {
    std::shared_ptr<Rotmarch::Enemy> best;
    float bestD = within;
    for (const auto& [name, e] : scene.GetEnemies()) {
        if (!e || e->GetState() == Rotmarch::Enemy::DEAD_STATE ||
            e->GetState() == Rotmarch::Enemy::WAIT_STATE || e->HP() <= 0.f)
            continue;
        const float dist = glm::distance(e->GetPosition(), at);
        if (dist < bestD) {
            bestD = dist;
            best = e;
        }
    }
    return best;
}

// Where to aim at an enemy: the middle of its body (a dog is low, a man tall).
inline engine::vec3 AimPointOf(const Rotmarch::Enemy& e) {
    if (e.enemyObject)
        if (auto* body = e.enemyObject->GetComponent<engine::Collider>()) return body->bounds().center;
    return e.GetPosition() + engine::vec3(0, 1.2f, 0);
}

// The top of the body, where the head is.
inline engine::vec3 HeadOf(const Rotmarch::Enemy& e) {
    if (e.headCollider && e.headCollider->gameObject()->activeInHierarchy())
        return e.headCollider->bounds().center;
    if (e.enemyObject)
        if (auto* body = e.enemyObject->GetComponent<engine::Collider>()) {
            const engine::AABB b = body->bounds();
            return {b.center.x, b.max().y - 0.2f, b.center.z};
        }
    return AimPointOf(e);
}

// A new player's hand on the mouse: a quarter turn takes him a little over half a second.
inline constexpr float kNewPlayerTurn = 2.5f;

class ScriptedPlayer {
public:
    // Plays the running battle of scene. A level that is held (survival, defend, endless) he plays
    // standing, shooting what comes within 40 m; any other he walks through.
    explicit ScriptedPlayer(Rotmarch::GameScene& scene)
        : scene_(scene), player_(*scene.GetPlayer()), ctrl_(*scene.GetLevelCtrl()) {
        using Rotmarch::LevelTarget;
        holds_ = ctrl_.target == LevelTarget::SURVIVOR || ctrl_.target == LevelTarget::DEFEND ||
                 ctrl_.target == LevelTarget::ENDLESS;
        headShots_ = ctrl_.target == LevelTarget::HEADSHOT;
    }
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    bool holds() const { return holds_; }

    // One frame of play; run the frame after it.
    void Step() {
        TakeTheTrialGun();
        player_.GetFullyHealed();
        const engine::vec3 me = player_.GetTransform()->position();
        if (auto target = NearestLivingEnemy(scene_, me, holds_ ? 40.f : 16.f)) {
            AimViewAt(scene_, headShots_ ? HeadOf(*target) : AimPointOf(*target), kNewPlayerTurn);
            // He backs off from a zombie close by until it is well away: switching between
            // standing and walking every frame restarts the shooting clip before it fires.
            const float d = glm::distance(target->GetPosition(), me);
            backingOff_ = !holds_ && (d < 3.f || (backingOff_ && d < 5.f));
            // One beyond the gun's reach, or behind a wall, he walks up to, as far as the way lets
            // him (one standing behind a gate wall may not have seen him yet).
            if (!holds_ && !backingOff_ &&
                (player_.GetWeaponAimed() == Rotmarch::AimState::OutRange || !InSight(AimPointOf(*target))))
                WalkAlongTheNavMesh(target->GetPosition());
            else
                WalkAxis(backingOff_ ? -1.f : 0.f);
            return;
        }
        engine::vec3 goal;
        if (!holds_ && NextGoal(goal))
            WalkAlongTheNavMesh(goal);
        else
            WalkAxis(0.f);
    }

    // Where he goes next: the first wave whose trigger has not fired, then the exit once it shows,
    // then the nearest zombie left anywhere (one asleep wakes as he comes).
    bool NextGoal(engine::vec3& goal) const {
        using namespace Rotmarch;
        for (auto* w : engine::FindObjectsOfType<WaveEnemySpawnScript>()) {
            if (w->recycleSpawn || !w->_colliderScript || w->spawnIndex > 0 || w->allSpawned) continue;
            if (!w->_colliderScript->gameObject()->activeInHierarchy()) continue;
            goal = w->_colliderScript->transform()->position();
            return true;
        }
        if (auto* exit = engine::FindObjectOfType<HitScript>()) {
            goal = exit->transform()->position();
            return true;
        }
        float best = 1e9f;
        const engine::vec3 me = player_.GetTransform()->position();
        for (const auto& [name, e] : scene_.GetEnemies()) {
            if (!e || e->GetState() == Enemy::DEAD_STATE || e->HP() <= 0.f) continue;
            const float d = glm::distance(e->GetPosition(), me);
            if (d < best) {
                best = d;
                goal = e->GetPosition();
            }
        }
        return best < 1e9f;
    }

private:
    // Nothing of the walls or the floor stands between the camera and the point.
    bool InSight(engine::vec3 point) const {
        const engine::vec3 eye = scene_.GetCamera()->CameraTransform()->position();
        const engine::vec3 d = point - eye;
        const float len = glm::length(d);
        return len < 1e-3f ||
               !engine::Physics::Raycast(eye, d / len, len, Rotmarch::PhysicsLayer::WALL_FLOOR_MASK);
    }

    void WalkAlongTheNavMesh(engine::vec3 goal) {
        const engine::vec3 me = player_.GetTransform()->position();
        engine::NavMeshPath way;
        if (engine::NavMesh::CalculatePath(me, goal, engine::NavMesh::AllAreas, way) &&
            way.corners.size() > 1) {
            // The next corner he has not reached yet. Skipping one still a step or two away would
            // cut the corner and walk him into the wall it goes round.
            size_t i = 1;
            while (i + 1 < way.corners.size() &&
                   glm::distance(engine::vec2(me.x, me.z), engine::vec2(way.corners[i].x, way.corners[i].z)) <
                       0.4f)
                ++i;
            engine::vec3 next = way.corners[i];
            next.y = me.y;
            const float left = AimViewAt(scene_, next + engine::vec3(0, 1.6f, 0), 13.5f, &me);
            WalkAxis(left < 25.f ? 1.f : 0.f);
        } else {
            WalkViewTo(scene_, goal);
        }
    }

    Rotmarch::GameScene& scene_;
    Rotmarch::Player& player_;
    Rotmarch::LevelCtrl& ctrl_;
    bool holds_ = false;
    bool headShots_ = false;
    bool backingOff_ = false;
};

}  // namespace testsupport
