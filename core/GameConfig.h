#pragma once
// The game's tuning tables, read once per process from the XML game configuration: starting
// balances, the player's base values, character prices, levels with their enemy hit points,
// monsters, and every gun with its five upgrade tracks and its loot rule.
//
// Records live as long as the GameConfig and never move: the progress model keeps the level
// records (their state is the level's progress) and each weapon keeps its gun's record.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/EnemyType.h"
#include "core/WeaponType.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class XmlElement;
}

namespace Rotmarch {

enum class LevelState {
    Lock = 0,
    Open = 1,
    Complete = 2,
};
ENGINE_ENUM(LevelState, {"Lock", LevelState::Lock}, {"Open", LevelState::Open},
            {"Complete", LevelState::Complete})

struct GlobalConfig {
    int startMoney = 0;  // cash of a new progress
    int enemyLimit = 0;
    float resolution = 0.f;
    int startDiamond = 0;  // diamonds of a new progress
};

struct PlayerConfig {
    float hp = 0.f;
    float walkSpeed = 0.f;  // the player's base speed
    int upgradeArmorPrice = 0;
    float upPriceFactor = 0.f;
    int maxArmorLevel = 0;
};

struct AvatarConfig {
    int price = 0;
};

// One level: story 1..30, reward 1001.., endless 2000.., defend 3000...
struct LevelCfg {
    int levelID = 0;
    std::string desc;
    std::string mission;
    int needFight = 0;  // recommended fire power
    int reward = 0;
    std::string recommend;  // name of the recommended gun
    // Hit points of the enemy kinds in this level.
    float E_NORMAL = 0.f;
    float E_NV = 0.f;
    float E_PAPA = 0.f;
    float E_THROW = 0.f;
    float E_ZIBAO = 0.f;
    float E_GUNZI = 0.f;
    float E_DOG = 0.f;
    LevelState state = LevelState::Lock;  // kept by the progress model, not read from the file
};

struct MonsterConfig {
    float damage = 0.f;
    float attackRate = 0.f;
    float walkSpeed = 0.f;
    float hp = 0.f;
    float rushInterval = 0.f;
    float rushDamage = 0.f;
    float rushSpeed = 0.f;
    float rushAttackDamage = 0.f;
    int score = 0;
    int lootCash = 0;
};

// One upgrade track of a gun.
struct UpgradeConfig {
    float baseData = 0.f;       // value at level 0
    float upFactor = 0.f;       // growth per level
    float basePrice = 0.f;      // price of the first upgrade
    float upPriceFactor = 0.f;  // price growth per level
    float maxLevel = 0.f;       // a whole number
};

// When a gun drops in endless waves.
struct LootConfig {
    int giveAtWave = 0;
    int fromWave = 0;
    int toWave = 0;
    float rate = 0.f;
    float increaseRate = 0.f;
};

struct WeaponConfig {
    std::string name;  // the key by which weapons find their record
    WeaponType wType = WeaponType::NoGun;
    int uiSort = 0;             // order on the weapon screen
    float moveSpeedDrag = 0.f;  // taken off the player's walking speed
    float range = 0.f;
    int price = 0;  // above 0 in cash; 0 or below in diamonds of its absolute value
    int bulletPrice = 0;
    int initBullet = 0;
    int bullet = 0;
    float flySpeed = 0.f;
    WeaponExistState startEquip = WeaponExistState::Locked;  // state at the start of a new progress
    UpgradeConfig damageConf;
    UpgradeConfig attackRateConf;
    UpgradeConfig accuracyConf;
    UpgradeConfig reloadConf;
    UpgradeConfig chargerConf;
    LootConfig lootConf;
    std::string gunName;  // display texts
    std::string gunDesc;
};

struct EquipConfig {
    float effectValue = 0.f;
    LootConfig lootConf;
};

class GameConfig {
public:
    GameConfig();
    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;

    // Reads the configuration. With an empty path the text is the asset "config"
    // (assets/config/config.xml); otherwise path names a folder under the application data folder,
    // created when missing, whose file "config.xml" is read. False when the text is missing or
    // malformed or holds a value that cannot be read or is out of its range (a player without hit
    // points, a negative reload time): one error line is logged and loadError() says what and
    // where. A failed load changes nothing; a successful one replaces every record and table
    // (records handed out before stay valid).
    bool LoadFromXML(std::string_view path = {});
    // The same from a text in hand; sourceName names it in messages ("config/config.xml").
    bool LoadFromText(std::string_view text, std::string_view sourceName);
    // Why the last load failed; empty after a successful one.
    const std::string& loadError() const { return loadError_; }

    // The first gun record, in file order, with exactly that name; null when none.
    const WeaponConfig* GetWeaponConfig(std::string_view name) const;
    // All gun records in file order. Guns whose type word was unknown are not among them.
    std::vector<const WeaponConfig*> GetWeapons() const;
    // All level records in file order.
    std::vector<LevelCfg*> GetLevelCfgs() const;
    // Null (and an error line) for an id that is not in the table.
    LevelCfg* GetLevelCfg(int levelID) const;
    // The hit points of an enemy kind in a level: E_NV, E_PAPA, E_GUNZI, E_DOG, E_ZIBAO and E_THROW
    // have their own column, every other kind takes E_NORMAL. 0 (and an error line) for an id
    // that is not in the table.
    float GetLevelEnemyHp(EnemyType type, int levelID) const;
    // Null when none.
    const MonsterConfig* GetMonsterConfig(std::string_view name) const;
    // The character record at position index - 1; null (and an error line) outside the list.
    const AvatarConfig* GetAvatarConfig(int index) const;
    // Guns that may drop at the wave: lootConf.fromWave <= wave <= lootConf.toWave, in file order.
    std::vector<const WeaponConfig*> GetPossibleLootWeapons(int wave) const;
    // The first gun given at exactly that wave; null when none.
    const WeaponConfig* GetUnLockWeapon(int wave) const;

    const std::vector<AvatarConfig>& avatarConfTable() const { return avatarConfTable_; }
    const std::unordered_map<std::string, MonsterConfig>& monsterConfTable() const {
        return monsterConfTable_;
    }

    GlobalConfig globalConf;
    PlayerConfig playerConf;
    std::unordered_map<std::string, EquipConfig> equipConfTable;  // nothing fills it yet
    std::array<float, 4> gunAttributeMax{0.f, 9999.f, 0.f, 0.f};

private:
    struct Load;

    std::vector<AvatarConfig> avatarConfTable_;
    std::unordered_map<std::string, MonsterConfig> monsterConfTable_;
    std::vector<std::unique_ptr<WeaponConfig>> weaponConfTable_;
    // levelCfg: records in file order and the index by id.
    std::vector<std::unique_ptr<LevelCfg>> levelCfgOrder_;
    std::unordered_map<int, LevelCfg*> levelCfg_;
    // Records of earlier loads, kept for whoever still holds them.
    std::vector<std::unique_ptr<WeaponConfig>> retiredWeapons_;
    std::vector<std::unique_ptr<LevelCfg>> retiredLevels_;
    std::string loadError_;
};

}  // namespace Rotmarch
