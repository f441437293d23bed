// The player's state machine on a scripted input: which state follows which, who moves and by
// how much, and the reactions to hits.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/PlayerState.h"
#include "enemies/LevelCtrl.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/PlayerSupport.h"

using namespace Rotmarch;
using testsupport::PlayerBattleTest;

namespace {

class PlayerStateTest : public PlayerBattleTest {
protected:
    // The battle opens with the change-gun animation, so the set-up waits until the gun is visible
    // before it installs the scripted input. If that wait fails, googletest skips the test body,
    // which would otherwise use a null input.
    void SetUp() override {
        PlayerBattleTest::SetUp();
        StartBattle({});
        ASSERT_TRUE(RunUntil([&] { return player->GetWeapon()->GunObject()->activeSelf(); }));
        input = Script();
        RunFrames(1);
    }
    glm::vec3 Flat(glm::vec3 p) const { return {p.x, 0.f, p.z}; }
    // Measures the straight line between start and end with height left out, so it equals the path
    // walked just while the direction stays constant.
    float Walked(int frames) {
        const glm::vec3 start = Flat(player->GetTransform()->position());
        RunFrames(frames);
        return glm::distance(start, Flat(player->GetTransform()->position()));
    }
    testsupport::ScriptedInput* input = nullptr;
};

TEST_F(PlayerStateTest, FireDuringAReloadKeepsTheStandingPlayerIdleUntilTheReloadEnds) {
    Weapon* w = player->GetWeapon();
    // The flag is set by hand without emptying the magazine, so no reload runs that could clear it
    // during the three frames.
    w->IsReload = true;
    input->fire = true;
    RunFrames(3);
    EXPECT_EQ(player->GetState(), Player::IDLE_STATE);
    w->IsReload = false;
    RunFrames(1);
    EXPECT_EQ(player->GetState(), Player::SHOOT_STATE);
}

TEST_F(PlayerStateTest, RunningWithFireAndAnEmptyMagazineStaysInRun) {
    input->move = {0.f, 0.f, 1.f};
    RunFrames(2);
    ASSERT_EQ(player->GetState(), Player::RUN_STATE);
    Weapon* w = player->GetWeapon();
    w->SetBulletCount(0);
    // Both lines must come before the next frame, because an empty magazine that is not marked as
    // reloading starts a reload by itself.
    w->IsReload = true;  // as the screen marks it; nothing refills while the test holds it
    input->fire = true;
    RunFrames(5);
    EXPECT_EQ(player->GetState(), Player::RUN_STATE);
    w->FinishReload();
    RunFrames(1);
    EXPECT_EQ(player->GetState(), Player::RUNSHOOT_STATE);
}

TEST_F(PlayerStateTest, RunAndShootCoversEightyPercentOfRunAndShootingInPlaceStandsStill) {
    input->move = {0.f, 0.f, 1.f};
    RunFrames(3);
    ASSERT_EQ(player->GetState(), Player::RUN_STATE);
    const float run = Walked(30);
    // Frames last 1/60 s, so 30 of them are half a second: a speed of 6 would cover 3 units, and
    // the later run-and-shoot stretch 2.4.
    EXPECT_NEAR(run, player->WalkSpeed() * 30.f / 60.f, 0.05f * run);
    input->fire = true;
    RunFrames(2);
    ASSERT_EQ(player->GetState(), Player::RUNSHOOT_STATE);
    EXPECT_NEAR(Walked(30), 0.8f * run, 0.05f * run);

    // Shooting in place: a deflection in that frame does not move; the next frame runs and shoots.
    input->move = {0.f, 0.f, 0.f};
    RunFrames(2);
    ASSERT_EQ(player->GetState(), Player::SHOOT_STATE);
    input->move = {0.f, 0.f, 1.f};
    // The frame that sees the new input is still handled as shooting in place and just switches
    // the state, so movement begins one frame later.
    EXPECT_NEAR(Walked(1), 0.f, 1e-4f);
    EXPECT_EQ(player->GetState(), Player::RUNSHOOT_STATE);
}

TEST_F(PlayerStateTest, HitsReactOncePerHalfSecondAndDeathEndsTheBattle) {
    const float maxHp = player->GetMaxHp();
    ASSERT_GE(maxHp, 10.f);
    RunSeconds(0.6f);  // the reaction gate counts from game time 0
    player->OnHit(2.5f);
    // From 100, the hit of 2.5 leaves trunc(97.5) = 97, and the next hit of 1 leaves 96.
    EXPECT_EQ(player->GetHp(), std::trunc(maxHp - 2.5f)) << "hit points are cut to whole numbers";
    EXPECT_EQ(player->GetState(), Player::GOTHIT_STATE);
    RunFrames(1);
    EXPECT_EQ(player->GetState(), Player::IDLE_STATE) << "the got-hit reaction lasts one frame";
    player->OnHit(1.f);
    EXPECT_EQ(player->GetState(), Player::IDLE_STATE) << "a second hit within 0.5 s takes hp only";
    EXPECT_EQ(player->GetHp(), std::trunc(maxHp - 2.5f) - 1.f);

    LevelCtrl* ctrl = scene->GetLevelCtrl();
    ASSERT_NE(ctrl, nullptr);
    // Damage equal to the remaining hit points is already fatal, as reaching exactly 0 counts as
    // death.
    player->OnHit(player->GetHp());
    EXPECT_EQ(player->GetHp(), 0.f);
    EXPECT_EQ(player->GetState(), Player::DEAD_STATE);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GameLose);
    EXPECT_FALSE(ctrl->canCountTime);

    // Dead: no input is read, nothing moves, further hits change nothing.
    const int calls = input->calls;
    input->move = {0.f, 0.f, 1.f};
    // The lost battle is set back to playing so that the missing movement and input reads come
    // from the dead state and not from the battle being over.
    scene->SetPlayingState(PlayingState::GamePlaying);
    EXPECT_NEAR(Walked(10), 0.f, 1e-4f);
    EXPECT_EQ(input->calls, calls);
    player->OnHit(5.f);
    EXPECT_EQ(player->GetState(), Player::DEAD_STATE);
}

}  // namespace
