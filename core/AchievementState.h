#pragma once
// The older achievement counters: seven counters and 16 fixed achievements, each completed once
// its counter reaches its upper limit. Nothing else in the game uses them; their block of the
// older save layout is written and read by Save and Load (not part of the save file).
#include <array>
#include <functional>
#include <string>

#include "core/RecordTables.h"

namespace engine {
class BinaryReader;
class BinaryWriter;
}  // namespace engine

namespace Rotmarch {

class AchievementState {
public:
    enum class AchieveType {
        NewBattleAbility = 0,
        WeaponStore = 1,
        SawKillers = 2,
        TookAShoot = 3,
        BraveHeart = 4,
        Killer = 5,
        RichMan = 6,
        Survivior = 7,
        LastSurvivior = 8,
        NewAvatarGot = 9,
        AvatarMaster = 10,
        UpgradeMaster = 11,
        Upgrade = 12,
        WeaponMaster = 13,
        NeverGiveUp = 14,
        WeaponCollector = 15,
    };

    // One older achievement record (named inside its only user: the current achievement system
    // has a record of the same name).
    struct AchievementInfo {
        AchieveType type = AchieveType::NewBattleAbility;
        int upperlimit = 0;
        std::string desc;
        std::string title;
        bool submitting = false;
        bool complete = false;
    };

    static constexpr int ACHIEVEMENT_COUNT = 16;
    // Bytes of the Save block: six counters and two flags per record.
    static constexpr size_t kSavedBytes = 6 * 4 + ACHIEVEMENT_COUNT * 2;

    AchievementState();

    int score = 0;
    int newWeaponsGot = 0;
    int newAvatarGot = 0;
    int enemyKills = 0;
    int sawKills = 0;
    int loseTimes = 0;
    int upgradeTimes = 0;
    std::array<AchievementInfo, ACHIEVEMENT_COUNT> infos;
    ScoreInfo scoreInfo;

    // What the counters reach outside: whether the player's current gun is the saw, the progress
    // model's cash and level number, and the progress save. Installed with the application
    // object's by default; an empty link does nothing (or reads 0 / false).
    std::function<bool()> currentWeaponIsSaw;
    std::function<int()> cash;
    std::function<int()> levelNum;
    std::function<void()> save;

    void CheckAchievemnet(AchieveType type, int num);
    void GotNewWeapon();
    void GotNewAvatar();
    void UpgradeTenTimes();
    void KillEnemy();
    void LoseGame();
    void AddScore(int n);
    void SubmitScore(int n);

    void CheckAchievemnet_NewBattleAbility();
    void CheckAchievemnet_WeaponStore();
    void CheckAchievemnet_SawKillers();
    void CheckAchievemnet_TookAShoot();
    void CheckAchievemnet_BraveHeart();
    void CheckAchievemnet_Killer();
    void CheckAchievemnet_RichMan(int cashNow);
    void CheckAchievemnet_Survivior(int level);
    void CheckAchievemnet_LastSurvivior(int level);
    void CheckAchievemnet_NewAvatarGot();
    void CheckAchievemnet_AvatarMaster();
    void CheckAchievemnet_UpgradeMaster();
    void CheckAchievemnet_Upgrade();
    void CheckAchievemnet_WeaponMaster();
    void CheckAchievemnet_NeverGiveUp();
    void CheckAchievemnet_WeaponCollector();

    int GetCurNumByAchieveType(int type) const;
    void LoadAchievementConfig() {}
    void SubmitAllToGameCenter() {}
    const std::array<AchievementInfo, ACHIEVEMENT_COUNT>& GetAchievementInfoList() const { return infos; }

    // Little-endian: score, newWeaponsGot, enemyKills, loseTimes, newAvatarGot, upgradeTimes (int32),
    // then submitting and complete of each record in type order (one byte each). Load changes
    // nothing and returns false when the block is short.
    void Save(engine::BinaryWriter& writer) const;
    bool Load(engine::BinaryReader& reader);
};

}  // namespace Rotmarch
