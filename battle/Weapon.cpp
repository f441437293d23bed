/*
 * Keeps a gun's values, upgrades and firing. The config methods copy base values into the fields,
 * and upgrades move them in steps; previews, prices and maxima are worked out from the same
 * upgrade tracks. Init binds the gun to the current scene, player and camera, fills the magazine
 * and leaves the model hidden. After that DoLogic times the muzzle flash and starts missed
 * reloads, HasAimed judges what lies under the crosshair, and RayShot casts the shot and deals its
 * damage.
 */
#include "battle/Weapon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "battle/BaseCameraScript.h"
#include "battle/BuffType.h"
#include "battle/FireLineScript.h"
#include "battle/GameScene.h"
#include "battle/Player.h"
#include "battle/WeaponFactory.h"
#include "core/AudioPlayer.h"
#include "core/BoneName.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "core/GameState.h"
#include "core/GunIndex.h"
#include "core/ObjectPool.h"
#include "core/PhysicsLayer.h"
#include "core/ResourceConfigScript.h"
#include "enemies/Enemy.h"
#include "enemies/VexMonster.h"
#include "enemies/WoodBoxScript.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Str.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Sprite.h"

namespace Rotmarch {

namespace {

// A track whose loop would run longer than this is not a real track; stop there rather than hang.
constexpr int kMaxTrackSteps = 100000;

// A gun without WConf reads this value-initialised track, so the Conf getters can return a
// reference in both cases.
const UpgradeConfig& NoTrack() {
    static const UpgradeConfig empty{};
    return empty;
}

// Sums are formed in 64 bits and clamped here, because overflow of a plain int is undefined.
int SaturatedInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// maxLevel is a float: a limit of 2.5 is not reached at level 2 but is at level 3, which agrees
// with the rounding up in CaculateUpgradeValue.
bool AtMax(int level, const UpgradeConfig& conf) {
    return static_cast<float>(level) >= conf.maxLevel;
}

}  // namespace

// The step is a share of the base value, not of the current one, so growth is linear: base 20 with
// factor 0.1 adds 2 at every level.
float Weapon::UpgradeStep(const UpgradeConfig& conf) {
    return conf.baseData * conf.upFactor;
}
// Here the factor itself is the number of bullets added, not a share of the base.
int Weapon::ChargerUpgradeStep(const UpgradeConfig& conf) {
    return engine::Mathf::ToIntSaturated(conf.upFactor);
}

// The value passes through an int that counts hundredths, so the result keeps two decimals and is
// bounded at about 21.47 million either way.
float Weapon::trunc2(float x) {
    const float scaled = x * 100.f;
    return static_cast<float>(engine::Mathf::ToIntSaturated(scaled)) / 100.f;
}

const UpgradeConfig& Weapon::DamageConf() const {
    return WConf ? WConf->damageConf : NoTrack();
}
const UpgradeConfig& Weapon::FrequencyConf() const {
    return WConf ? WConf->attackRateConf : NoTrack();
}
const UpgradeConfig& Weapon::AccuracyConf() const {
    return WConf ? WConf->accuracyConf : NoTrack();
}
const UpgradeConfig& Weapon::ReloadConf() const {
    return WConf ? WConf->reloadConf : NoTrack();
}
const UpgradeConfig& Weapon::ChargerConf() const {
    return WConf ? WConf->chargerConf : NoTrack();
}

void Weapon::LoadConfig(const GameConfig& config, GameMode mode) {
    (void)mode;
    // Only the address is kept, so the config has to outlive every use of gConfig.
    gConfig = &config;
}

// With magazine false, reload and charger keep the values they had. Levels are not touched here,
// so the fields hold base values whatever the levels say.
void Weapon::TakeConfiguredValues(const WeaponConfig& c, bool magazine) {
    damage = c.damageConf.baseData;
    attackFrenquency = c.attackRateConf.baseData;
    accuracy = c.accuracyConf.baseData;
    if (magazine) {
        reload = c.reloadConf.baseData;
        charger = engine::Mathf::ToIntSaturated(c.chargerConf.baseData);
    }
    speedDrag = c.moveSpeedDrag;
    range = c.range;
    maxGunLoad = c.initBullet;
    SetBulletCount(c.initBullet);
}

// The qualified call stays in this class, so an override of LoadConfig can use this method without
// calling itself. If Name has no entry the result is null and the gun's values stay as they were.
const WeaponConfig* Weapon::TakeOwnConfig(const GameConfig& config, GameMode mode, bool magazine) {
    Weapon::LoadConfig(config, mode);
    const WeaponConfig* c = config.GetWeaponConfig(Name);
    if (c) TakeConfiguredValues(*c, magazine);
    return c;
}

// The factor is applied to the range just copied from the config, so loading twice does not
// multiply it twice.
void Weapon::LoadLiveKindConfig(const GameConfig& config, GameMode mode) {
    // In defend levels the guns reach four times as far.
    if (TakeOwnConfig(config, mode, true) && mode == GameMode::DEFEND) range *= 4.f;
}

// --- magazine ---

void Weapon::GetBullet() {
    capacity = SaturatedInt(static_cast<int64_t>(capacity) + maxGunLoad);
    // A negative maxCapacity counts as zero; without the max, clamp would get an upper bound below
    // its lower one, which is undefined.
    capacity = std::clamp(capacity, 0, std::max(0, maxCapacity));
}

void Weapon::MaxBullet() {
    SetBulletCount(maxGunLoad);
}

void Weapon::AddBullets(int num, AvatarType avatar) {
    int n = num;
    // A Marine gets a fifth more: 30 bullets become 36.
    if (avatar == AvatarType::Marine) n = engine::Mathf::ToIntSaturated(static_cast<double>(num) * 1.2);
    // The 64-bit sum cannot overflow. The clamp below also means a negative num can empty the
    // magazine but not take it under zero.
    const int64_t total = static_cast<int64_t>(BulletCount()) + n;
    SetBulletCount(static_cast<int>(std::clamp<int64_t>(total, 0, 9999)));
}

// --- upgrades ---

void Weapon::Upgrade(float power, float frequency, float accur, float _reload, int _charger) {
    // Every non-zero argument raises its own track by one level, and zero leaves that track alone.
    // Frequency and reload improve by getting smaller, so their steps are subtracted. No level
    // limit is checked here; the IsMaxLevel methods answer that.
    if (power != 0.f) {
        damage = trunc2(damage + power);
        ++DamageLevel;
    }
    if (frequency != 0.f) {
        attackFrenquency = trunc2(attackFrenquency - frequency);
        ++FrequencyLevel;
    }
    if (accur != 0.f) {
        accuracy = trunc2(accuracy + accur);
        ++AccuracyLevel;
    }
    if (_reload != 0.f) {
        reload = trunc2(reload - _reload);
        ++ReloadLevel;
    }
    if (_charger != 0) {
        charger = SaturatedInt(static_cast<int64_t>(charger) + _charger);
        ++ChargerLevel;
    }
}

bool Weapon::IsMaxLevelDamage() const {
    return AtMax(DamageLevel, DamageConf());
}
bool Weapon::IsMaxLevelCD() const {
    return AtMax(FrequencyLevel, FrequencyConf());
}
bool Weapon::IsMaxLevelAccuracy() const {
    return AtMax(AccuracyLevel, AccuracyConf());
}
bool Weapon::IsMaxLevelReload() const {
    return AtMax(ReloadLevel, ReloadConf());
}
bool Weapon::isMaxLevelCharger() const {
    return AtMax(ChargerLevel, ChargerConf());
}

// The price of the next level grows by a constant factor from the present one. With base price 100
// and price factor 0.5, level 0 costs 100 and level 2 costs 100 * 2.25 = 225.
int Weapon::CaculateUpgradePrice(const UpgradeConfig& conf, int level) {
    const float growth = std::pow(1.f + conf.upPriceFactor, static_cast<float>(level));
    return engine::Mathf::ToIntSaturated(conf.basePrice * growth);
}

int Weapon::GetDamageUpgradePrice() const {
    return CaculateUpgradePrice(DamageConf(), DamageLevel);
}
int Weapon::GetFrequencyUpgradePrice() const {
    return CaculateUpgradePrice(FrequencyConf(), FrequencyLevel);
}
int Weapon::GetAccuracyUpgradePrice() const {
    return CaculateUpgradePrice(AccuracyConf(), AccuracyLevel);
}
int Weapon::GetReloadUpgradePrice() const {
    return CaculateUpgradePrice(ReloadConf(), ReloadLevel);
}
int Weapon::GetChargerUpgradePrice() const {
    return CaculateUpgradePrice(ChargerConf(), ChargerLevel);
}

// The previews take the same step as the shop's upgrade, so what is shown is what is bought.
float Weapon::GetNextLevelDamage() const {
    return trunc2(damage + UpgradeStep(DamageConf()));
}
float Weapon::GetNextLevelFrequency() const {
    return trunc2(attackFrenquency - UpgradeStep(FrequencyConf()));
}
float Weapon::GetNextLevelAccuracy() const {
    return trunc2(accuracy + UpgradeStep(AccuracyConf()));
}
float Weapon::GetNextLevelReload() const {
    return trunc2(reload - UpgradeStep(ReloadConf()));
}
int Weapon::GetNextLevelCharger() const {
    return SaturatedInt(static_cast<int64_t>(charger) + ChargerUpgradeStep(ChargerConf()));
}

// Replays the upgrades from the base value, cutting to two decimals after every step as Upgrade
// does; cutting once at the end could differ in the last digit. Base 20, factor 0.1, sign 1 and
// three steps give 22, 24, 26. Zero or negative steps return the base value.
float Weapon::ValueAfterSteps(const UpgradeConfig& conf, float sign, int steps) {
    float v = conf.baseData;
    const float s = UpgradeStep(conf) * sign;
    steps = std::min(steps, kMaxTrackSteps);
    for (int k = 0; k < steps; ++k) {
        const float next = trunc2(s + v);
        if (next == v) break;  // a fixed point: every later step gives the same value
        v = next;
    }
    return v;
}

float Weapon::CaculateUpgradeValue(const UpgradeConfig& conf, float sigin) {
    // Written as a negated test so that a NaN maxLevel also ends here with the base value.
    if (!(conf.maxLevel > 0.f)) return conf.baseData;
    // Passes run while k - 1 < maxLevel, k counting from 1: ceil(maxLevel) of them.
    const double passes = std::ceil(static_cast<double>(conf.maxLevel));
    return ValueAfterSteps(conf, sigin, engine::Mathf::ToIntSaturated(passes));
}

float Weapon::GetMaxDamage() const {
    return CaculateUpgradeValue(DamageConf(), 1.f);
}
float Weapon::GetMaxFrenquency() const {
    return CaculateUpgradeValue(FrequencyConf(), -1.f);
}
float Weapon::GetMaxAccuracy() const {
    return CaculateUpgradeValue(AccuracyConf(), 1.f);
}
float Weapon::GetMaxReload() const {
    return CaculateUpgradeValue(ReloadConf(), -1.f);
}

// The magazine grows by the whole step per level, so its maximum is reached by maxLevel such steps.
int Weapon::GetMaxCharger() const {
    const UpgradeConfig& c = ChargerConf();
    const int64_t levels = engine::Mathf::ToIntSaturated(c.maxLevel);
    const int64_t base = engine::Mathf::ToIntSaturated(c.baseData);
    // Level count and step both fit in an int, so their 64-bit product cannot overflow before it
    // is clamped. Base 30, four levels and a step of 5 give 50.
    return SaturatedInt(base + levels * ChargerUpgradeStep(c));
}

// Worked out from the level rather than from the current value, so repeated calls give the same
// result.
void Weapon::RestoreFrequencyFromLevel() {
    attackFrenquency = ValueAfterSteps(FrequencyConf(), -1.f, FrequencyLevel);
}

int Weapon::GetFirePower() const {
    float sum;
    if (Exist == WeaponExistState::Owned) {
        // With damage 20, attackFrenquency 0.5, accuracy 10, reload level 1 and charger level 2
        // this is 60 + 50 + 15 + 16 = 141.
        sum = damage / attackFrenquency * 1.5f + accuracy * 5.f + static_cast<float>(ReloadLevel) * 15.f +
              static_cast<float>(ChargerLevel) * 8.f;
    } else {
        // A gun that is not owned is rated by the maximum of its damage, accuracy, reload and
        // charger tracks, but with its present attackFrenquency.
        sum = GetMaxDamage() / attackFrenquency * 1.5f + GetMaxAccuracy() * 5.f +
              ReloadConf().maxLevel * 15.f + ChargerConf().maxLevel * 8.f;
    }
    // Held in 64 bits so that tripling a saturated value for a shotgun cannot overflow.
    int64_t rating = engine::Mathf::ToIntSaturated(sum);
    if (GetWeaponType() == WeaponType::ShotGun) rating *= 3;
    return SaturatedInt(rating);
}

// --- other ---

int Weapon::GetSpriteIndex() const {
    const int index = GunIndex::IndexOf(Name);
    // An unlisted name falls back to the first entry, which keeps the sprite lookups from using a
    // negative index.
    return index < 0 ? 0 : index;
}

std::string Weapon::GetWeaponNameEnd(WeaponType type) {
    switch (type) {
        case WeaponType::ShotGun:
            return "_Shotgun";
        case WeaponType::RocketLauncher:
        case WeaponType::Sniper:
            return "_RPG";
        case WeaponType::Saw:
            return "_Saw";
        default:
            return "";
    }
}

// --- battle ---

namespace {

engine::Transform* PlayerRoot(Player* p) {
    return p ? p->GetTransform() : nullptr;
}

}  // namespace

// Scene, resources, camera and player are looked up afresh on each call, so nothing from an
// earlier battle stays bound. Several of them may be null, which is why the battle methods test
// them before use.
void Weapon::Init() {
    gameScene = GameApp::GetInstance().GetGameScene();
    rConf = ResourceConfigScript::Instance();
    gameCamera = gameScene ? gameScene->GetCamera() : nullptr;
    cameraComponent = nullptr;
    if (gameCamera) {
        if (engine::GameObject* mainCamera = gameCamera->MainCameraObject())
            cameraComponent = mainCamera->GetComponent<engine::Camera>();
        cameraTransform = gameCamera->CameraTransform();
    } else {
        cameraTransform = nullptr;
    }
    player = gameScene ? gameScene->GetPlayer() : nullptr;
    aimTarget = engine::vec3(0.f);
    hitParticles = rConf ? rConf->hitparticles : engine::Template{};
    projectile = rConf ? rConf->projectile : engine::Template{};
    hitForce = 0.f;
    // A negative time means no flash has started yet; ExpandReticle tests for it.
    gunfire_time = -1.f;
    isPlayGunFire = false;
    IsReload = false;

    weaponBoneTrans = nullptr;
    if (engine::Transform* root = PlayerRoot(player)) {
        static const std::string kMount = std::string("主角2/") + std::string(BoneName::WEAPON_PATH);
        weaponBoneTrans = root->Find(kMount);
    }

    // Cleared before CreateGun, which may make nothing for this Name; otherwise the previous model
    // would pass the test below.
    gun = nullptr;
    rightGun = nullptr;
    shootAudio = nullptr;
    gunfire = nullptr;
    m_GunFireParticle = nullptr;
    CreateGun();
    if (gun) {
        if (weaponBoneTrans) {
            engine::Transform* t = gun->transform();
            t->SetParent(weaponBoneTrans, false);
            // CreateGunFrom places the model at the player's world pose, so after parenting the
            // local pose is reset to sit exactly on the mount.
            t->SetLocalPosition(engine::vec3(0.f));
            t->SetLocalRotation(engine::quat(1.f, 0.f, 0.f, 0.f));
            t->SetLocalScale(engine::vec3(1.f));
        } else {
            engine::Debug::LogError(engine::Str("Weapon \"", Name,
                                                "\": the character has no hand mount \"主角2/",
                                                BoneName::WEAPON_PATH, "\"; the gun is not carried"));
        }
        BindGunAndFire();
        shootAudio = gun->GetComponent<engine::AudioSource>();
    } else {
        engine::Debug::LogError(engine::Str("Weapon \"", Name, "\" (kind ", static_cast<int>(GetWeaponType()),
                                            ") has no gun model; it cannot fire in this battle"));
    }
    // Done late so that the battle starts with a full magazine of charger bullets, replacing the
    // count taken from the config.
    SetBulletCount(charger);
    GunOff();
}

// Needs gun to be set. rightGun then serves as the starting point of shells and tracers in
// RayShot.
void Weapon::BindGunAndFire() {
    rightGun = gun ? gun->transform() : nullptr;
}

engine::GameObject* Weapon::GunObject() const {
    return gun.get();
}
engine::GameObject* Weapon::GunFireObject() const {
    return gunfire.get();
}
engine::Transform* Weapon::WeaponBoneTransform() const {
    return weaponBoneTrans.get();
}
engine::AudioSource* Weapon::ShootAudio() const {
    return shootAudio.get();
}

void Weapon::GunOn() {
    if (gun) gun->SetActive(true);
}

// StopFire runs even without a model, so firing ends whenever a gun is put away.
void Weapon::GunOff() {
    if (gun) gun->SetActive(false);
    StopFire();
}

// Only resets the effect and marks it; DoLogic does the playing on its next pass and ends it after
// 0.05 seconds. Without a particle system gunfire_time is not stamped either, so ExpandReticle
// stays false.
void Weapon::PlayGunFireParticle() {
    if (!m_GunFireParticle) return;
    gunfire_time = engine::Time::time();
    m_GunFireParticle->Stop(true);
    isPlayGunFire = true;
}

void Weapon::StopGunFireParticle() {
    if (!m_GunFireParticle) return;
    m_GunFireParticle->Stop(true);
    isPlayGunFire = false;
}

void Weapon::DoLogic() {
    // An empty magazine on the gun in hand that nobody is reloading starts the reload; without
    // this a reload missed by the screen would leave the gun empty for the rest of the battle.
    if (player && player->GetWeapon() == this && gun && charger > 0 && !IsReload && BulletCount() <= 0 &&
        gameScene && gameScene->PlayingState() == PlayingState::GamePlaying) {
        // Set before SetCharge so that the condition above fails from now on and the reload is not
        // started again every frame; FinishReload clears it.
        IsReload = true;
        player->SetCharge();
    }
    if (isPlayGunFire) {
        if (engine::Time::time() - gunfire_time > 0.05f) {
            StopGunFireParticle();
        } else if (m_GunFireParticle && !m_GunFireParticle->isPlaying()) {
            m_GunFireParticle->Play(true);
        }
    }
}

bool Weapon::ExpandReticle() const {
    if (gunfire_time < 0.f) return false;
    const float window = gameCamera ? gameCamera->shoot_state_duration : 0.1f;
    return engine::Time::time() - gunfire_time < window;
}

// Not a plain query: when the magazine is empty or a reload is running it also stops the fire.
bool Weapon::HaveBullets() {
    if (BulletCount() != 0 && !IsReload) return true;
    StopFire();
    return false;
}

bool Weapon::CouldMakeNextShoot() const {
    const float interval = FrequencyConf().baseData;
    return engine::Time::time() - lastShootTime > interval;
}

void Weapon::FinishReload() {
    // Fills the magazine to charger; the reserve in capacity is not reduced here.
    SetBulletCount(charger);
    IsReload = false;
}

std::shared_ptr<engine::Sprite> Weapon::GunSprite() const {
    const ResourceConfigScript* r = ResourceConfigScript::Instance();
    return r ? r->gunSprite[static_cast<size_t>(GetSpriteIndex())] : nullptr;
}
std::shared_ptr<engine::Sprite> Weapon::GunIcon() const {
    const ResourceConfigScript* r = ResourceConfigScript::Instance();
    return r ? r->gunIcon[static_cast<size_t>(GetSpriteIndex())] : nullptr;
}
std::shared_ptr<engine::Sprite> Weapon::GunTypeIcon() const {
    const ResourceConfigScript* r = ResourceConfigScript::Instance();
    const int kind = static_cast<int>(GetWeaponType());
    // A kind outside the icon table gives null instead of reading past its end.
    if (!r || kind < 0 || kind >= static_cast<int>(r->gunTypeSprite.size())) return nullptr;
    return r->gunTypeSprite[static_cast<size_t>(kind)];
}

AimState Weapon::HasAimed() {
    if (!cameraTransform) return AimState::Miss;
    return CheckRaycast(engine::Ray{cameraTransform->position(), cameraTransform->forward()});
}

// Judges the single hit the ray reports within 1000 units. Range is measured from the player
// rather than the camera, because the two stand apart.
AimState Weapon::CheckRaycast(const engine::Ray& ray) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, 1000.f, PhysicsLayer::AIM_MASK)) return AimState::Miss;
    engine::GameObject* obj = hit.gameObject();
    if (!obj) return AimState::Miss;
    // The navigation test monster dies in the crosshair.
    if (obj->name().find(VexMonster::kColliderName) != std::string::npos) {
        engine::Transform* t = obj->transform();
        VexMonster* monster = nullptr;
        // The collider may sit on a child object, so the search climbs the parents until one
        // carries the component.
        for (; t && !monster; t = t->parent()) monster = t->gameObject()->GetComponent<VexMonster>();
        if (monster) {
            monster->Dead();
            return AimState::Aimed;
        }
    }
    engine::Transform* playerTrans = PlayerRoot(player);
    if (!playerTrans) return AimState::Miss;
    // Squares are compared to avoid a root. With range 10, a target 9 away gives 81 < 100 and is
    // Aimed; exactly 10 away is OutRange.
    const float rangeSq = range * range;
    auto judge = [&](engine::vec3 at) {
        const engine::vec3 d = at - playerTrans->position();
        return glm::dot(d, d) < rangeSq ? AimState::Aimed : AimState::OutRange;
    };
    if (obj->layer() == PhysicsLayer::ENEMY && obj->name().starts_with("E_")) {
        // A collider named like an enemy that the registry does not hold is nothing to aim at.
        Enemy* enemy = gameScene ? gameScene->GetEnemyByID(obj->name()) : nullptr;
        if (!enemy) return AimState::Miss;
        const EnemyState* st = enemy->GetState();
        // RayShot refuses only DEAD_STATE, so an enemy in COMEOUT_STATE can be hit although the
        // crosshair does not mark it.
        if (st == Enemy::DEAD_STATE || st == Enemy::COMEOUT_STATE) return AimState::Miss;
        return judge(enemy->GetPosition());
    }
    if (obj->layer() == PhysicsLayer::WOODBOX) return judge(obj->transform()->position());
    return AimState::Miss;
}

float Weapon::EnemyShotDamage() const {
    float dmg = damage;
    if (player) {
        dmg *= player->PowerBuff();
        if (player->playerBuff == BuffType::DOUBLE_DAMAGE) dmg *= 2.f;
        if (player->playerBuff == BuffType::ONE_SHOT_KILL) dmg = std::numeric_limits<float>::infinity();
    }
    return dmg;
}

// Boxes take the PowerBuff factor only; doubling and one-shot kills are left to enemies.
float Weapon::BoxShotDamage() const {
    if (player) return damage * player->PowerBuff();
    return damage;
}

// The object's name doubles as the key in the scene's registry. The result may be null, so callers
// have to test it.
Enemy* Weapon::EnemyOfHit(engine::GameObject* hitObject) const {
    if (!hitObject || !gameScene || !hitObject->name().starts_with("E_")) return nullptr;
    return gameScene->GetEnemyByID(hitObject->name());
}

bool Weapon::InfiniteBullets() const {
    return player && player->playerBuff == BuffType::INFINITE_BULLET;
}

void Weapon::TakeOneBullet() {
    // An empty magazine stays at zero. InfiniteBullets is not consulted here, so that choice
    // belongs to the caller.
    SetBulletCount(std::clamp(BulletCount() - 1, 0, std::max(0, maxCapacity)));
}

engine::Transform* Weapon::CameraRigTransform() const {
    return gameCamera ? gameCamera->transform() : nullptr;
}

engine::Transform* Weapon::PlayerTransform() const {
    return PlayerRoot(player);
}

// names lists the models the caller can build. A Name outside it leaves gun null, which Init then
// logs as an error.
void Weapon::CreateGunFrom(std::span<const std::string_view> names) {
    if (Name.empty()) return;
    bool known = false;
    for (std::string_view n : names) known = known || n == Name;
    if (!known) return;
    engine::vec3 pos(0.f);
    engine::quat rot(1.f, 0.f, 0.f, 0.f);
    if (engine::Transform* t = PlayerRoot(player)) {
        pos = t->position();
        rot = t->rotation();
    }
    gun = WeaponFactory::GetInstance().CreateWeaponModel(Name, pos, rot);
}

void Weapon::FindMuzzle(std::string_view muzzleName) {
    // Cleared first so that a failed search does not leave the flash of an earlier model. The gun
    // can still fire without a muzzle, since RayShot falls back to the gun's own position.
    gunfire = nullptr;
    m_GunFireParticle = nullptr;
    if (!gun) return;
    engine::Transform* muzzle = gun->transform()->Find(muzzleName);
    if (!muzzle) {
        engine::Debug::LogError(engine::Str("Weapon \"", Name, "\": the gun model has no muzzle \"",
                                            muzzleName, "\"; shots show no flash"));
        return;
    }
    gunfire = muzzle->gameObject();
    m_GunFireParticle = gunfire->GetComponentInChildren<engine::ParticleSystem>(true);
}

void Weapon::AddBullets(int num) {
    AddBullets(num, GameApp::GetInstance().GetGameState().Avatar);
}

void Weapon::PlayerPointLight() const {
    if (player) player->DoPointLight();
}
void Weapon::InitRayShotPools(const std::string& prefix, ObjectPool& shells, ObjectPool& tracers,
                              ObjectPool& sparks) const {
    // Init assigns rConf, so the pools have to be set up after that; with no resources they get
    // empty templates.
    const ResourceConfigScript* r = rConf;
    shells.Init(prefix + "Bullets", r ? r->bullets : engine::Template{}, 6, 1.f);
    tracers.Init(prefix + "Firelines", r ? r->fireline : engine::Template{}, 4, 0.5f);
    sparks.Init(prefix + "Sparks", r ? r->hitparticles : engine::Template{}, 3, 0.22f);
}

void Weapon::AutoDestructPools(ObjectPool& shells, ObjectPool& tracers, ObjectPool& sparks) {
    shells.AutoDestruct();
    tracers.AutoDestruct();
    sparks.AutoDestruct();
}

// Plays the effects that open a shot and tells the caller whether to go on. It does not take the
// bullet.
bool Weapon::StartShot() {
    if (BulletCount() <= 0 || !gun) return false;
    PlayerPointLight();
    PlayShootAudio();
    CameraFireShake();
    PlayGunFireParticle();
    return true;
}

void Weapon::PlayerCheckBullet() const {
    if (player) player->CheckBullet();
}
void Weapon::PlayerShootCallBack() const {
    if (player) InvokeCallback(player->OnShootCallBack);
}
void Weapon::SetPlayerLastHit(engine::vec3 point) const {
    if (player) player->SetLastHitPosition(point);
}
void Weapon::CameraFireShake() const {
    if (gameCamera) gameCamera->DoFireShakeCamera();
}
bool Weapon::TopDownCamera() const {
    return gameCamera && gameCamera->GetCameraType() == CameraType::TopWatchingCamera;
}
void Weapon::PlayShootAudio() const {
    AudioPlayer::PlayAudio(shootAudio.get());
}

void Weapon::LaunchTracer(ObjectPool& tracers, engine::vec3 from, engine::vec3 d, bool turnAround,
                          engine::vec3 to) {
    engine::GameObject* line = tracers.CreateObject(from, d);
    // A missing tracer costs only the visual; the shot itself carries on.
    if (!line) {
        engine::Debug::Log("fire line obj null");
        return;
    }
    engine::Transform* t = line->transform();
    if (turnAround) t->Rotate(engine::vec3(180.f, 0.f, 0.f));
    t->Rotate(engine::vec3(90.f, 0.f, 0.f));
    if (auto* script = line->GetComponent<FireLineScript>()) {
        // The line is drawn from the gun itself, while from may lie further ahead: RayShot passes
        // a point two units beyond the muzzle.
        script->beginPos = rightGun ? rightGun->position() : from;
        script->endPos = to;
    }
}

// Casts one ray from the camera or the player, picks the hit nearest the muzzle, then handles
// effects, damage and sound. It neither checks nor reduces the magazine. If the needed transform
// is missing it returns early and leaves lastShootTime as it was.
void Weapon::RayShot(const RayShotOptions& options, ObjectPool& shells, ObjectPool& tracers,
                     ObjectPool& sparks) {
    engine::Transform* playerTrans = PlayerRoot(player);
    engine::Ray ray;
    if (options.fromCamera) {
        if (!cameraTransform) return;
        ray = engine::Ray(cameraTransform->position(), cameraTransform->forward());
    } else {
        if (!playerTrans) return;
        ray = engine::Ray(playerTrans->position() + engine::vec3(0.f, 0.5f, 0.f), playerTrans->forward());
    }
    const engine::vec3 gunPos = rightGun ? rightGun->position() : ray.origin;
    // Falls back from muzzle to gun to ray origin, so the effects have a starting point even with
    // an incomplete model.
    const engine::vec3 muzzlePos = gunfire ? gunfire->transform()->position() : gunPos;

    // All hits are gathered because the one nearest the muzzle is wanted, and seen from a camera
    // behind the player that need not be the first along the ray.
    engine::Physics::RaycastNonAlloc(ray.origin, ray.direction, hitScratch, 1000.f, PhysicsLayer::AIM_MASK);
    const engine::RaycastHit* best = nullptr;
    // The square of 1000, so a hit 1000 units or more from the muzzle is not taken.
    float bestSq = 1000000.f;
    for (const engine::RaycastHit& h : hitScratch) {
        if (options.nearGunOnly && rightGun) {
            engine::GameObject* o = h.gameObject();
            const engine::vec3 at =
                (o && o->layer() == PhysicsLayer::ENEMY) ? h.transform()->position() : h.point;
            // Keeps only targets whose z in the gun's space is below 1. An enemy is measured by
            // its object's position, other things by the point hit.
            if (!(rightGun->InverseTransformPoint(at).z < 1.f)) continue;
        }
        const engine::vec3 off = h.point - muzzlePos;
        const float sq = glm::dot(off, off);
        if (sq < bestSq) {
            bestSq = sq;
            best = &h;
        }
    }

    auto localZ = [&](engine::vec3 p) { return playerTrans ? playerTrans->InverseTransformPoint(p).z : 0.f; };
    auto direction = [&](engine::vec3 to) {
        const engine::vec3 v = to - gunPos;
        const float len = glm::length(v);
        // A target exactly at the gun would mean dividing by zero, so the ray's own direction is
        // used.
        return len > 0.f ? v / len : ray.direction;
    };

    if (best) {
        // Copied because best points into hitScratch, which another cast during the handling below
        // could refill.
        const engine::RaycastHit hit = *best;
        aimTarget = hit.point;
        const engine::vec3 d = direction(aimTarget);
        // The tracer starts two units beyond the muzzle, so for a closer hit it would begin behind
        // its target. Without a player localZ gives 0 and the tracer is left out.
        const bool farEnough = localZ(aimTarget) > 2.f;
        if (farEnough) LaunchTracer(tracers, muzzlePos + d * 2.f, d, true, hit.point);
        shells.CreateObject(gunPos, d);

        engine::GameObject* obj = hit.gameObject();
        const bool enemyName = obj && obj->name().starts_with("E_");
        const bool enemyHit = enemyName && (options.enemyByNameOnly || obj->layer() == PhysicsLayer::ENEMY);
        if (enemyHit) {
            // A collider named like an enemy that the registry does not hold is skipped.
            Enemy* enemy = EnemyOfHit(obj);
            if (enemy && enemy->GetState() != Enemy::DEAD_STATE) {
                DamageProperty dp;
                dp.hitForce = ray.direction * hitForce;
                dp.damage = EnemyShotDamage();
                engine::Collider* head = enemy->headCollider.get();
                // A head hit skips the accuracy roll below.
                if (head && head->gameObject() == obj) {
                    enemy->OnHeadShoot(dp, GetWeaponType(), hit.point);
                } else {
                    const int r = engine::Random::Range(0, 100);
                    bool bodyHit = false;
                    if (playerTrans) {
                        const engine::vec3 toPlayer = enemy->GetPosition() - playerTrans->position();
                        engine::Transform* et = enemy->GetTransform();
                        const float side = et ? et->InverseTransformPoint(hit.point).x : 0.f;
                        // Inside the range and within the body's width the hit is certain.
                        // Otherwise the roll decides: an accuracy of 70 lets rolls 0 to 69
                        // through.
                        bodyHit = glm::dot(toPlayer, toPlayer) < range * range &&
                                  std::fabs(side) < enemy->BodyRadius();
                    }
                    if (bodyHit || static_cast<float>(r) < accuracy)
                        enemy->OnHit(dp, GetWeaponType(), hit.point);
                }
            }
        } else if (obj) {
            if (farEnough) sparks.CreateObject(hit.point, -ray.direction);
            if (obj->layer() == PhysicsLayer::WOODBOX) {
                engine::Debug::Log(obj->name());
                if (auto* box = obj->GetComponent<WoodBoxScript>()) box->OnHit(BoxShotDamage());
            }
        }
        if (options.throttledSound) {
            const float now = engine::Time::time();
            const auto* src = shootAudio.get();
            const float length = (src && src->clip) ? src->clip->length() : 0.f;
            // throttledSound points to the time of the last sound, kept by the caller, so rapid
            // fire does not restart the clip before it has run out. With no clip the length is 0
            // and the limit has no effect.
            if (now - *options.throttledSound >= length) {
                PlayShootAudio();
                *options.throttledSound = now;
            }
        } else {
            PlayShootAudio();
        }
        SetPlayerLastHit(hit.point);
    } else {
        aimTarget = cameraTransform ? cameraTransform->TransformPoint(engine::vec3(0.f, 0.f, 1000.f))
                                    : ray.GetPoint(1000.f);
        const engine::vec3 d = direction(aimTarget);
        shells.CreateObject(gunPos, d);
        LaunchTracer(tracers, muzzlePos + d * 2.f, d, false, aimTarget);
        // On a miss the sound is left to finish if it is still playing.
        if (!shootAudio || !shootAudio->isPlaying()) PlayShootAudio();
        SetPlayerLastHit(engine::vec3(0.f));
    }
    // Stamped for hits and misses alike, since CouldMakeNextShoot measures the pause between shots
    // from here.
    lastShootTime = engine::Time::time();
}

}  // namespace Rotmarch
