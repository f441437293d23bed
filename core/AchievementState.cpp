/*
 * Counts events and marks each of the 16 achievements complete once its number reaches the limit.
 * The event methods raise a counter and most then pass it to CheckAchievemnet, the one place that
 * completes a record during play and asks for a progress save. The CheckAchievemnet_ methods run
 * the same test without raising anything. Values from outside come through replaceable function
 * links, and Save and Load carry six counters and the flags in a fixed order.
 */
#include "core/AchievementState.h"

#include "core/GameApp.h"
#include "core/GameState.h"
#include "engine/core/BinaryIO.h"
#include "engine/core/Math.h"

namespace Rotmarch {

namespace {
// Counters stop at the int range instead of wrapping (they are stored).
void Bump(int& counter, int n = 1) {
    // The sum is made in double, which holds any sum of two ints exactly, so it cannot overflow
    // before it is clamped: 2147483647 + 1 stays 2147483647.
    counter = engine::Mathf::ToIntSaturated(static_cast<double>(counter) + n);
}
}  // namespace

AchievementState::AchievementState() {
    // Each record's type equals its array index; CheckAchievemnet relies on this when it turns a
    // type into an index.
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
        infos[static_cast<size_t>(i)].type = static_cast<AchieveType>(i);
    // The links look up the application object when called, not here. currentWeaponIsSaw stays
    // empty, so no saw kills are counted until one is installed.
    cash = [] { return GameApp::GetInstance().GetGameState().Cash(); };
    levelNum = [] { return GameApp::GetInstance().GetGameState().LevelNum; };
    save = [] { GameApp::GetInstance().Save(); };
}

// Completes a record at most once: with a limit of 10, 9 does nothing, 10 completes and saves, and
// 11 does nothing more. A type outside the 16 is ignored.
void AchievementState::CheckAchievemnet(AchieveType type, int num) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= ACHIEVEMENT_COUNT) return;
    AchievementInfo& info = infos[static_cast<size_t>(i)];
    if (!info.complete && num >= info.upperlimit) {
        // Set before the save, so that the save already finds the record complete.
        info.complete = true;
        if (save) save();
    }
}

// One counter drives three achievements, which can differ only in their limits.
void AchievementState::GotNewWeapon() {
    Bump(newWeaponsGot);
    CheckAchievemnet(AchieveType::NewBattleAbility, newWeaponsGot);
    CheckAchievemnet(AchieveType::WeaponStore, newWeaponsGot);
    CheckAchievemnet(AchieveType::WeaponCollector, newWeaponsGot);
}

void AchievementState::GotNewAvatar() {
    Bump(newAvatarGot);
    CheckAchievemnet(AchieveType::NewAvatarGot, newAvatarGot);
    CheckAchievemnet(AchieveType::AvatarMaster, newAvatarGot);
}

// Each call adds one to the counter. Upgrade is tested with a fixed 1, as something that has
// happened at least once, while UpgradeMaster gets the running count.
void AchievementState::UpgradeTenTimes() {
    Bump(upgradeTimes);
    CheckAchievemnet(AchieveType::Upgrade, 1);
    CheckAchievemnet(AchieveType::UpgradeMaster, upgradeTimes);
}

void AchievementState::KillEnemy() {
    Bump(enemyKills);
    // A saw kill counts twice, in sawKills and in enemyKills. The link is tested first because
    // calling an empty one would throw.
    if (currentWeaponIsSaw && currentWeaponIsSaw()) {
        Bump(sawKills);
        CheckAchievemnet(AchieveType::SawKillers, sawKills);
    }
    CheckAchievemnet(AchieveType::TookAShoot, enemyKills);
    CheckAchievemnet(AchieveType::Killer, enemyKills);
}

// Only counts; CheckAchievemnet_NeverGiveUp has to be called separately to test the limit.
void AchievementState::LoseGame() {
    Bump(loseTimes);
}
// A negative n lowers the score, which also stops at the int range.
void AchievementState::AddScore(int n) {
    Bump(score, n);
}
// Replaces the value in scoreInfo; the running score counter is neither read nor changed.
void AchievementState::SubmitScore(int n) {
    scoreInfo.score = n;
}

void AchievementState::CheckAchievemnet_NewBattleAbility() {
    CheckAchievemnet(AchieveType::NewBattleAbility, newWeaponsGot);
}
void AchievementState::CheckAchievemnet_WeaponStore() {
    CheckAchievemnet(AchieveType::WeaponStore, newWeaponsGot);
}
void AchievementState::CheckAchievemnet_SawKillers() {
    CheckAchievemnet(AchieveType::SawKillers, sawKills);
}
void AchievementState::CheckAchievemnet_TookAShoot() {
    CheckAchievemnet(AchieveType::TookAShoot, enemyKills);
}
// No counter stands behind this one: the call itself is the event, passed on as 1.
void AchievementState::CheckAchievemnet_BraveHeart() {
    CheckAchievemnet(AchieveType::BraveHeart, 1);
}
void AchievementState::CheckAchievemnet_Killer() {
    CheckAchievemnet(AchieveType::Killer, enemyKills);
}
// The caller supplies the amount; the cash link is used only by GetCurNumByAchieveType.
void AchievementState::CheckAchievemnet_RichMan(int cashNow) {
    CheckAchievemnet(AchieveType::RichMan, cashNow);
}
void AchievementState::CheckAchievemnet_Survivior(int level) {
    CheckAchievemnet(AchieveType::Survivior, level);
}
void AchievementState::CheckAchievemnet_LastSurvivior(int level) {
    CheckAchievemnet(AchieveType::LastSurvivior, level);
}
void AchievementState::CheckAchievemnet_NewAvatarGot() {
    CheckAchievemnet(AchieveType::NewAvatarGot, newAvatarGot);
}
void AchievementState::CheckAchievemnet_AvatarMaster() {
    CheckAchievemnet(AchieveType::AvatarMaster, newAvatarGot);
}
void AchievementState::CheckAchievemnet_UpgradeMaster() {
    CheckAchievemnet(AchieveType::UpgradeMaster, upgradeTimes);
}
void AchievementState::CheckAchievemnet_Upgrade() {
    CheckAchievemnet(AchieveType::Upgrade, 1);
}
void AchievementState::CheckAchievemnet_WeaponMaster() {
    CheckAchievemnet(AchieveType::WeaponMaster, 1);
}
void AchievementState::CheckAchievemnet_NeverGiveUp() {
    CheckAchievemnet(AchieveType::NeverGiveUp, loseTimes);
}
void AchievementState::CheckAchievemnet_WeaponCollector() {
    CheckAchievemnet(AchieveType::WeaponCollector, newWeaponsGot);
}

// Takes the numeric value of an AchieveType, so the case numbers must follow that enum.
int AchievementState::GetCurNumByAchieveType(int type) const {
    switch (type) {
        case 0:
        case 1:
        case 15:
            return newWeaponsGot;
        case 2:
            return sawKills;
        case 3:
        case 5:
            return enemyKills;
        // BraveHeart and WeaponMaster have no counter, so their progress is the complete flag as 1
        // or 0.
        case 4:
        case 13:
            return infos[static_cast<size_t>(type)].complete ? 1 : 0;
        case 6:
            return cash ? cash() : 0;
        case 7:
        case 8:
            return levelNum ? levelNum() : 0;
        case 9:
        case 10:
            return newAvatarGot;
        case 11:
        case 12:
            return upgradeTimes;
        case 14:
            return loseTimes;
        default:
            return 0;
    }
}

// The order must match Load exactly. sawKills is not part of the block, so Load leaves it as it
// was.
void AchievementState::Save(engine::BinaryWriter& writer) const {
    for (int v : {score, newWeaponsGot, enemyKills, loseTimes, newAvatarGot, upgradeTimes})
        writer.WriteInt32(v);
    for (const AchievementInfo& info : infos) {
        writer.WriteBool(info.submitting);
        writer.WriteBool(info.complete);
    }
}

bool AchievementState::Load(engine::BinaryReader& reader) {
    // Everything is read into locals first, so a block that ends early leaves the counters and
    // flags unchanged.
    int32_t counters[6];
    for (int32_t& v : counters)
        if (!reader.ReadInt32(v)) return false;
    std::array<std::pair<bool, bool>, ACHIEVEMENT_COUNT> flags;
    for (auto& [submitting, complete] : flags)
        if (!reader.ReadBool(submitting) || !reader.ReadBool(complete)) return false;
    score = counters[0];
    newWeaponsGot = counters[1];
    enemyKills = counters[2];
    loseTimes = counters[3];
    newAvatarGot = counters[4];
    upgradeTimes = counters[5];
    // Only the two flags are restored, and they may turn a completed record back; type, limit and
    // texts stay.
    for (size_t i = 0; i < infos.size(); ++i) {
        infos[i].submitting = flags[i].first;
        infos[i].complete = flags[i].second;
    }
    return true;
}

}  // namespace Rotmarch
