// The progress model: payments, level queries, mode-unlock flags, the starting weapons and the
// weapon queries.
#include <gtest/gtest.h>

#include <climits>

#include "battle/Weapon.h"
#include "engine/core/Prefs.h"
#include "tests/core/ProgressFixture.h"

namespace progresstest {
namespace {

using Rotmarch::AvatarState;
using Rotmarch::AvatarType;
using Rotmarch::GameState;
using Rotmarch::LevelState;
using Rotmarch::WeaponBuyStatus;
using Rotmarch::WeaponExistState;
using Rotmarch::WeaponType;

using GameStateTest = ProgressTest;

// Init is called twice on one GameState while a hook counts the resets. One reset together with
// the configured balances of 750 and 12 shows that the second call neither starts the progress
// over nor adds the starting money again.
TEST_F(GameStateTest, InitStartsANewProgressFromTheConfiguration) {
    auto config = Config(ConfigXml(TwoStartingGuns(), 750, 12));
    GameState state(*config);
    int resets = 0;
    // Hooked up before Init, because the reset being counted happens during that call; a hook set
    // afterwards would leave the count at 0.
    state.links.resetTeachFinished = [&] { ++resets; };
    state.Init();
    state.Init();  // once per process
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(state.Cash(), 750);
    EXPECT_EQ(state.Diamond(), 12);
    EXPECT_EQ(state.LevelNum, 1);
    EXPECT_TRUE(state.FirstTimeGame);
    EXPECT_EQ(state.TryWeaponIndex, -1);
    EXPECT_EQ(state.GetAvatarData(AvatarType::Human), AvatarState::Avaliable);
    EXPECT_EQ(state.GetAvatarData(AvatarType::EnegyArmor), AvatarState::ToBuy);
    EXPECT_EQ(state.SeekMyRank(150), 2);  // the record tables were read
    EXPECT_NE(state.GetArenaRewardInfo(1), nullptr);
    // Level states get their own set-up call after Init. A new progress has level 1 open and the
    // levels after it locked.
    state.InitLevelData();
    EXPECT_EQ(state.GetLevelData(1)->state, LevelState::Open);
    EXPECT_EQ(state.GetLevelData(2)->state, LevelState::Lock);
}

// Each row sets the two balances, performs one operation, and then compares its result, the
// balances, the number of events raised and the amounts reported as spent. A refused operation
// must leave the balances as they were and raise no event.
TEST_F(GameStateTest, PaymentsNeverOverdrawAndRaiseTheirEventOnlyWhenTheyGoThrough) {
    enum class Op { Cash, Diamond, Upgrade, BuyWeapon, BuyAvatar, LoseCash };
    struct Case {
        const char* label;
        Op op;
        int cash, diamonds;  // balances before
        // Signed for Cash and Diamond, where -100 takes 100 away. For the other operations it is a
        // price or loss given as a positive number, so a price of -5 is refused instead of paying
        // the player.
        int amount;          // the change, or the price
        bool ok;
        int cashAfter, diamondsAfter;
        int cashEvents, diamondEvents;
        // Spending is reported as a positive amount and only for a negative Alert_cash or
        // Alert_diamond that went through: -100 gives {100}. Upgrades, purchases and LoseCash
        // lower the cash but leave both lists empty.
        std::vector<int> cashSpent, diamondsSpent;  // what the daily tasks were told
    };
    // The edge rows sit on the int limits. 10 + INT_MAX does not fit an int, so the balance stops
    // at INT_MAX. INT_MAX + INT_MIN is -1, one short of payable, so that change is refused. A
    // change or price of 0 succeeds and still raises one event, though the balance stays the same.
    const Case cases[] = {
        {"cash -100 with 99", Op::Cash, 99, 0, -100, false, 99, 0, 0, 0, {}, {}},
        {"cash -100 with 100", Op::Cash, 100, 0, -100, true, 0, 0, 1, 0, {100}, {}},
        {"cash +50", Op::Cash, 0, 0, 50, true, 50, 0, 1, 0, {}, {}},
        {"cash 0 succeeds and refreshes", Op::Cash, 10, 0, 0, true, 10, 0, 1, 0, {}, {}},
        {"cash gain stops at the int range", Op::Cash, 10, 0, INT_MAX, true, INT_MAX, 0, 1, 0, {}, {}},
        {"cash INT_MIN", Op::Cash, INT_MAX, 0, INT_MIN, false, INT_MAX, 0, 0, 0, {}, {}},
        {"diamonds +5", Op::Diamond, 0, 0, 5, true, 0, 5, 0, 1, {}, {}},
        {"diamonds -3 with 2", Op::Diamond, 0, 2, -3, false, 0, 2, 0, 0, {}, {}},
        {"diamonds -3 with 3", Op::Diamond, 0, 3, -3, true, 0, 0, 0, 1, {}, {3}},
        {"upgrade costing all the cash", Op::Upgrade, 100, 0, 100, true, 0, 0, 1, 0, {}, {}},
        {"upgrade one short", Op::Upgrade, 100, 0, 101, false, 100, 0, 0, 0, {}, {}},
        {"free upgrade", Op::Upgrade, 0, 0, 0, true, 0, 0, 1, 0, {}, {}},
        {"upgrade with a price below zero", Op::Upgrade, 100, 0, -5, false, 100, 0, 0, 0, {}, {}},
        {"gun one short", Op::BuyWeapon, 199, 0, 200, false, 199, 0, 0, 0, {}, {}},
        {"gun paid in full", Op::BuyWeapon, 200, 0, 200, true, 0, 0, 1, 0, {}, {}},
        {"gun with a price below zero", Op::BuyWeapon, 5, 0, -1, false, 5, 0, 0, 0, {}, {}},
        {"character", Op::BuyAvatar, 60, 0, 50, true, 10, 0, 1, 0, {}, {}},
        {"character one short", Op::BuyAvatar, 49, 0, 50, false, 49, 0, 0, 0, {}, {}},
        {"loss beyond the balance", Op::LoseCash, 300, 0, 500, true, 0, 0, 1, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto config = Config(ConfigXml(TwoStartingGuns()));
        // A new state for every row, so that balances, the gun's damage level and listeners from
        // one row cannot reach the next.
        auto state = FreshState(*config);
        // The opening balances are paid in before any listener is attached, otherwise these two
        // calls would be counted among the events. They work as absolute balances because this
        // configuration starts with none of either currency.
        ASSERT_TRUE(state->Alert_cash(c.cash));
        ASSERT_TRUE(state->Alert_diamond(c.diamonds));
        int cashEvents = 0, diamondEvents = 0;
        std::vector<int> cashSpent, diamondsSpent;
        const int cashToken = state->RegisterCashNum([&] { ++cashEvents; });
        state->DiamondNum.Add([&] { ++diamondEvents; });
        state->links.cashSpent = [&](int n) { cashSpent.push_back(n); };
        state->links.diamondsSpent = [&](int n) { diamondsSpent.push_back(n); };
        // The AK47 starts locked, with damage level 0 and damage 10; the refused cases below
        // expect exactly those values to remain.
        Rotmarch::Weapon* ak = state->GetWeaponByName("AK47").get();

        bool ok = false;
        switch (c.op) {
            case Op::Cash:
                ok = state->Alert_cash(c.amount);
                break;
            case Op::Diamond:
                ok = state->Alert_diamond(c.amount);
                break;
            case Op::Upgrade:
                // The damage step is 1, so a paid upgrade moves the level from 0 to 1 and the
                // damage from 10 to 11. A refused one must change neither, not just keep the cash.
                ok = state->UpgradeWeapon(ak, 1.f, 0, 0, 0, 0, c.amount);
                EXPECT_EQ(ak->DamageLevel, ok ? 1 : 0);
                EXPECT_EQ(ak->Damage(), ok ? 11.f : 10.f);
                break;
            case Op::BuyWeapon:
                // BuyWeapon answers with a status instead of a bool; anything but Succeed counts
                // as refused here, and the gun must then still be locked.
                ok = state->BuyWeapon(ak, c.amount) == WeaponBuyStatus::Succeed;
                EXPECT_EQ(ak->Exist, ok ? WeaponExistState::Owned : WeaponExistState::Locked);
                break;
            case Op::BuyAvatar:
                ok = state->BuyAvatar(AvatarType::Plumber, c.amount);
                EXPECT_EQ(state->GetAvatarData(AvatarType::Plumber),
                          ok ? AvatarState::Avaliable : AvatarState::ToBuy);
                break;
            case Op::LoseCash:
                // A loss is never refused: losing 500 out of 300 stops at 0 and raises one event.
                // There is no result to look at, so ok is set by hand.
                state->LoseCash(c.amount);
                ok = true;
                break;
        }
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(state->Cash(), c.cashAfter);
        EXPECT_EQ(state->Diamond(), c.diamondsAfter);
        EXPECT_EQ(cashEvents, c.cashEvents);
        EXPECT_EQ(diamondEvents, c.diamondEvents);
        EXPECT_EQ(cashSpent, c.cashSpent);
        EXPECT_EQ(diamondsSpent, c.diamondsSpent);

        state->RemoveCashNum(cashToken);
        state->Alert_cash(1);
        EXPECT_EQ(cashEvents, c.cashEvents);  // an unsubscribed listener hears nothing more
    }
    // Looked up after the loop because the lines come from different rows; the price of -5 belongs
    // to the upgrade row.
    EXPECT_TRUE(LogContains("Not Enough Cash!"));
    EXPECT_TRUE(LogContains("refused a price of -5"));
}

TEST_F(GameStateTest, LevelQueriesFollowTheStoryProgress) {
    struct Case {
        const char* label;
        // With complete 2 and open 3, levels 1 and 2 are completed, 3 to 5 open and 6 to 30
        // locked, which gives a completed count of 2 and a highest level of 5. With all 30
        // completed nothing is open, and the highest level stays 30, not 31.
        int complete, open;  // levels 1..complete completed, the next `open` open, the rest locked
        int completeNum, maxLevel;
    };
    const Case cases[] = {
        {"four completed, the fifth open", 4, 1, 4, 5},
        {"all completed", 30, 0, 30, 30},
        {"only the first open", 0, 1, 0, 1},
        {"all but the last completed", 29, 1, 29, 30},
        {"two completed, three open", 2, 3, 2, 5},
    };
    auto config = Config(ConfigXml(TwoStartingGuns()));
    // One state serves all rows, since the loop below rewrites all 30 levels each time. Writing
    // the states directly allows mixes such as three open levels at once.
    auto state = FreshState(*config);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (int id = 1; id <= 30; ++id)
            state->GetLevelData(id)->state = id <= c.complete            ? LevelState::Complete
                                             : id <= c.complete + c.open ? LevelState::Open
                                                                         : LevelState::Lock;
        EXPECT_EQ(state->GetCompleteLevelNum(), c.completeNum);
        EXPECT_EQ(state->GetMaxLevelID(), c.maxLevel);
    }
}

TEST_F(GameStateTest, UnlockingOnlyOpensALockedLevel) {
    auto config = Config(ConfigXml(TwoStartingGuns()));
    auto state = FreshState(*config);
    state->CompleteLevel(1);
    // Unlocking must not turn a completed level back into an open one, or the completed count
    // would drop from 1 to 0.
    state->UnlockLevel(1);  // replaying an old level
    EXPECT_EQ(state->GetLevelData(1)->state, LevelState::Complete);
    state->UnlockLevel(2);
    EXPECT_EQ(state->GetLevelData(2)->state, LevelState::Open);
    state->UnlockLevel(2);
    EXPECT_EQ(state->GetLevelData(2)->state, LevelState::Open);
    EXPECT_EQ(state->GetCompleteLevelNum(), 1);
    EXPECT_EQ(state->GetMaxLevelID(), 2);

    // One past the last of the 30 levels: the answer is null plus a log line, so callers have to
    // check the pointer.
    EXPECT_EQ(state->GetLevelData(31), nullptr);
    EXPECT_TRUE(LogContains("no level with id 31"));
}

TEST_F(GameStateTest, ModeNoticeFlagsAreWrittenOnceAtTheFirstCompletion) {
    struct Case {
        int level;
        const char* key;
    };
    const Case cases[] = {{3, "REWARD"}, {5, "DEFEND"}, {7, "ENDLESS"}};
    auto config = Config(ConfigXml(TwoStartingGuns()));
    auto state = FreshState(*config);
    // Level 4 carries no flag, so completing it must leave all three keys absent, not merely 0.
    for (int id = 1; id <= 8; ++id) state->UnlockLevel(id);
    state->CompleteLevel(4);
    EXPECT_FALSE(engine::Prefs::HasKey("REWARD") || engine::Prefs::HasKey("DEFEND") ||
                 engine::Prefs::HasKey("ENDLESS"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        state->CompleteLevel(c.level);
        EXPECT_EQ(engine::Prefs::GetInt(c.key), 1);
        // Checked ahead of the test's own SetInt, so it sees the store as CompleteLevel left it.
        EXPECT_FALSE(engine::Prefs::hasUnsavedChanges());  // written to the settings file at once
        engine::Prefs::SetInt(c.key, 0);                   // the mode screen has shown its notice
        // The level stays completed through this unlock, so the next CompleteLevel is a replay.
        // Writing 1 again would bring back a notice the player has already seen.
        state->UnlockLevel(c.level);
        state->CompleteLevel(c.level);  // played again
        EXPECT_EQ(engine::Prefs::GetInt(c.key), 0);
    }
}

TEST_F(GameStateTest, StartingWeaponsFollowTheConfigurationWithTheM1911InSlotZero) {
    // The number after each gun's kind is its starting state: 0 locked, 1 unlocked, 2 owned.
    auto config =
        Config(ConfigXml({{"AK47", "Rifle", 0}, {"SPAS12", "ShotGun", 1}, {"M1911", "HandGun", 2}}));
    auto state = FreshState(*config);
    const auto& guns = state->GetWeapons();
    ASSERT_EQ(guns.size(), 3u);
    EXPECT_EQ(guns[0]->GetWeaponType(), WeaponType::AssaultRifle);
    EXPECT_EQ(guns[1]->Exist, WeaponExistState::Unlocked);
    EXPECT_EQ(guns[1]->WConf, config->GetWeaponConfig("SPAS12"));
    EXPECT_EQ(guns[2]->Name, "M1911");
    EXPECT_TRUE(guns[2]->IsSelectedForBattle);
    // Slots hold positions in the weapon list, with -1 for an empty slot. The M1911 is third in
    // the list, hence 2.
    EXPECT_EQ(state->GetRectToWeaponMap(), (std::array<int, 3>{2, -1, -1}));

    // The configuration says locked, so a list built again would lose this change.
    guns[0]->Exist = WeaponExistState::Owned;
    state->InitWeapons();  // built once: a second call changes nothing
    EXPECT_EQ(state->GetWeapons()[0]->Exist, WeaponExistState::Owned);

    // Without an M1911 no slot is filled, even though the AK47 is owned.
    auto noPistol = Config(ConfigXml({{"AK47", "Rifle", 2}}));
    auto other = FreshState(*noPistol);
    EXPECT_EQ(other->GetRectToWeaponMap(), (std::array<int, 3>{-1, -1, -1}));
    // No battle gun at all: the first owned gun is taken into the battle rather than none.
    auto battle = other->GetBattleWeapons();
    ASSERT_EQ(battle.size(), 1u);
    EXPECT_EQ(battle[0]->Name, "AK47");
}

TEST_F(GameStateTest, WeaponQueriesCountOwnedGunsAndBattleSlots) {
    auto config = Config(ConfigXml(
        {{"M1911", "HandGun", 2}, {"AK47", "Rifle", 0}, {"SPAS12", "ShotGun", 2}, {"UMP45", "Rifle", 1}}));
    auto state = FreshState(*config);
    EXPECT_EQ(state->GetOwnedWeaponNum(), 2);
    // Turns a position among the owned guns into one in the whole list. Guns 0 and 2 are owned, so
    // owned index 1 gives 2, and index 2 finds nothing and gives -1.
    EXPECT_EQ(state->GetWeaponByOwnedIndex(0), 0);
    EXPECT_EQ(state->GetWeaponByOwnedIndex(1), 2);
    EXPECT_EQ(state->GetWeaponByOwnedIndex(2), -1);
    EXPECT_TRUE(state->IsWeaponOwned(WeaponType::ShotGun));
    EXPECT_FALSE(state->IsWeaponOwned(WeaponType::AssaultRifle));
    EXPECT_FALSE(state->GotAllWeapons());
    EXPECT_EQ(state->GetWeaponIndex(state->GetWeaponByName("UMP45").get()), 3);
    EXPECT_EQ(state->GetWeaponByName("M4"), nullptr);

    // Slots in slot order, empty ones skipped; a slot written past the list is skipped too.
    auto& slots = state->GetRectToWeaponMap();
    // Written through the reference into the state's own map. Index 2 is the SPAS12, -1 is empty
    // and 9 lies beyond the four guns, which leaves one.
    slots = {2, -1, 9};
    auto battle = state->GetBattleWeapons();
    ASSERT_EQ(battle.size(), 1u);
    EXPECT_EQ(battle[0]->Name, "SPAS12");
    // Slot order wins over list order: index 3 comes out ahead of index 0. The UMP45 is unlocked
    // but not owned and is still returned.
    slots = {3, 0, -1};
    battle = state->GetBattleWeapons();
    ASSERT_EQ(battle.size(), 2u);
    EXPECT_EQ(battle[0]->Name, "UMP45");
    EXPECT_EQ(battle[1]->Name, "M1911");

    // With no guns configured, owning all of them holds trivially, and the random pick falls back
    // to a fixed type.
    auto none = Config(ConfigXml({}));
    auto empty = FreshState(*none);
    EXPECT_TRUE(empty->GotAllWeapons());
    EXPECT_EQ(empty->RandomWeaponAlreadyHave(), WeaponType::AssaultRifle);
}

}  // namespace
}  // namespace progresstest
