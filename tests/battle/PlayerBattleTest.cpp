// The player in the test level: set-up at the spawn point, the fire, reload and gun-change timing
// through the character's real animator, and the upgrades that change them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/PlayerAnimatorEventListener.h"
#include "battle/PlayerState.h"
#include "core/Constant.h"
#include "core/GameConfig.h"
#include "core/QualityManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/PlayerSupport.h"

using namespace Rotmarch;
using testsupport::PlayerBattleTest;

TEST_F(PlayerBattleTest, StandsAtRespawnWithBothBattleGunsAndShowsTheGunAtTheChangeEvent) {
    StartBattle({});
    engine::GameObject* respawn = engine::GameObject::FindWithTag("Respawn");
    ASSERT_NE(respawn, nullptr);
    EXPECT_EQ(player->PlayerObject()->name(), "Player");
    EXPECT_NEAR(glm::distance(player->GetTransform()->position() * glm::vec3(1, 0, 1),
                              respawn->transform()->position() * glm::vec3(1, 0, 1)),
                0.f, 0.05f);
    EXPECT_EQ(player->GetRespawnTransform(), respawn->transform());
    const float configHp = GameApp::GetInstance().GetGameConfig().playerConf.hp;
    EXPECT_GT(configHp, 0.f);
    EXPECT_EQ(player->GetHp(), configHp);
    EXPECT_EQ(player->GetMaxHp(), configHp);
    EXPECT_EQ(player->GetState(), Player::IDLE_STATE);

    ASSERT_EQ(player->GetWeaponList().size(), 2u);
    EXPECT_EQ(player->GetWeaponList()[0]->Name, "M1911");
    EXPECT_EQ(player->GetWeaponList()[1]->Name, "UMP45");
    EXPECT_EQ(player->GetWeapon(), player->GetWeaponList()[0].get());
    for (const auto& w : player->GetWeaponList()) {
        ASSERT_NE(w->GunObject(), nullptr) << w->Name;
        EXPECT_EQ(w->BulletCount(), w->Charger()) << "a full magazine at the start";
    }
    const auto ids = player->GetEquipWeaponsID();
    const auto& all = GameApp::GetInstance().GetGameState().GetWeapons();
    ASSERT_GE(ids[0], 0);
    ASSERT_GE(ids[1], 0);
    EXPECT_EQ(all[static_cast<size_t>(ids[0])]->Name, "M1911");
    EXPECT_EQ(all[static_cast<size_t>(ids[1])]->Name, "UMP45");

    // The battle starts with the change animation; the pistol appears at its key frame.
    Weapon* pistol = player->GetWeapon();
    EXPECT_FALSE(pistol->GunObject()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return pistol->GunObject()->activeSelf(); }, 2.f));
    EXPECT_EQ(player->WeaponNameEnd(), "_HandGun");
    ASSERT_TRUE(RunUntil([&] { return AnimState() == "Idle01_HandGun"; }, 2.f));

    // The screen's switch: the rifle is in hand at once, its model shows only at the key frame.
    Weapon* rifle = player->GetWeaponList()[1].get();
    player->ChangeWeapon(1, false);
    EXPECT_EQ(player->GetWeapon(), rifle);
    EXPECT_FALSE(pistol->GunObject()->activeSelf());
    EXPECT_FALSE(rifle->GunObject()->activeSelf());
    EXPECT_EQ(DynamicData::Instance()->playerEquiGunIndex, 1);
    ASSERT_TRUE(RunUntil([&] { return player->IsChangeGun(); }, 1.f));
    ASSERT_TRUE(RunUntil([&] { return rifle->GunObject()->activeSelf(); }, 1.f));
    EXPECT_EQ(player->WeaponNameEnd(), "");
    ASSERT_TRUE(RunUntil([&] { return AnimState() == "Idle01" && !player->IsChangeGun(); }, 2.f));
    EXPECT_EQ(PlayerErrors(), "");
}

namespace {

// Game times of the shots of the gun in hand, as the in-game screen sees them.
struct ShotLog {
    std::vector<float> times;
    void Attach(Player* p) {
        p->OnShootCallBack = [this] { times.push_back(engine::Time::time()); };
    }
    float MeanInterval() const {
        if (times.size() < 2) return 0.f;
        return (times.back() - times.front()) / static_cast<float>(times.size() - 1);
    }
};

}  // namespace

TEST_F(PlayerBattleTest, FiresOnlyAtTheShootClipsEventAndOnlyWhilePlaying) {
    StartBattle({});
    testsupport::ScriptedInput* input = Script();
    Weapon* pistol = player->GetWeapon();
    ASSERT_TRUE(
        RunUntil([&] { return pistol->GunObject()->activeSelf() && AnimState() == "Idle01_HandGun"; }));
    ShotLog shots;
    shots.Attach(player);

    // Paused (and won), the shoot clip plays but its fire event does not shoot.
    input->fire = true;
    for (PlayingState s : {PlayingState::GamePause, PlayingState::GameWin}) {
        scene->SetPlayingState(s);
        RunSeconds(1.f);
        EXPECT_EQ(AnimState(), "Shoot01_HandGun");
        EXPECT_TRUE(shots.times.empty()) << static_cast<int>(s);
        EXPECT_EQ(pistol->BulletCount(), pistol->Charger());
    }

    // Playing: one shot per shoot-clip cycle (the pistol's 0.4 s clip at its base interval).
    scene->SetPlayingState(PlayingState::GamePlaying);
    ASSERT_TRUE(RunUntil([&] { return shots.times.size() >= 4; }, 3.f));
    EXPECT_NEAR(shots.MeanInterval(), 0.4f, 0.02f);
    EXPECT_EQ(pistol->BulletCount(), pistol->Charger() - static_cast<int>(shots.times.size()));
    EXPECT_EQ(player->GetState(), Player::SHOOT_STATE);

    // The event itself, outside the clip, fires only while playing.
    const int before = pistol->BulletCount();
    auto* listener = player->PlayerObject()->GetComponentInChildren<PlayerAnimatorEventListener>();
    ASSERT_NE(listener, nullptr);
    input->fire = false;
    RunFrames(2);
    scene->SetPlayingState(PlayingState::GamePause);
    listener->OnPlayerFireKeyFrame();
    EXPECT_EQ(pistol->BulletCount(), before);
    scene->SetPlayingState(PlayingState::GamePlaying);
    listener->OnPlayerFireKeyFrame();
    EXPECT_EQ(pistol->BulletCount(), before - 1);
}

// The rifle fires at its current interval: the base 0.11 s of the UMP45, faster once the interval
// is upgraded (the upgrade is paid in the shop, so the battle must show it).
TEST_F(PlayerBattleTest, RifleFireRateFollowsTheUpgradedInterval) {
    StartBattle(Setup::Equipped(1));
    Weapon* rifle = player->GetWeapon();
    ASSERT_EQ(rifle->Name, "UMP45");
    ASSERT_TRUE(RunUntil([&] { return rifle->GunObject()->activeSelf() && AnimState() == "Idle01"; }));
    testsupport::ScriptedInput* input = Script();

    auto measure = [&] {
        ShotLog shots;
        shots.Attach(player);
        input->fire = true;
        RunUntil([&] { return shots.times.size() >= 8; }, 3.f);
        input->fire = false;
        RunUntil([&] { return AnimState() == "Idle01"; }, 1.f);
        rifle->FinishReload();
        return shots.MeanInterval();
    };
    const float base = rifle->AttackFrequency();
    EXPECT_NEAR(animator()->GetFloat("ShootSpeed"), Constant::SHOOT_ANI_LENGTH / base, 1e-4f);
    EXPECT_NEAR(measure(), base, 0.012f);

    for (int i = 0; i < 5; ++i)
        rifle->Upgrade(0.f, Weapon::UpgradeStep(rifle->WConf->attackRateConf), 0.f, 0.f, 0);
    const float upgraded = rifle->AttackFrequency();
    ASSERT_LT(upgraded, base - 0.015f);
    player->ChangeWeapon(1, false);  // the multiplier is taken at every change
    ASSERT_TRUE(RunUntil([&] { return AnimState() == "Idle01" && !player->IsChangeGun(); }, 2.f));
    EXPECT_NEAR(animator()->GetFloat("ShootSpeed"), Constant::SHOOT_ANI_LENGTH / upgraded, 1e-4f);
    EXPECT_NEAR(measure(), upgraded, 0.012f);
}

// An empty magazine starts the reload by itself; the magazine is refilled at the reload clip's
// end event, and an upgraded reload plays the clip faster.
TEST_F(PlayerBattleTest, EmptyMagazineReloadsAndTheReloadUpgradeShortensIt) {
    StartBattle(Setup::Equipped(1));
    Weapon* rifle = player->GetWeapon();
    ASSERT_TRUE(RunUntil([&] { return rifle->GunObject()->activeSelf() && AnimState() == "Idle01"; }));
    std::vector<std::string> screen;
    player->SetIsInChargeCallBack = [&](bool on) { screen.push_back(on ? "in" : "out"); };
    float lastPercent = -1.f;
    player->SetChargeSliderPercentCallBack = [&](float p) {
        EXPECT_GE(p, 0.f);
        EXPECT_LE(p, 1.f);
        lastPercent = p;
    };

    auto reloadTime = [&] {
        screen.clear();
        rifle->SetBulletCount(0);
        RunFrames(1);
        EXPECT_TRUE(rifle->IsReload) << "an empty magazine that is not reloading starts a reload";
        const float start = engine::Time::time();
        EXPECT_TRUE(RunUntil([&] { return rifle->BulletCount() == rifle->Charger(); }, 3.f));
        const float took = engine::Time::time() - start;
        EXPECT_FALSE(rifle->IsReload);
        EXPECT_TRUE(RunUntil([&] { return AnimState() == "Idle01"; }, 1.f));
        return took;
    };
    const float base = reloadTime();
    EXPECT_EQ(screen, (std::vector<std::string>{"in", "out", "out"}))
        << "the end event reports false, then leaving the state";
    EXPECT_FLOAT_EQ(lastPercent, 1.f);
    EXPECT_NEAR(base, 1.6f, 0.12f) << "the reload clip's length at the configured reload";

    for (int i = 0; i < 5; ++i)
        rifle->Upgrade(0.f, 0.f, 0.f, Weapon::UpgradeStep(rifle->WConf->reloadConf), 0);
    ASSERT_LT(rifle->Reload(), rifle->WConf->reloadConf.baseData);
    const float upgraded = reloadTime();
    EXPECT_NEAR(upgraded, 1.6f * rifle->Reload() / rifle->WConf->reloadConf.baseData, 0.12f);
    EXPECT_LT(upgraded, base - 0.2f);
}

// Leaving the reload state without its end event (here: the animator forced back to idle)
// reports false to the screen but does not refill; the empty magazine then reloads again.
TEST_F(PlayerBattleTest, ReloadCutShortDoesNotRefillAndCannotGetStuck) {
    StartBattle(Setup::Equipped(1));
    Weapon* rifle = player->GetWeapon();
    ASSERT_TRUE(RunUntil([&] { return rifle->GunObject()->activeSelf() && AnimState() == "Idle01"; }));
    // The in-game screen's part: IsReload follows the reload state.
    player->SetIsInChargeCallBack = [&](bool on) { rifle->IsReload = on; };
    rifle->SetBulletCount(0);
    ASSERT_TRUE(RunUntil([&] { return AnimState() == "Reload"; }, 1.f));
    RunFrames(10);
    animator()->Play("Idle01", 0, 0.f);
    EXPECT_FALSE(rifle->IsReload);
    EXPECT_EQ(rifle->BulletCount(), 0);
    EXPECT_TRUE(RunUntil([&] { return rifle->BulletCount() == rifle->Charger(); }, 3.f));
}

TEST_F(PlayerBattleTest, MuzzleLightFlashesAfterEachShotUnlessTheQualityIsLow) {
    StartBattle({});
    engine::Transform* light = player->GetTransform()->Find("主角2/Model/Point light");
    ASSERT_NE(light, nullptr);
    RunFrames(1);
    EXPECT_FALSE(light->gameObject()->activeSelf());
    player->DoPointLight();
    RunFrames(1);
    EXPECT_TRUE(light->gameObject()->activeSelf());
    RunFrames(4);
    EXPECT_FALSE(light->gameObject()->activeSelf()) << "lit for 0.05 s";
    QualityManager::isLow = true;
    player->DoPointLight();
    RunFrames(1);
    QualityManager::isLow = false;
    EXPECT_FALSE(light->gameObject()->activeSelf());
}

// The camera's pitch leans the upper body about the character's right axis.
TEST_F(PlayerBattleTest, BoneRotationTiltsTheSpineAboutTheCharactersRight) {
    StartBattle({});
    RunFrames(2);
    engine::Transform* spine =
        player->GetTransform()->Find("主角2/Model/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1");
    ASSERT_NE(spine, nullptr);
    const glm::quat before = spine->rotation();
    const glm::vec3 right = player->GetTransform()->right();
    player->SetBoneRotation(20.f);
    const glm::quat expected = glm::angleAxis(glm::radians(-20.f), right) * before;
    EXPECT_GT(std::fabs(glm::dot(spine->rotation(), expected)), 0.9999f);
}
