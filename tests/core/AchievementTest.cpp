// Achievements: the stored keys of every kind, the empty registry this game ships with, and the
// tier walk with records handed to the loader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AchievementGroup.h"
#include "core/AchievementInfoManager.h"
#include "core/AchievementSystem.h"
#include "core/GameApp.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "tests/support/GameTest.h"

namespace {

using namespace Rotmarch;

// Checks how achievement progress moves between the stored settings, the groups built from records
// and the system that reaches, claims and announces tiers. Loading the menu scene brings up the
// manager, which builds its groups from the record loader, so a test that wants its own records or
// stored values must set them before StartMenu. The system then changes a group, and the tests
// read the result back both from the group and from the raw setting keys. Those keys outlast a
// restart of the process, while the manager and group pointers have to be fetched again.
class AchievementTest : public testsupport::GameTest {
protected:
    // The load is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value. The result can be null, so callers assert on it before use.
    AchievementInfoManager* StartMenu() {
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
        return AchievementInfoManager::Existing();
    }
};

TEST_F(AchievementTest, StoredKeysPerKind) {
    const std::pair<AchievementType, const char*> kinds[] = {
        {AchievementType::Achievement_KillZombie, "Achievement_KillZombie"},
        {AchievementType::Achievement_GetCoin, "Achievement_GetCoin"},
        {AchievementType::Achievement_GetDiamond, "Achievement_GetDiamond"},
        {AchievementType::Achievement_HighestLevel, "Achievement_HighestLevel"},
        {AchievementType::Achievement_OwnGuns, "Achievement_OwnGuns"},
        {AchievementType::Achievement_LoginCount, "Achievement_LoginCount"},
        {AchievementType::Achievement_UpgradeGunCount, "Achievement_UpgradeGunCount"},
        {AchievementType::Achievement_HeadShotCount, "Achievement_HeadShotCount"},
    };
    for (auto [type, t] : kinds) {
        SCOPED_TRACE(t);
        const std::string T = t;
        AchievementInfo info;
        info.AchiveType = type;
        // The group gets a type and no tiers, which is enough here since the stored keys are
        // derived from the type alone.
        AchievementGroup group(info);
        // Defaults with nothing stored.
        EXPECT_EQ(group.currentIndex(), 0);
        EXPECT_FALSE(group.isComplete());
        EXPECT_FALSE(group.isReceive());
        EXPECT_EQ(group.showIndex(), 0);
        EXPECT_EQ(group.tempShowIndex(), 0);
        group.SetCurrentIndex(2);
        group.SetIsComplete(true);
        group.SetIsReceive(true);
        group.SetShowIndex(3);
        group.SetTempShowIndex(4);
        EXPECT_EQ(engine::Prefs::GetInt(T), 2);
        EXPECT_EQ(engine::Prefs::GetInt(T + "_isComplete"), 1);
        // The claimed flag is stored under the type name written twice, while the bare name holds
        // the current tier index. Changing either key would lose the progress players have already
        // saved.
        EXPECT_EQ(engine::Prefs::GetInt(T + T), 1);
        EXPECT_EQ(engine::Prefs::GetInt(T + "_isShow"), 3);
        EXPECT_EQ(engine::Prefs::GetInt(T + "_tempShowIndex"), 4);
        // A flag is true only for the stored value 1.
        engine::Prefs::SetInt(T + "_isComplete", 2);
        // Both 2 and -1 are nonzero, so reading the flags as "not zero" would fail the two checks
        // that follow.
        engine::Prefs::SetInt(T + T, -1);
        EXPECT_FALSE(group.isComplete());
        EXPECT_FALSE(group.isReceive());
    }
    // A value without a name falls back to its number as text.
    EXPECT_EQ(AchievementTypeName(static_cast<AchievementType>(9)), "9");
}

TEST_F(AchievementTest, ShippedRegistryIsEmptySoNothingIsReached) {
    AchievementInfoManager* mgr = StartMenu();
    ASSERT_NE(mgr, nullptr);
    EXPECT_TRUE(mgr->isInit);
    EXPECT_TRUE(LogContains("LoadXML"));
    EXPECT_TRUE(mgr->GetAchieveGatherDic().empty());
    EXPECT_FALSE(mgr->IsAchievementComplete());
    mgr->JudgeAchievement();
    EXPECT_TRUE(LogContains("删除成就系统"));
    // Even a huge progress value must leave no trace when the type has no group: no pop-up state
    // and no stored key.
    AchievementSystem::Instance().CalculateAchievement(AchievementType::Achievement_GetCoin, 1e9);
    EXPECT_FALSE(AchievementSystem::Instance().isShow);
    EXPECT_FALSE(engine::Prefs::HasKey("Achievement_GetCoin_isComplete"));
}

TEST_F(AchievementTest, TierWalkWithInjectedRecords) {
    AchievementInfo kills{AchievementType::Achievement_KillZombie,
                          "Killer",
                          "Kill {0}",
                          {{10, "Coin_100"}, {50, "Diamond_5"}, {100, "Coin_1000,Diamond_10"}}};
    // This shares its type with the first record. If it replaced or joined that one, its tier of 1
    // kill would upset the steps below.
    AchievementInfo shadow{AchievementType::Achievement_KillZombie, "Second", "", {{1, "Coin_1"}}};
    AchievementInfo coins{AchievementType::Achievement_GetCoin, "Rich", "", {{500, "Diamond_1"}}};
    // The lambda captures the records by reference, so they must stay alive for as long as the
    // loader can be called.
    AchievementInfoManager::SetRecordLoader([&] {
        return std::vector<AchievementInfo>{kills, shadow, coins};
    });
    // Written before the menu loads, because the group works out its next tier from the stored
    // index. Index 5 with one tier leaves nextItem empty instead of reading past the list.
    engine::Prefs::SetInt("Achievement_GetCoin", 5);  // stored beyond its single tier

    AchievementInfoManager* mgr = StartMenu();
    ASSERT_NE(mgr, nullptr);
    const auto& dic = mgr->GetAchieveGatherDic();
    ASSERT_EQ(dic.size(), 2u);  // the second kill record is not used
    EXPECT_EQ(dic[0].first, AchievementType::Achievement_KillZombie);
    EXPECT_EQ(dic[1].first, AchievementType::Achievement_GetCoin);
    AchievementGroup* group = mgr->GetAchieveGroup(AchievementType::Achievement_KillZombie);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->achievementInfo.Name, "Killer");
    // This is the index of the last tier, not the number of tiers: three tiers give 2.
    EXPECT_EQ(group->totalProcess, 2);
    EXPECT_FALSE(mgr->GetAchieveGroup(AchievementType::Achievement_GetCoin)->nextItem.has_value());

    AchievementSystem& sys = AchievementSystem::Instance();
    struct Step {
        const char* what;
        double progress;  // < 0: claim instead
        int current, complete, receive;
        double shown;  // nextItem's Count
        bool waiting;  // IsAchievementComplete
    };
    // The steps share one group and build on each other, so their order matters. Progress is a
    // running total, not an increment: 49 after 10 stays below 50, though their sum would pass it.
    // Reaching a tier only sets the complete flag; the claim moves the index on and clears the
    // flag, as when claiming tier 1 turns index 0 into 1 and the shown count from 10 into 50. The
    // last claim has no tier to move to, so the index stays at 2 and both flags stay at 1.
    const Step steps[] = {
        {"9 kills", 9, 0, 0, 0, 10, false},
        {"10 kills reach tier 1", 10, 0, 1, 0, 10, true},
        {"claim tier 1", -1, 1, 0, 0, 50, false},
        {"49 kills", 49, 1, 0, 0, 50, false},
        {"50 kills reach tier 2", 50, 1, 1, 0, 50, true},
        {"claim tier 2", -1, 2, 0, 0, 100, false},
        {"150 kills reach tier 3", 150, 2, 1, 0, 100, true},
        {"claim the last tier", -1, 2, 1, 1, 100, false},
        {"finished for good", 1e6, 2, 1, 1, 100, false},
        {"claiming again changes nothing", -1, 2, 1, 1, 100, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.progress < 0)
            sys.OnReceive(*group);
        else
            sys.CalculateAchievement(AchievementType::Achievement_KillZombie, s.progress);
        EXPECT_EQ(engine::Prefs::GetInt("Achievement_KillZombie"), s.current);
        EXPECT_EQ(engine::Prefs::GetInt("Achievement_KillZombie_isComplete"), s.complete);
        EXPECT_EQ(engine::Prefs::GetInt("Achievement_KillZombieAchievement_KillZombie"), s.receive);
        ASSERT_TRUE(group->nextItem.has_value());
        EXPECT_EQ(group->nextItem->Count, s.shown);
        // A reward is waiting while the tier is complete and not yet received. After the last
        // claim both flags are set, so nothing waits any more.
        EXPECT_EQ(mgr->IsAchievementComplete(), s.waiting);
    }
    // A stored tier beyond the configuration has nothing to reach.
    sys.CalculateAchievement(AchievementType::Achievement_GetCoin, 1e9);
    // The index of 5 lies outside the single tier, so even 1e9 coins cannot complete it.
    EXPECT_FALSE(mgr->GetAchieveGroup(AchievementType::Achievement_GetCoin)->isComplete());

    // The pop-up announces each tier once.
    std::vector<const AchievementGroup*> announced;
    // Announcing has its own stored counter, separate from claiming: every tier is claimed by now,
    // yet the pop-ups still begin at tier 1. Each call announces at most one tier, so a total of
    // 60 needs two calls to pass 10 and 50, and the third stops at 100.
    sys.pushPopUp = [&](AchievementGroup* g) { announced.push_back(g); };
    sys.AchievementPopUI(AchievementType::Achievement_KillZombie, 60);  // tier 1 (10)
    sys.AchievementPopUI(AchievementType::Achievement_KillZombie, 60);  // tier 2 (50)
    sys.AchievementPopUI(AchievementType::Achievement_KillZombie, 60);  // tier 3 needs 100
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_EQ(engine::Prefs::GetInt("Achievement_KillZombie_isShow"), 2);

    // The progress lives in the stored settings: a new process continues from it.
    RestartProcess();
    AchievementInfoManager::SetRecordLoader([&] { return std::vector<AchievementInfo>{kills}; });
    mgr = StartMenu();
    ASSERT_NE(mgr, nullptr);
    // The earlier manager and group belong to the process that ended, so both pointers are fetched
    // anew before use.
    group = mgr->GetAchieveGroup(AchievementType::Achievement_KillZombie);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->currentIndex(), 2);
    EXPECT_TRUE(group->isComplete());
    EXPECT_TRUE(group->isReceive());
}

TEST_F(AchievementTest, ProgressNumbersPerKind) {
    AchievementInfoManager* mgr = StartMenu();
    ASSERT_NE(mgr, nullptr);
    GameState& state = GameApp::GetInstance().GetGameState();
    // Alert_cash and Alert_diamond add a difference to the balance. Subtracting the current amount
    // makes the result exactly 1234 and 56, whatever the progress starts with.
    state.Alert_cash(1234 - state.Cash());
    state.Alert_diamond(56 - state.Diamond());
    EXPECT_EQ(mgr->GetNumByAchieveType(AchievementType::Achievement_GetCoin), 1234);
    EXPECT_EQ(mgr->GetNumByAchieveType(AchievementType::Achievement_GetDiamond), 56);
    EXPECT_EQ(mgr->GetNumByAchieveType(AchievementType::Achievement_OwnGuns), state.GetOwnedWeaponNum());
    EXPECT_EQ(mgr->GetNumByAchieveType(AchievementType::Achievement_HighestLevel), 0);
    // The values 0 and 9 yield 0 rather than an error.
    EXPECT_EQ(mgr->GetNumByAchieveType(static_cast<AchievementType>(0)), 0);
    EXPECT_EQ(mgr->GetNumByAchieveType(static_cast<AchievementType>(9)), 0);
}

}  // namespace
