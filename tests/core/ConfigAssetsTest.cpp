// The shipped configuration and record tables hold what the rest of the game relies on.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "core/GunIndex.h"
#include "core/RecordTables.h"
#include "engine/core/NumberParse.h"
#include "tests/support/EngineTest.h"

using namespace Rotmarch;

namespace {

class ConfigAssetsTest : public testsupport::EngineTest {};

std::vector<int> Numbers(const std::string& list) {
    std::vector<int> out;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ';');) {
        int v = 0;
        EXPECT_TRUE(engine::ParseInt(item, v)) << list;
        out.push_back(v);
    }
    return out;
}

TEST_F(ConfigAssetsTest, GameConfiguration) {
    GameConfig c;
    ASSERT_TRUE(c.LoadFromXML()) << c.loadError();
    EXPECT_EQ(ErrorCount(), 0);

    EXPECT_GT(c.globalConf.startMoney, 0);
    EXPECT_GT(c.globalConf.startDiamond, 0);
    EXPECT_GT(c.playerConf.hp, 0.f);
    EXPECT_GT(c.playerConf.walkSpeed, 0.f);
    EXPECT_EQ(c.avatarConfTable().size(), 8u);

    // Every level id the screens and the progress model look up.
    std::vector<int> ids;
    for (int id = 1; id <= 30; ++id) ids.push_back(id);
    for (int id = 1001; id <= 1007; ++id) ids.push_back(id);
    ids.insert(ids.end(), {2000, 2001, 3000, 3001, 3002, 3003});
    for (int id : ids) {
        const LevelCfg* l = c.GetLevelCfg(id);
        ASSERT_NE(l, nullptr) << id;
        EXPECT_NE(c.GetWeaponConfig(l->recommend), nullptr)
            << "level " << id << " recommends " << l->recommend;
        EXPECT_GT(l->needFight, 0) << id;
        EXPECT_FALSE(l->mission.empty()) << id;
    }

    // The 23 guns of the model table, each with its kind, and the guns the game names.
    const std::vector<const WeaponConfig*> guns = c.GetWeapons();
    ASSERT_EQ(guns.size(), static_cast<size_t>(GunIndex::COUNT));
    std::set<std::string> seen;
    bool diamondPriced = false;
    for (const WeaponConfig* w : guns) {
        SCOPED_TRACE(w->name);
        EXPECT_TRUE(seen.insert(w->name).second) << "twice";
        const int index = GunIndex::IndexOf(w->name);
        ASSERT_GE(index, 0) << "no model for this name";
        EXPECT_EQ(w->wType, GunIndex::GUNS[index].kind);
        if (w->startEquip != WeaponExistState::Owned) {
            EXPECT_NE(w->price, 0) << "a gun for nothing";
        }
        diamondPriced |= w->price < 0;
        // Tracks stay usable at their last level.
        for (const UpgradeConfig* t :
             {&w->damageConf, &w->attackRateConf, &w->accuracyConf, &w->reloadConf, &w->chargerConf}) {
            EXPECT_GT(t->baseData, 0.f);
            EXPECT_GE(t->maxLevel, 0.f);
            if (t->maxLevel > 0) {
                EXPECT_GT(t->basePrice, 0.f);
            }
        }
        for (const UpgradeConfig* t : {&w->attackRateConf, &w->reloadConf})
            EXPECT_GT(t->baseData * (1 - t->maxLevel * t->upFactor), 0.f);
        EXPECT_GE(static_cast<int>(w->chargerConf.upFactor), 1);
        EXPECT_GT(w->range, 0.f);
        EXPECT_LT(w->moveSpeedDrag, c.playerConf.walkSpeed);
    }
    EXPECT_TRUE(diamondPriced);
    const WeaponConfig* m1911 = c.GetWeaponConfig("M1911");
    ASSERT_NE(m1911, nullptr);
    EXPECT_EQ(m1911->startEquip, WeaponExistState::Owned);
    EXPECT_NE(c.GetWeaponConfig("UMP45"), nullptr);

    // Level 1 can be started with the starting pistol: its fire power (an owned gun at level 0:
    // damage / interval x 1.5 + accuracy x 5) reaches the level's requirement.
    const int startingFirePower =
        static_cast<int>(m1911->damageConf.baseData / m1911->attackRateConf.baseData * 1.5f +
                         m1911->accuracyConf.baseData * 5.f);
    EXPECT_GE(startingFirePower, c.GetLevelCfg(1)->needFight);

    // Story levels get harder: enemy hit points and the requirement grow.
    for (int id = 2; id <= 30; ++id) {
        const LevelCfg* a = c.GetLevelCfg(id - 1);
        const LevelCfg* b = c.GetLevelCfg(id);
        SCOPED_TRACE(id);
        EXPECT_GT(b->E_NORMAL, a->E_NORMAL);
        for (auto f : {&LevelCfg::E_NV, &LevelCfg::E_PAPA, &LevelCfg::E_THROW, &LevelCfg::E_ZIBAO,
                       &LevelCfg::E_GUNZI, &LevelCfg::E_DOG}) {
            EXPECT_GE(b->*f, a->*f);
            EXPECT_GT(a->*f, 0.f);
        }
        EXPECT_GE(b->needFight, a->needFight);
    }
    EXPECT_GT(c.GetLevelCfg(30)->E_DOG, c.GetLevelCfg(1)->E_DOG);

    // A record for every enemy type that spawns in a level.
    for (const auto& [name, type] : EngineEnumEntries(static_cast<EnemyType*>(nullptr)))
        if (type >= EnemyType::E_NORMAL_1 && type <= EnemyType::E_THROW) {
            EXPECT_NE(c.GetMonsterConfig(name), nullptr) << name;
        }
}

TEST_F(ConfigAssetsTest, RecordTables) {
    GameConfig c;
    ASSERT_TRUE(c.LoadFromXML());
    RecordTables t;
    ASSERT_TRUE(t.Init());
    EXPECT_EQ(ErrorCount(), 0);

    // Wave rewards for waves 1, 2, 3, ... without gaps; a gun reward names a configured gun.
    const size_t waves = t.allArenaRewards().size();
    ASSERT_GE(waves, 10u);
    for (int w = 1; w <= static_cast<int>(waves); ++w) {
        const ArenaRewardInfo* r = t.GetArenaRewardInfo(w);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->lv, w);
        if (r->gunName == "null") {
            EXPECT_GT(r->cash + r->dia, 0) << w;
        } else {
            EXPECT_NE(c.GetWeaponConfig(r->gunName), nullptr) << r->gunName;
        }
    }

    // In-game rewards from wave 0 without gaps; each diamond draw covers 0..99.
    const size_t inGame = t.allArenaRewardInGame().size();
    ASSERT_GE(inGame, 10u);
    for (int w = 0; w < static_cast<int>(inGame); ++w) {
        const ArenaRewardInGame* r = t.GetArenaRewardInGame(w);
        ASSERT_NE(r, nullptr) << w;
        const std::vector<int> dia = Numbers(r->dia), pct = Numbers(r->probability);
        ASSERT_EQ(dia.size(), pct.size()) << w;
        ASSERT_FALSE(pct.empty());
        for (size_t i = 1; i < pct.size(); ++i) EXPECT_GT(pct[i], pct[i - 1]) << w;
        EXPECT_GE(pct.back(), 99) << w;
    }

    const std::vector<RankInfo>& ranks = t.GetAllRankInfo();
    ASSERT_GE(ranks.size(), 7u);
    for (const RankInfo& r : ranks) EXPECT_FALSE(r.name.empty());
    EXPECT_EQ(t.SeekMyRank(0), static_cast<int>(ranks.size()) + 1);
    EXPECT_EQ(t.SeekMyRank(ranks.back().score), 1);
}

}  // namespace
