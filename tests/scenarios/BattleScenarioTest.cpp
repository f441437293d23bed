// A headless battle in the test level, played through the real controls: the crosshair resting on
// a wood box makes the gun fire by itself, one shot at each fire event of the shoot clip and only
// while the battle is playing; the empty magazine reloads and is full again at the reload clip's
// end event; a gun change shows the new model at the change event; death loses the battle and
// offers the revive, and the revive gives a standing player that shoots again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/BaseCameraScript.h"
#include "battle/Player.h"
#include "battle/PlayerState.h"
#include "battle/Weapon.h"
#include "core/Constant.h"
#include "core/DamageProperty.h"
#include "enemies/BaseEnemySpawn.h"
#include "enemies/Enemy.h"
#include "enemies/WoodBoxScript.h"
#include "engine/anim/Animator.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "screens/UIMgr.h"
#include "screens/UIPage.h"
#include "screens/UIRevive.h"
#include "tests/support/AdSupport.h"
#include "tests/support/PlayerSupport.h"

using namespace Rotmarch;

namespace {

// Sits beside the character's event listener and counts the clip events it is sent.
class BattleEventRecorder : public engine::Component {
    ENGINE_COMPONENT(BattleEventRecorder)
public:
    static void Describe(engine::Describer& d) {
        engine::Component::Describe(d);
        d.Method("OnPlayerFireKeyFrame", &BattleEventRecorder::Fire);
        d.Method("OnPlayerChargeOver", &BattleEventRecorder::ChargeOver);
        d.Method("OnPlayerChangeGunKeyFrame", &BattleEventRecorder::ChangeGun);
    }
    void Fire() { ++fires; }
    void ChargeOver() { ++chargeOvers; }
    void ChangeGun() { ++changes; }
    int fires = 0, chargeOvers = 0, changes = 0;
};
ENGINE_REGISTER_COMPONENT(BattleEventRecorder)

class BattleScenarioTest : public testsupport::PlayerBattleTest {
protected:
    // The battle with the pistol in hand and the rifle in slot 1, the pistol shown and idle.
    void Start() {
        StartBattle({});
        events = player->AvatarTransform()->gameObject()->AddComponent<BattleEventRecorder>();
        ASSERT_NE(events, nullptr);
        ASSERT_TRUE(RunUntil([&] { return AnimState() == "Idle01_HandGun"; }, 3.f));
    }

    // Moves the first wood box onto the camera's aim ray, a few metres in front of the player, and
    // makes it sturdy enough not to blow up under the test's shots.
    void PutBoxUnderCrosshair() {
        engine::GameObject* box = engine::GameObject::Find("WoodBox_1");
        ASSERT_NE(box, nullptr);
        if (auto* script = box->GetComponent<WoodBoxScript>()) script->hp = 1e9f;
        engine::Transform* cam = scene->GetCamera()->CameraTransform();
        ASSERT_NE(cam, nullptr);
        const float ahead = glm::distance(cam->position(), player->GetTransform()->position()) + 4.f;
        box->transform()->SetPosition(cam->position() + cam->forward() * ahead);
        box->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
        RunFrames(2);
    }

    // Presses the revive offer's advert button and confirms the video.
    void AcceptRevive() {
        auto* offer = dynamic_cast<UIRevive*>(UIMgr::Instance()->GetUI(UIPage::UIRevive));
        ASSERT_NE(offer, nullptr) << "the revive offer is open";
        offer->OnADRevivePressed();
        ASSERT_TRUE(testsupport::AnswerRewardDialog(true));
    }

    BattleEventRecorder* events = nullptr;
};

TEST_F(BattleScenarioTest, TheCrosshairOnABoxFiresAtEachFireEventOnlyWhilePlayingThenReloadsAtTheEndEvent) {
    Start();
    Weapon* pistol = player->GetWeapon();
    ASSERT_NE(pistol, nullptr);
    EXPECT_EQ(pistol->GetWeaponType(), WeaponType::HandGun);
    const int full = pistol->Charger();
    ASSERT_GT(full, 1);
    ASSERT_EQ(pistol->BulletCount(), full);

    // Nothing under the crosshair: no fire.
    RunSeconds(1.f);
    EXPECT_EQ(pistol->BulletCount(), full);
    EXPECT_EQ(events->fires, 0);

    // Paused, the box under the crosshair does not make the gun shoot.
    scene->SetPlayingState(PlayingState::GamePause);
    PutBoxUnderCrosshair();
    RunSeconds(1.f);
    EXPECT_EQ(pistol->BulletCount(), full);

    // Playing: the gun aims at the box and fires, one bullet at each fire event and never between.
    scene->SetPlayingState(PlayingState::GamePlaying);
    int reloadStartFrame = -1;
    float reloadStartTime = 0.f;
    bool sawShootState = false;
    int frames = 0;
    for (; frames < 60 * 30 && reloadStartFrame < 0; ++frames) {
        const int bullets = pistol->BulletCount();
        const int fires = events->fires;
        RunFrames(1);
        sawShootState |= AnimState() == "Shoot01_HandGun";
        const int taken = bullets - pistol->BulletCount();
        ASSERT_EQ(taken, events->fires - fires) << "frame " << frames << ": shots must match fire events";
        if (pistol->BulletCount() == 0 && AnimState() == "Reload") {
            reloadStartFrame = frames;
            reloadStartTime = engine::Time::time();
        }
    }
    EXPECT_TRUE(sawShootState);
    EXPECT_EQ(player->GetWeaponAimed(), AimState::Aimed);
    ASSERT_GE(reloadStartFrame, 0) << "the empty magazine starts a reload";
    EXPECT_TRUE(player->IsInCharge());

    // The reload: no shots while it plays, the magazine full again exactly at the clip's end event,
    // after the clip's length at its "ChargeSpeed".
    const float chargeSpeed = player->GetAnimator()->GetFloat("ChargeSpeed");
    ASSERT_GT(chargeSpeed, 0.f);
    const int chargeOvers = events->chargeOvers;
    bool refilled = false;
    for (int i = 0; i < 60 * 5 && !refilled; ++i) {
        const int overs = events->chargeOvers;
        RunFrames(1);
        if (pistol->BulletCount() == 0) {
            ASSERT_EQ(events->chargeOvers, overs) << "an end event refills the magazine";
            continue;
        }
        refilled = true;
        EXPECT_EQ(events->chargeOvers, overs + 1) << "refilled in the frame of the end event";
        EXPECT_EQ(pistol->BulletCount(), full);
    }
    ASSERT_TRUE(refilled);
    EXPECT_EQ(events->chargeOvers, chargeOvers + 1);
    EXPECT_NEAR(engine::Time::time() - reloadStartTime, 1.6f / chargeSpeed, 0.1f);
    EXPECT_TRUE(RunUntil([&] { return !player->IsInCharge(); }, 0.5f))
        << "the reload state is left after its end";

    // And it fires again after the reload.
    ASSERT_TRUE(RunUntil([&] { return pistol->BulletCount() < full; }, 3.f));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(BattleScenarioTest, AGunChangeShowsTheNewModelAtTheChangeEvent) {
    Start();
    ASSERT_EQ(player->GetWeaponList().size(), 2u);
    Weapon* pistol = player->GetWeaponList()[0].get();
    Weapon* rifle = player->GetWeaponList()[1].get();
    ASSERT_TRUE(pistol->GunObject()->activeSelf());
    ASSERT_FALSE(rifle->GunObject()->activeSelf());

    const int changes = events->changes;
    player->ChangeWeapon(1, true);
    EXPECT_EQ(player->GetWeapon(), rifle);
    EXPECT_FALSE(pistol->GunObject()->activeSelf()) << "the old gun goes at once";
    bool shown = false;
    for (int i = 0; i < 60 && !shown; ++i) {
        const int before = events->changes;
        RunFrames(1);
        if (!rifle->GunObject()->activeSelf()) {
            ASSERT_EQ(events->changes, before);
            continue;
        }
        shown = true;
        EXPECT_EQ(events->changes, before + 1) << "the new model shows in the frame of the change event";
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(events->changes, changes + 1);
    ASSERT_TRUE(RunUntil([&] { return AnimState() == "Idle01"; }, 2.f));

    // The rifle fires at the box like the pistol did.
    PutBoxUnderCrosshair();
    const int full = rifle->BulletCount();
    ASSERT_TRUE(RunUntil([&] { return rifle->BulletCount() <= full - 3; }, 3.f));
    EXPECT_EQ(pistol->BulletCount(), pistol->Charger()) << "only the gun in hand fires";
}

TEST_F(BattleScenarioTest, DeathLosesTheBattleAndOffersTheReviveWhichRestoresThePlayer) {
    Start();
    Weapon* pistol = player->GetWeapon();
    PutBoxUnderCrosshair();
    ASSERT_TRUE(RunUntil([&] { return pistol->BulletCount() < pistol->Charger(); }, 3.f));

    player->OnHit(player->GetMaxHp() + 1.f);
    EXPECT_EQ(player->GetHp(), 0.f);
    EXPECT_EQ(player->GetState(), Player::DEAD_STATE);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GameLose);
    EXPECT_NE(UIMgr::Instance()->GetUI(UIPage::UIRevive), nullptr) << "the revive offer is open";

    // Lost: the crosshair still rests on the box, but nothing fires.
    const int bullets = pistol->BulletCount();
    RunSeconds(1.5f);
    EXPECT_EQ(pistol->BulletCount(), bullets);

    // The revive screen's accept (the advert revive is granted at once on a desktop): the battle
    // revives, then plays on.
    AcceptRevive();
    EXPECT_EQ(scene->PlayingState(), PlayingState::GamePlaying);
    EXPECT_EQ(UIMgr::Instance()->GetUI(UIPage::UIRevive), nullptr) << "the offer has closed";
    EXPECT_EQ(player->GetHp(), player->GetMaxHp());
    EXPECT_EQ(player->GetState(), Player::IDLE_STATE);
    player->OnHit(5.f);
    EXPECT_EQ(player->GetHp(), player->GetMaxHp()) << "the revive shield";
    ASSERT_TRUE(RunUntil([&] { return pistol->BulletCount() < bullets || pistol->IsReload; }, 3.f))
        << "the revived player shoots again";
    EXPECT_EQ(ErrorCount(), 0);
}

// An enemy taken from the level's pool the way the spawners do: it chases and hurts the player,
// stands still while the battle is lost, chases again after the revive, and once killed its body
// leaves the registry after a while and its object goes back to the pool.
TEST_F(BattleScenarioTest, AnEnemyChasesStopsOnTheLossResumesAfterTheReviveAndItsBodyLeaves) {
    Start();
    engine::Transform* spawnAt = engine::GameObject::Create("SpawnPoint")->transform();
    engine::Transform* playerT = player->GetTransform();
    spawnAt->SetPosition(playerT->position() + playerT->forward() * 7.f);
    auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<BaseEnemySpawn>();
    BaseEnemySpawnInfo info(spawnAt, "E_NORMAL_1", 0, 0.f, 0.f);
    std::shared_ptr<Enemy> enemy = spawner->SpawnEnemy(info, Enemy::CATCHING_STATE, 0);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->Name(), "E_1");
    EXPECT_EQ(scene->GetEnemyByID("E_1"), enemy.get());

    // It comes for the player and hits.
    const float hp = player->GetHp();
    ASSERT_TRUE(RunUntil([&] { return player->GetHp() < hp; }, 15.f))
        << "the enemy reaches and hurts the player";

    // Lost: the enemy stops where it is and the player takes no more hits.
    player->OnHit(player->GetMaxHp() * 10.f);
    ASSERT_EQ(scene->PlayingState(), PlayingState::GameLose);
    EXPECT_EQ(enemy->GetState(), Enemy::STOP_STATE);
    const glm::vec3 stoppedAt = enemy->GetPosition();
    RunSeconds(2.f);
    EXPECT_EQ(enemy->GetState(), Enemy::STOP_STATE);
    EXPECT_LT(glm::distance(enemy->GetPosition(), stoppedAt), 0.1f);

    // Revived: it chases again (and, standing within reach, attacks at once).
    AcceptRevive();
    EXPECT_TRUE(enemy->GetState() == Enemy::CATCHING_STATE || enemy->GetState() == Enemy::ATTACK_STATE);
    EXPECT_EQ(player->GetHp(), player->GetMaxHp());

    // Killed: counted, and after its time as a body it leaves the registry and the pool gets it back.
    const int killed = scene->Killed();
    DamageProperty dp;
    dp.damage = enemy->HP() + 1.f;
    enemy->OnHit(dp, WeaponType::HandGun);
    ASSERT_TRUE(RunUntil([&] { return enemy->GetState() == Enemy::DEAD_STATE; }, 1.f));
    EXPECT_EQ(scene->Killed(), killed + 1);
    EXPECT_NE(scene->GetEnemyByID("E_1"), nullptr) << "the body stays a while";
    ASSERT_TRUE(RunUntil([&] { return scene->GetEnemyByID("E_1") == nullptr; }, Enemy::kDeadBodyTime + 2.f));
    EXPECT_FALSE(enemy->GetObject() && enemy->GetObject()->activeSelf()) << "the object is back in the pool";
}

}  // namespace
