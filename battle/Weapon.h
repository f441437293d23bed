#pragma once
// A gun as the progress model and the shop see it: ownership, the configured and upgraded values,
// the five upgrade tracks with their levels, prices, maxima and previews, the magazine count and
// the fire-power rating. One exists per configured gun for the whole process; the kinds
// (AssaultRifle, HandGun, ShotGun and the older ones) add how they read their configuration and
// where they keep their magazine.
//
// In a battle the same object is also the gun in the character's hand: Init makes its model on
// the hand mount (hidden until GunOn), and from then on it aims, fires, flashes and reports its
// magazine to the player. The kinds add their shot.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/AimState.h"
#include "core/DamageProperty.h"
#include "core/GameMode.h"
#include "core/ProgressEnums.h"
#include "core/WeaponType.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/physics/Physics.h"

namespace engine {
class AudioSource;
class Camera;
class GameObject;
class ParticleSystem;
class Sprite;
class Transform;
}  // namespace engine

namespace Rotmarch {

class BaseCameraScript;
class Enemy;
class GameConfig;
class GameScene;
class ObjectPool;
class Player;
class ResourceConfigScript;
struct UpgradeConfig;
struct WeaponConfig;

class Weapon {
public:
    Weapon() = default;
    virtual ~Weapon() = default;
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    // Two-decimal truncation of the upgrade arithmetic: x * 100 cut toward zero, then / 100, in
    // single precision (saturating, so a runaway value stops at the int range instead of wrapping).
    static float trunc2(float x);

    // --- stored values (the save file keeps these) ---
    int DamageLevel = 0;
    int FrequencyLevel = 0;
    int AccuracyLevel = 0;
    int ReloadLevel = 0;
    int ChargerLevel = 0;
    const WeaponConfig* WConf = nullptr;  // the gun's record in the configuration
    bool IsSelectedForBattle = false;
    WeaponExistState Exist = WeaponExistState::Locked;
    std::string Name;
    // Reloading: set when a reload starts (by the in-game screen, or when an empty magazine is
    // found), cleared when it ends.
    bool IsReload = false;

    const std::string& Info() const { return Name; }

    // --- field accessors ---
    float Damage() const { return damage; }
    void SetDamage(float v) { damage = v; }
    float AttackFrequency() const { return attackFrenquency; }
    void SetAttackFrequency(float v) { attackFrenquency = v; }
    float Accuracy() const { return accuracy; }
    void SetAccuracy(float v) { accuracy = v; }
    float Reload() const { return reload; }
    void SetReload(float v) { reload = v; }
    int Charger() const { return charger; }
    void SetCharger(int v) { charger = v; }

    float FireRange() const { return range; }
    int MaxGunLoad() const { return maxGunLoad; }
    int Capacity() const { return capacity; }
    glm::vec2 Deflection() const { return deflection; }
    int FirePower() const { return GetFirePower(); }
    int GetFirePower() const;

    // The rounds in the magazine; each kind keeps its own (the base keeps none).
    virtual int BulletCount() const { return 0; }
    virtual void SetBulletCount(int value) { (void)value; }

    virtual WeaponType GetWeaponType() const = 0;
    // Takes the gun's values from its record in the configuration (found by Name). The mode is the
    // run data's selected mode: the live kinds reach four times as far in defend levels.
    virtual void LoadConfig(const GameConfig& config, GameMode mode);

    // --- magazine ---
    // Older reserve model: capacity += maxGunLoad, kept within 0..maxCapacity.
    void GetBullet();
    void MaxBullet();
    // An ammunition pick-up: the Marine gets a fifth more; the count stays within 0..9999.
    void AddBullets(int num, AvatarType avatar);
    // The same for the avatar the progress holds (GameState's Avatar).
    void AddBullets(int num);

    // --- upgrade tracks ---
    // Applies each non-zero step once and counts its level; a zero step leaves its track alone.
    void Upgrade(float power, float frequency, float accur, float _reload, int _charger);

    bool IsMaxLevelDamage() const;
    bool IsMaxLevelCD() const;
    bool IsMaxLevelAccuracy() const;
    bool IsMaxLevelReload() const;
    bool isMaxLevelCharger() const;

    int GetDamageUpgradePrice() const;
    int GetFrequencyUpgradePrice() const;
    int GetAccuracyUpgradePrice() const;
    int GetReloadUpgradePrice() const;
    int GetChargerUpgradePrice() const;

    // The value the next upgrade of the track gives (what Upgrade produces with the shop's step).
    float GetNextLevelDamage() const;
    float GetNextLevelFrequency() const;
    float GetNextLevelAccuracy() const;
    float GetNextLevelReload() const;
    int GetNextLevelCharger() const;

    float GetMaxDamage() const;
    float GetMaxFrenquency() const;
    float GetMaxAccuracy() const;
    float GetMaxReload() const;
    int GetMaxCharger() const;

    // The value after maxLevel steps of the track's own step (baseData * upFactor * sign).
    static float CaculateUpgradeValue(const UpgradeConfig& conf, float sigin);
    // basePrice * (1 + upPriceFactor)^level, cut toward zero (saturating).
    static int CaculateUpgradePrice(const UpgradeConfig& conf, int level);
    // The shop's step of a track: baseData * upFactor (the magazine: upFactor cut to an int). The
    // previews, maxima and the restored interval all use these, so they agree with Upgrade.
    static float UpgradeStep(const UpgradeConfig& conf);
    static int ChargerUpgradeStep(const UpgradeConfig& conf);
    // The value after `steps` steps from baseData, each cut to two decimals as Upgrade does.
    static float ValueAfterSteps(const UpgradeConfig& conf, float sign, int steps);

    // The interval is not kept in the save file: after a load it is rebuilt from FrequencyLevel with
    // the same steps the upgrades took, so a paid interval upgrade survives a restart.
    void RestoreFrequencyFromLevel();

    // --- other ---
    // Position of Name in the 23-gun sprite table; 0 for a name outside it.
    int GetSpriteIndex() const;
    // The animation suffix of a kind.
    static std::string GetWeaponNameEnd(WeaponType type);
    float GetFireArea() const { return fireArea; }
    float GetLastShootTime() const { return lastShootTime; }
    float GetSpeedDrag() const { return speedDrag; }
    int MaxCapacity() const { return maxCapacity; }

    // --- battle ---
    // Battle set-up, once per battle for each battle weapon (and a trial gun): takes the scene,
    // camera and player, makes the gun model on the character's right-hand mount, fills the
    // magazine (BulletCount = Charger) and hides the model until GunOn. A gun without a model
    // (a name its kind does not know) is logged and stays inert in battle.
    virtual void Init();
    // The battle of that player is over: the gun lets go of it (a gun outlives every battle).
    void ForgetBattle(const Player* p) {
        if (player != p) return;
        player = nullptr;
        gameScene = nullptr;
    }
    // Makes `gun` from Name; the live kinds know their names, the older kinds load "guns/<Name>".
    virtual void CreateGun() {}
    // The shot at the shoot animation's fire event. The base has none.
    virtual void Fire(float deltaTime) { (void)deltaTime; }
    virtual void StopFire() {}
    virtual void changeReticle() {}
    // Every frame on both battle weapons: the muzzle flash timing; the kinds add their pools.
    // An empty magazine on the gun in hand that is not reloading asks the player for a reload.
    virtual void DoLogic();
    virtual void DoFireShake() {}
    virtual void FireUpdate(float deltaTime) { (void)deltaTime; }
    virtual void AutoAim(float deltaTime) { (void)deltaTime; }
    // The aim test along the camera's forward ray (each frame, by the input and the crosshair).
    virtual AimState HasAimed();
    // The judge of the aim test for one ray.
    AimState CheckRaycast(const engine::Ray& ray);
    // False (and the fire stopped) while the magazine is empty or the gun reloads.
    virtual bool HaveBullets();
    // More than the configured base interval has passed since the last shot.
    bool CouldMakeNextShoot() const;
    virtual void GunOn();
    virtual void GunOff();

    // The muzzle flash: restarted at each shot, stopped 0.05 s later by DoLogic.
    void PlayGunFireParticle();
    void StopGunFireParticle();
    // rightGun = the gun model's transform.
    void BindGunAndFire();

    engine::GameObject* GunObject() const;
    // True while less than the camera's shoot_state_duration has passed since the last flash.
    bool ExpandReticle() const;
    int GunSpriteIndex() const { return GetSpriteIndex(); }
    std::shared_ptr<engine::Sprite> GunSprite() const;
    std::shared_ptr<engine::Sprite> GunIcon() const;
    std::shared_ptr<engine::Sprite> GunTypeIcon() const;

    engine::vec3 AimTarget() const { return aimTarget; }
    float HitForce() const { return hitForce; }
    bool IsPlayGunFire() const { return isPlayGunFire; }
    engine::GameObject* GunFireObject() const;
    engine::Transform* WeaponBoneTransform() const;
    engine::AudioSource* ShootAudio() const;

    // The magazine after a finished reload: BulletCount = Charger, IsReload cleared. The in-game
    // screen refills this way; the player may call it at the reload's end event as well (a second
    // call changes nothing).
    void FinishReload();

protected:
    // Damage of one shot on an enemy: damage x the power-up, then the lucky-box buff
    // (DOUBLE_DAMAGE doubles, ONE_SHOT_KILL is infinite).
    float EnemyShotDamage() const;
    // Damage of one shot on a wooden box: damage x the power-up, without the buff.
    float BoxShotDamage() const;
    // The registered enemy behind a ray hit on an "E_" object, or null (not registered, or the
    // object is not an enemy collider).
    Enemy* EnemyOfHit(engine::GameObject* hitObject) const;
    // True when the lucky-box buff keeps the magazine full.
    bool InfiniteBullets() const;
    // One round out of the magazine, kept within 0..maxCapacity.
    void TakeOneBullet();
    // The transform of the camera object (the rig).
    engine::Transform* CameraRigTransform() const;
    // The player's character root transform, or null.
    engine::Transform* PlayerTransform() const;
    // The player's part of a shot: the muzzle light, the shot report to the screen (through
    // Player::CheckBullet, or the callback field directly) and the last hit point.
    void PlayerPointLight() const;
    void PlayerCheckBullet() const;
    void PlayerShootCallBack() const;
    void SetPlayerLastHit(engine::vec3 point) const;
    // The recoil on the scene camera.
    void CameraFireShake() const;
    // True with the top-down camera (the rifle then shoots along the player's facing).
    bool TopDownCamera() const;
    // Plays the gun's shot sound when sound effects are on.
    void PlayShootAudio() const;
    // The start of a pistol or shotgun shot: false without a round or a gun model; otherwise the
    // muzzle light, the shot sound, the recoil and the muzzle flash.
    bool StartShot();
    // The rifle's and the pistol's shot along a ray: the hit nearest the muzzle wins; tracer,
    // shell, spark, enemy or box damage, sound, aim point and the player's last hit point. The
    // magazine is the caller's.
    struct RayShotOptions {
        bool fromCamera = true;           // else from the player, 0.5 up, along its facing
        bool nearGunOnly = false;         // only hits below 1 unit along the gun model's z
        bool enemyByNameOnly = false;     // an "E_" name is enough, on any layer
        float* throttledSound = nullptr;  // hit sounds at most once per clip length
    };
    void RayShot(const RayShotOptions& options, ObjectPool& shells, ObjectPool& tracers, ObjectPool& sparks);
    // The ray-shooting kinds' pools of shells, tracers and sparks from the registry, named
    // prefix + "Bullets", "Firelines" and "Sparks"; and their per-frame recycling.
    void InitRayShotPools(const std::string& prefix, ObjectPool& shells, ObjectPool& tracers,
                          ObjectPool& sparks) const;
    static void AutoDestructPools(ObjectPool& shells, ObjectPool& tracers, ObjectPool& sparks);
    // A tracer from the pool at `from` facing d, turned about its own x axis, flying to `to`.
    void LaunchTracer(ObjectPool& tracers, engine::vec3 from, engine::vec3 d, bool turnAround,
                      engine::vec3 to);
    // The gun model made from Name when Name is one of `names`, at the player's pose.
    void CreateGunFrom(std::span<const std::string_view> names);
    // The live kinds' muzzle: the named child of the gun model and its first particle effect.
    void FindMuzzle(std::string_view muzzleName);

    engine::Template hitParticles;
    engine::Template projectile;
    engine::Ref<engine::Camera> cameraComponent;
    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<engine::Transform> rightGun;
    engine::Ref<BaseCameraScript> gameCamera;
    engine::Ref<engine::GameObject> gunfire;
    engine::Ref<engine::GameObject> gun;
    engine::Ref<engine::Transform> weaponBoneTrans;
    ResourceConfigScript* rConf = nullptr;
    engine::Ref<engine::AudioSource> shootAudio;
    GameScene* gameScene = nullptr;
    Player* player = nullptr;
    engine::vec3 aimTarget{0.f};
    float hitForce = 0.f;
    engine::Ref<engine::ParticleSystem> m_GunFireParticle;
    std::vector<engine::RaycastHit> hitScratch;  // kept between shots: no allocation per shot

protected:
    // The values every configured kind takes the same way; `magazine` adds reload and magazine size.
    void TakeConfiguredValues(const WeaponConfig& c, bool magazine);
    // The base LoadConfig, then the values of Name's record; the record, or null when the
    // configuration has none (the values then stay as they were).
    const WeaponConfig* TakeOwnConfig(const GameConfig& config, GameMode mode, bool magazine);
    // The rifle, pistol and shotgun: every value of their record, reaching four times as far in
    // defend levels.
    void LoadLiveKindConfig(const GameConfig& config, GameMode mode);
    // The track records, or an all-zero track while no configuration record is set.
    const UpgradeConfig& DamageConf() const;
    const UpgradeConfig& FrequencyConf() const;
    const UpgradeConfig& AccuracyConf() const;
    const UpgradeConfig& ReloadConf() const;
    const UpgradeConfig& ChargerConf() const;

    const GameConfig* gConfig = nullptr;
    float range = 0.f;
    float lastShootTime = 0.f;
    int maxCapacity = 9999;
    int maxGunLoad = 0;
    int capacity = 0;
    int bulletCount = 0;
    float maxDeflection = 0.f;
    glm::vec2 deflection{0.f, 0.f};
    float damage = 0.f;
    float attackFrenquency = 0.f;
    float accuracy = 0.f;
    float reload = 0.f;
    int charger = 0;
    float speedDrag = 0.f;
    float gunfire_time = -1.f;
    bool isPlayGunFire = false;
    float fireArea = 0.f;
};

}  // namespace Rotmarch
