#include "battle/Weapon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/GameConfig.h"
#include "core/GunIndex.h"

namespace Rotmarch {

namespace {

// A track whose loop would run longer than this is not a real track; stop there rather than hang.
constexpr int kMaxTrackSteps = 100000;

const UpgradeConfig& NoTrack() {
    static const UpgradeConfig empty{};
    return empty;
}

int SaturatedInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool AtMax(int level, const UpgradeConfig& conf) {
    return static_cast<float>(level) >= conf.maxLevel;
}

}  // namespace

float Weapon::UpgradeStep(const UpgradeConfig& conf) {
    return conf.baseData * conf.upFactor;
}
int Weapon::ChargerUpgradeStep(const UpgradeConfig& conf) {
    return engine::Mathf::ToIntSaturated(conf.upFactor);
}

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
    gConfig = &config;
}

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

const WeaponConfig* Weapon::TakeOwnConfig(const GameConfig& config, GameMode mode, bool magazine) {
    Weapon::LoadConfig(config, mode);
    const WeaponConfig* c = config.GetWeaponConfig(Name);
    if (c) TakeConfiguredValues(*c, magazine);
    return c;
}

void Weapon::LoadLiveKindConfig(const GameConfig& config, GameMode mode) {
    // In defend levels the guns reach four times as far.
    if (TakeOwnConfig(config, mode, true) && mode == GameMode::DEFEND) range *= 4.f;
}

// --- magazine ---

void Weapon::GetBullet() {
    capacity = SaturatedInt(static_cast<int64_t>(capacity) + maxGunLoad);
    capacity = std::clamp(capacity, 0, std::max(0, maxCapacity));
}

void Weapon::MaxBullet() {
    SetBulletCount(maxGunLoad);
}

void Weapon::AddBullets(int num, AvatarType avatar) {
    int n = num;
    if (avatar == AvatarType::Marine) n = engine::Mathf::ToIntSaturated(static_cast<double>(num) * 1.2);
    const int64_t total = static_cast<int64_t>(BulletCount()) + n;
    SetBulletCount(static_cast<int>(std::clamp<int64_t>(total, 0, 9999)));
}

// --- upgrades ---

void Weapon::Upgrade(float power, float frequency, float accur, float _reload, int _charger) {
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
    return SaturatedInt(base + levels * ChargerUpgradeStep(c));
}

void Weapon::RestoreFrequencyFromLevel() {
    attackFrenquency = ValueAfterSteps(FrequencyConf(), -1.f, FrequencyLevel);
}

int Weapon::GetFirePower() const {
    float sum;
    if (Exist == WeaponExistState::Owned) {
        sum = damage / attackFrenquency * 1.5f + accuracy * 5.f + static_cast<float>(ReloadLevel) * 15.f +
              static_cast<float>(ChargerLevel) * 8.f;
    } else {
        sum = GetMaxDamage() / attackFrenquency * 1.5f + GetMaxAccuracy() * 5.f +
              ReloadConf().maxLevel * 15.f + ChargerConf().maxLevel * 8.f;
    }
    int64_t rating = engine::Mathf::ToIntSaturated(sum);
    if (GetWeaponType() == WeaponType::ShotGun) rating *= 3;
    return SaturatedInt(rating);
}

// --- other ---

int Weapon::GetSpriteIndex() const {
    const int index = GunIndex::IndexOf(Name);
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

}  // namespace Rotmarch
