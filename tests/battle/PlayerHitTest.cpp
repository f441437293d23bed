// What a hit does to the player (the battle state, the revive shield, the buffs), death and
// revive, and the pick-ups and buffs with their timing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "battle/PlayerState.h"
#include "core/GameConfig.h"
#include "enemies/LevelCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "screens/UIMgr.h"
#include "screens/UIPage.h"
#include "screens/effects/AlphaAnimationScript.h"
#include "tests/support/PlayerSupport.h"

using namespace Rotmarch;
using testsupport::PlayerBattleTest;

namespace {

// Counts the player's hit callbacks so a test can tell a hit that landed from one that was
// ignored. Watch dereferences player, so it must run after StartBattle.
class PlayerHitTest : public PlayerBattleTest {
protected:
    int hitCallbacks = 0;
    void Watch() {
        player->OnHitCallBack = [this] { ++hitCallbacks; };
    }
};

// Well within the program's first 10 seconds: the revive shield is not up before any revive.
TEST_F(PlayerHitTest, HitsLandOnlyWhilePlayingAndNotUnderTheShieldOrInvincibility) {
    StartBattle({});
    Watch();
    // The shield cases rest on this early game time, so a slow set-up fails here and not as a
    // puzzling hit point mismatch further down.
    ASSERT_LT(engine::Time::time(), 5.f);
    const float maxHp = player->GetMaxHp();

    struct Case {
        const char* what;
        PlayingState state;
        BuffType buff;
        float damage;
        // An hpAfter equal to maxHp also means that no hit callback is expected, because the loop
        // derives the callback count from it. A row whose damage lands must therefore end below
        // maxHp.
        float hpAfter;  // from full hit points
    };
    // Hit points are cut to whole numbers after a hit: from 100, a damage of 0.5 leaves
    // trunc(99.5) = 99. The rows that expect exactly maxHp - 1 or maxHp - 3 rely on a whole
    // maximum. The NaN row expects the hit to be dropped, since a NaN stored in the hit points
    // would fail every later comparison.
    const Case cases[] = {
        {"playing", PlayingState::GamePlaying, BuffType::NONE, 0.5f, std::trunc(maxHp - 0.5f)},
        {"paused", PlayingState::GamePause, BuffType::NONE, 10.f, maxHp},
        {"won", PlayingState::GameWin, BuffType::NONE, 10.f, maxHp},
        {"invincible", PlayingState::GamePlaying, BuffType::INVINCIBLE, 10.f, maxHp},
        // One-shot-kill is the player's shots' buff: a hit taken stays an ordinary hit.
        {"one-shot-kill", PlayingState::GamePlaying, BuffType::ONE_SHOT_KILL, 1.f, maxHp - 1.f},
        {"double damage", PlayingState::GamePlaying, BuffType::DOUBLE_DAMAGE, 3.f, maxHp - 3.f},
        {"nan", PlayingState::GamePlaying, BuffType::NONE, std::numeric_limits<float>::quiet_NaN(), maxHp},
    };
    for (const Case& c : cases) {
        // Healing by the whole maximum brings the player back to full after the previous row, and
        // the expected values show that it does not go past the maximum. The counter is cleared
        // after the heal, so just the callbacks of the hit below are counted.
        player->GetHealed(static_cast<int>(maxHp));
        hitCallbacks = 0;
        scene->SetPlayingState(c.state);
        // The buff is written straight to the field and no frame runs inside the loop, so each row
        // checks the immediate effect of OnHit, with no countdown or state update in between.
        player->playerBuff = c.buff;
        player->OnHit(c.damage);
        EXPECT_EQ(player->GetHp(), c.hpAfter) << c.what;
        EXPECT_EQ(hitCallbacks, c.hpAfter != maxHp ? 1 : 0) << c.what;
        EXPECT_NE(player->GetState(), Player::DEAD_STATE) << c.what;
        player->playerBuff = BuffType::NONE;
        // A landed hit can leave the player in the got-hit state, and no frame runs here to end
        // it, so the state is put back by hand before the next row.
        player->SetState(Player::IDLE_STATE);
    }
    scene->SetPlayingState(PlayingState::GamePlaying);
}

TEST_F(PlayerHitTest, DeathLosesTheBattleAndReviveRestoresThePlayerBehindATenSecondShield) {
    StartBattle({});
    Watch();
    LevelCtrl* ctrl = scene->GetLevelCtrl();
    ASSERT_NE(ctrl, nullptr);
    engine::GameObject* rig = engine::GameObject::Find("Main_Camera");
    ASSERT_NE(rig, nullptr);
    engine::Transform* deadBloodTransform = rig->transform()->Find("Main Camera/Screen_Blood_Dead");
    ASSERT_NE(deadBloodTransform, nullptr);
    engine::GameObject* deadBlood = deadBloodTransform->gameObject();
    // The overlay is hidden first so that finding it active after the fatal hit proves that the
    // hit switched it on.
    deadBlood->SetActive(false);

    // An unbounded hit (an infinite damage) empties the hit points without overflow.
    player->OnHit(std::numeric_limits<float>::infinity());
    EXPECT_EQ(player->GetHp(), 0.f);
    EXPECT_EQ(player->GetState(), Player::DEAD_STATE);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GameLose);
    EXPECT_FALSE(ctrl->canCountTime);
    EXPECT_TRUE(deadBlood->activeSelf());
    ASSERT_NE(UIMgr::Instance(), nullptr);
    EXPECT_NE(UIMgr::Instance()->GetUI(UIPage::UIRevive), nullptr) << "the revive offer opens";
    EXPECT_EQ(hitCallbacks, 1);

    scene->DoRevive();
    // DoRevive brings back the hit points, the idle state and the level clock, but the test sets
    // the playing state itself. Without this line the hit at 9.5 s would be ignored because the
    // battle is not being played, and the shield would not be tested at all.
    scene->SetPlayingState(PlayingState::GamePlaying);  // the revive screen's part
    EXPECT_EQ(player->GetHp(), player->GetMaxHp());
    EXPECT_EQ(player->GetState(), Player::IDLE_STATE);
    EXPECT_TRUE(ctrl->canCountTime);
    // The revive raises the same callback as a hit: one call from the fatal hit plus one from the
    // revive makes two.
    EXPECT_EQ(hitCallbacks, 2);
    EXPECT_FALSE(deadBlood->activeSelf()) << "a revived player at full hit points sees the level again";

    // The two waits bracket the shield's end: the first hit comes at 9.5 s and is absorbed, the
    // second at 10.1 s and costs its full 10 points.
    RunSeconds(9.5f);
    player->OnHit(10.f);
    EXPECT_EQ(player->GetHp(), player->GetMaxHp()) << "shielded for 10 s after the revive";
    RunSeconds(0.6f);
    player->OnHit(10.f);
    EXPECT_EQ(player->GetHp(), player->GetMaxHp() - 10.f);
    // The overlay is switched on by hand to show that a partial heal clears it too: the player is
    // 10 points down, gets 5 back and is still 5 short of the maximum.
    deadBlood->SetActive(true);
    player->GetHealed(5);
    EXPECT_FALSE(deadBlood->activeSelf());
    EXPECT_EQ(player->GetHp(), player->GetMaxHp() - 5.f);
}

// The lucky-box buff ends with its 30 s countdown; the power-up doubles the damage for 30 s.
TEST_F(PlayerHitTest, BuffAndPowerUpRunOutAfterThirtySeconds) {
    StartBattle({});
    player->SetBuff(BuffType::DOUBLE_DAMAGE);
    player->OnPickUp(ItemType::Power);
    EXPECT_EQ(player->BuffLastTime(), 30.f);
    // The buff and the power-up are tracked apart: the multiplier reads 2, not 4, although
    // DOUBLE_DAMAGE is set at the same time.
    EXPECT_EQ(player->PowerBuff(), 2.f);
    engine::Transform* logo = nullptr;
    // Searches the player's direct children and matches on part of the name, so a prefix or suffix
    // around it does no harm.
    for (int i = 0; i < player->GetTransform()->childCount(); ++i)
        if (player->GetTransform()->GetChild(i)->gameObject()->name().find("powerLogo") != std::string::npos)
            logo = player->GetTransform()->GetChild(i);
    ASSERT_NE(logo, nullptr) << "the power mark above the head";
    EXPECT_NEAR(logo->localPosition().y, 2.f, 1e-4f);
    // The suit starts its bright pulse in the pulse's own start colour.
    AlphaAnimationScript* pulse = nullptr;
    for (auto* p : player->PlayerObject()->GetComponentsInChildren<AlphaAnimationScript>())
        if (p->gameObject()->name() == "Avatar_Suit") pulse = p;
    ASSERT_NE(pulse, nullptr);
    EXPECT_TRUE(pulse->enableBrightAnimation);

    // After 29 s of 30 about 1 s is left. The next wait takes the total to 30.5 s, where an
    // unclamped countdown would read about -0.5, yet exactly 0 is expected.
    RunSeconds(29.f);
    EXPECT_EQ(player->playerBuff, BuffType::DOUBLE_DAMAGE);
    EXPECT_NEAR(player->BuffLastTime(), 1.f, 0.05f);
    EXPECT_EQ(player->PowerBuff(), 2.f);
    RunSeconds(1.5f);
    EXPECT_EQ(player->BuffLastTime(), 0.f);
    EXPECT_EQ(player->playerBuff, BuffType::NONE);
    EXPECT_EQ(player->PowerBuff(), 1.f);

    // A second power-up reuses the mark.
    player->OnPickUp(ItemType::Power);
    int logos = 0;
    for (int i = 0; i < player->GetTransform()->childCount(); ++i)
        if (player->GetTransform()->GetChild(i)->gameObject()->name().find("powerLogo") != std::string::npos)
            ++logos;
    EXPECT_EQ(logos, 1);
}

TEST_F(PlayerHitTest, PickUpsHealAndFillTheFirstBattleGunOfTheirKind) {
    testsupport::PlayerBattleTest::Setup s;
    // Both guns are assault rifles, so the pick-up has two candidates and the test can show that
    // the first slot wins.
    s.firstGun = "AK47";
    s.secondGun = "UMP45";
    StartBattle(s);
    Weapon* first = player->GetWeaponList()[0].get();
    Weapon* second = player->GetWeaponList()[1].get();
    ASSERT_EQ(first->GetWeaponType(), WeaponType::AssaultRifle);
    ASSERT_EQ(second->GetWeaponType(), WeaponType::AssaultRifle);
    const int firstBefore = first->BulletCount();
    const int secondBefore = second->BulletCount();

    player->OnPickUp(ItemType::AssaultGun);
    EXPECT_EQ(first->BulletCount(), firstBefore + first->WConf->bullet / 4);
    EXPECT_EQ(second->BulletCount(), secondBefore);
    // The first gun must keep exactly its one refill through the whole loop. ShotGun belongs in
    // the list because neither battle gun is of that kind.
    for (ItemType nothing : {ItemType::ShotGun, ItemType::Random, ItemType::RandomBullets, ItemType::Gold}) {
        player->OnPickUp(nothing);
        EXPECT_EQ(first->BulletCount(), firstBefore + first->WConf->bullet / 4);
        EXPECT_EQ(second->BulletCount(), secondBefore);
    }

    player->OnHit(20.f);
    ASSERT_LT(player->GetHp(), player->GetMaxHp());
    player->OnPickUp(ItemType::Hp);
    EXPECT_EQ(player->GetHp(), player->GetMaxHp());
}

TEST_F(PlayerHitTest, DoctorRegeneratesOnePercentPerSecondUpToTheMaximumButNotWhenDead) {
    testsupport::PlayerBattleTest::Setup s;
    s.avatar = AvatarType::Doctor;
    StartBattle(s);
    const float maxHp = player->GetMaxHp();
    // With a maximum of 100 the hit leaves 90, five seconds at one point each give 95 within 0.5,
    // and six more would reach 101, so the final check proves the cap at 100.
    player->OnHit(maxHp * 0.1f);
    const float start = player->GetHp();
    RunSeconds(5.f);
    EXPECT_NEAR(player->GetHp(), start + maxHp * 0.05f, maxHp * 0.005f);
    RunSeconds(6.f);
    EXPECT_EQ(player->GetHp(), maxHp);

    player->OnHit(maxHp);
    ASSERT_EQ(player->GetState(), Player::DEAD_STATE);
    // One second would be enough to regain a full percent, so hit points still at 0 show that
    // death stops the regeneration.
    RunSeconds(1.f);
    EXPECT_EQ(player->GetHp(), 0.f);
}

}  // namespace
