#pragma once
// A gun as the progress model and the shop see it: ownership, the configured and upgraded values,
// the five upgrade tracks with their levels, prices, maxima and previews, the magazine count and
// the fire-power rating. One exists per configured gun for the whole process; the kinds
// (AssaultRifle, HandGun, ShotGun and the older ones) add how they read their configuration and
// where they keep their magazine.
#include <string>
#include <string_view>

#include "core/GameMode.h"
#include "core/ProgressEnums.h"
#include "core/WeaponType.h"
#include "engine/core/Math.h"

namespace Rotmarch {

class GameConfig;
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
    // Reloading; written by the in-game screen.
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
