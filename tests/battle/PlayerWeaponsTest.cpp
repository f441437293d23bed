// The player's battle weapons: which gun is equipped from the progress (also from a broken one),
// trial guns, the walking speed with the gun's drag, and the clip speeds taken from a gun.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "tests/support/PlayerSupport.h"

using namespace Rotmarch;
using testsupport::PlayerBattleTest;

namespace {

using PlayerWeaponsTest = PlayerBattleTest;

std::vector<std::string> Names(const Player* p) {
    std::vector<std::string> out;
    for (const auto& w : p->GetWeaponList()) out.push_back(w ? w->Name : "<empty>");
    return out;
}

TEST_F(PlayerWeaponsTest, AnEquippedSlotOutsideTheBattleGunsFallsBackToTheFirstSlot) {
    for (int slot : {5, -1}) {
        RestartProcess();
        StartBattle(Setup::Equipped(slot));
        ASSERT_NE(player->GetWeapon(), nullptr) << slot;
        EXPECT_EQ(player->GetWeapon()->Name, "M1911") << slot;
        EXPECT_EQ(DynamicData::Instance()->playerEquiGunIndex, 0) << slot;
        EXPECT_TRUE(LogContains("is not a battle gun")) << slot;
    }
}

TEST_F(PlayerWeaponsTest, AProgressWithoutBattleGunsEquipsTheFirstOwnedGun) {
    Setup s;
    s.secondGun.clear();
    s.noBattleGuns = true;
    StartBattle(s);
    ASSERT_NE(player->GetWeapon(), nullptr);
    EXPECT_EQ(player->GetWeapon()->Exist, WeaponExistState::Owned);
    EXPECT_EQ(player->GetWeapon()->Name, "M1911");
    ASSERT_EQ(player->GetWeaponList().size(), 1u);
    EXPECT_TRUE(RunUntil([&] { return player->GetWeapon()->GunObject()->activeSelf(); }));
}

// A gun lives for the whole process, its battle does not: once the battle is gone the gun no
// longer reaches its player (an empty magazine would otherwise ask the freed player to reload).
TEST_F(PlayerWeaponsTest, AGunOutlivesItsBattleWithoutReachingItsPlayer) {
    StartBattle({});
    Player::WeaponPtr gun = player->GetWeaponList().front();
    ASSERT_TRUE(RunUntil([&] { return !player->IsChangeGun() && gun->GunObject()->activeSelf(); }));
    gun->IsReload = false;
    GameApp::GetInstance().scene.reset();
    player = nullptr;
    gun->SetBulletCount(0);
    gun->DoLogic();
    EXPECT_FALSE(gun->IsReload);
}

TEST_F(PlayerWeaponsTest, TrialGunTakesTheFreeSlotOrReplacesTheGunInHand) {
    GameState* state = nullptr;
    auto indexOf = [&](const std::string& name) {
        return state->GetWeaponIndex(state->GetWeaponByName(name).get());
    };

    // One battle gun: the trial gun becomes the second and is equipped.
    Setup one;
    one.secondGun.clear();
    StartBattle(one);
    state = &GameApp::GetInstance().GetGameState();
    EXPECT_EQ(player->GetEquipWeaponsID(), (std::array<int, 2>{indexOf("M1911"), -1}));
    player->DoTryWeapon("NoSuchGun");
    EXPECT_EQ(Names(player), (std::vector<std::string>{"M1911"}))
        << "a name the configuration lacks does nothing";
    player->DoTryWeapon("M1911");
    EXPECT_EQ(Names(player), (std::vector<std::string>{"M1911"}));
    player->DoTryWeapon("UMP45");
    EXPECT_EQ(Names(player), (std::vector<std::string>{"M1911", "UMP45"}));
    EXPECT_EQ(player->GetWeapon()->Name, "UMP45");
    EXPECT_EQ(player->GetWeapon()->Exist, WeaponExistState::Owned);
    EXPECT_NE(player->GetWeapon()->GunObject(), nullptr);
    EXPECT_EQ(state->GetRectToWeaponMap()[1], indexOf("UMP45"));
    EXPECT_EQ(player->GetEquipWeaponsID(), (std::array<int, 2>{indexOf("M1911"), indexOf("UMP45")}));

    // Two battle guns: the gun in hand gives its slot to the trial gun.
    RestartProcess();
    StartBattle({});
    state = &GameApp::GetInstance().GetGameState();
    Weapon* pistol = player->GetWeapon();
    player->DoTryWeapon("AK47");
    EXPECT_EQ(Names(player), (std::vector<std::string>{"AK47", "UMP45"}));
    EXPECT_EQ(player->GetWeapon()->Name, "AK47");
    EXPECT_FALSE(pistol->IsSelectedForBattle);
    EXPECT_EQ(state->GetRectToWeaponMap()[0], indexOf("AK47"));
    EXPECT_TRUE(RunUntil([&] { return player->GetWeapon()->GunObject()->activeSelf(); }));
    EXPECT_FALSE(pistol->GunObject()->activeSelf());
}

TEST_F(PlayerWeaponsTest, WalkSpeedByAvatarWithTheGunsDrag) {
    struct Case {
        AvatarType avatar;
        float factor;
        bool drag;
    };
    const Case cases[] = {{AvatarType::Human, 1.f, true},
                          {AvatarType::Plumber, 1.f, false},
                          {AvatarType::EnegyArmor, 1.3f, false},
                          {AvatarType::Cowboy, 1.3f, true}};
    for (const Case& c : cases) {
        RestartProcess();
        Setup s = Setup::Equipped(1);  // the rifle carries a drag
        s.avatar = c.avatar;
        StartBattle(s);
        const float w = GameApp::GetInstance().GetGameConfig().playerConf.walkSpeed;
        const float d = player->GetWeapon()->GetSpeedDrag();
        ASSERT_GT(d, 0.f);
        EXPECT_FLOAT_EQ(player->WalkSpeed(), (w - (c.drag ? d : 0.f)) * c.factor)
            << static_cast<int>(c.avatar);
    }
}

// The clip speeds stay finite and positive for any interval and reload value.
TEST_F(PlayerWeaponsTest, ClipSpeedsFollowTheGunAndAreGuardedAgainstZero) {
    StartBattle({});
    Weapon* pistol = player->GetWeaponList()[0].get();
    Weapon* rifle = player->GetWeaponList()[1].get();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Weapon* w;
        float interval, reload;
        float shootSpeed, chargeSpeed;
    };
    const float pistolBase = pistol->WConf->attackRateConf.baseData;
    const float rifleReload = rifle->WConf->reloadConf.baseData;
    const Case cases[] = {
        {rifle, 0.167f, rifleReload, 1.f, 1.f},
        {rifle, 0.0835f, rifleReload / 2.f, 2.f, 2.f},
        {pistol, pistolBase, pistol->WConf->reloadConf.baseData, 1.f, 1.f},
        {pistol, pistolBase / 2.f, pistol->WConf->reloadConf.baseData, 2.f, 1.f},
        {rifle, 0.f, 0.f, 20.f, 20.f},
        {rifle, -1.f, -1.f, 20.f, 20.f},
        {rifle, inf, inf, 0.05f, 0.05f},
    };
    for (const Case& c : cases) {
        c.w->SetAttackFrequency(c.interval);
        c.w->SetReload(c.reload);
        EXPECT_NEAR(Player::ShootSpeedFor(*c.w), c.shootSpeed, 1e-3f) << c.w->Name << " " << c.interval;
        EXPECT_NEAR(Player::ChargeSpeedFor(*c.w), c.chargeSpeed, 1e-3f) << c.w->Name << " " << c.reload;
    }
}

}  // namespace
