// The story levels' objectives are met by fighting. A player who walks every way the level leads
// (through its gates and gaps, onto where its exit shows) but never fires, and cannot be hurt,
// wins nothing, however long he walks; one who fights his way down level 2's street wins it, and
// one who stands in level 3's square and fights back holds it for its minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "battle/BuffType.h"
#include "battle/GameScene.h"
#include "battle/Player.h"
#include "battle/Weapon.h"
#include "core/DynamicData.h"
#include "enemies/Enemy.h"
#include "enemies/LevelCtrl.h"
#include "enemies/WaveEnemySpawnScript.h"
#include "engine/core/GameObject.h"
#include "screens/UIPage.h"
#include "tests/support/LevelSupport.h"

namespace {

using namespace Rotmarch;

// Adds no members of its own: the player, the scene, the level controller and the walking and
// aiming helpers come from StoryLevelTest. Each test enters a level, gives the player orders once
// per frame, then runs that one frame. The loop ends when the state leaves GamePlaying or the time
// allowance is used up, so the state read after the loop is the verdict.
class StoryLevelPlayTest : public testsupport::StoryLevelTest {};

TEST_F(StoryLevelPlayTest, NoLevelIsWonByWalkingPastItsZombies) {
    struct Case {
        int level;
        std::vector<engine::vec3> route;  // the way the level leads, to its far end
    };
    const Case cases[] = {
        {1, {{0, kFloor, -12}, {0, kFloor, 8}, {0, kFloor, 18}, {-8, kFloor, 24}, {8, kFloor, 24}}},
        {2, {{0, kFloor, -16}, {0, kFloor, 0}, {0, kFloor, 13}, {0, kFloor, 30}, {0, kFloor, 37}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EnterLevel(c.level);
        DynamicData* data = DynamicData::Instance();
        NeverFire();
        player->playerBuff = BuffType::INVINCIBLE;  // so that he walks it all
        size_t leg = 0;
        int woken = 0;
        // 60 * 90 is 5400 frames, or 90 seconds at 60 frames a second. An unexpected win or loss
        // ends the loop early, and the state check further down then fails.
        for (int i = 0; i < 60 * 90 && scene->PlayingState() == PlayingState::GamePlaying; ++i) {
            TakeTheTrialGun();
            // The index moves on when WalkTo reports arrival and stays at the last point, index 4
            // of five here. The clamp keeps route[leg] in range for the rest of the 90 seconds.
            if (WalkTo(c.route[leg])) leg = std::min(leg + 1, c.route.size() - 1);
            RunFrames(1);
        }
        Walk(0.f);
        // Counts the enemies that have left WAIT_STATE, skipping null entries. Without this check
        // a level whose zombies never stirred would pass the test for an empty reason.
        for (const auto& [name, e] : scene->GetEnemies())
            if (e && e->GetState() != Enemy::WAIT_STATE) ++woken;
        EXPECT_EQ(leg, c.route.size() - 1) << "the route was walked to its end";
        EXPECT_GT(woken, 0) << "the zombies came for him";
        EXPECT_EQ(scene->PlayingState(), PlayingState::GamePlaying);
        EXPECT_FALSE(ctrl->won());
        EXPECT_LT(data->KillNum(), ctrl->targetNum);
        EXPECT_EQ(testsupport::CountScreens(UIPage::UIComplete), 0);
    }
}

TEST_F(StoryLevelPlayTest, LevelThreeIsHeldByAPlayerWhoFightsBack) {
    EnterLevel(3);
    DynamicData* data = DynamicData::Instance();
    // Starts from the health at entry and is lowered after every frame, so it also holds a dip
    // that later healing would hide.
    float lowest = player->GetHp();
    int frames = 0;
    for (; frames < 60 * 90 && scene->PlayingState() == PlayingState::GamePlaying; ++frames) {
        // The player is given no walking order in this test. Each frame he turns toward the
        // nearest living enemy within 25 units, at a new player's turning rate.
        if (auto target = NearestLiving(25.f)) AimAt(AimPoint(*target), kNewPlayerTurn);
        RunFrames(1);
        lowest = std::min(lowest, player->GetHp());
    }
    // Printed before the assertions, so a lost run still reports its time, kills and lowest
    // health.
    std::printf("[ measure  ] level 3 fought: %s after %d s, %d kills, lowest hp %.0f of %.0f\n",
                scene->PlayingState() == PlayingState::GameWin ? "held" : "lost", frames / 60,
                data->KillNum(), lowest, player->GetMaxHp());
    ASSERT_EQ(scene->PlayingState(), PlayingState::GameWin) << Errors();
    EXPECT_TRUE(ctrl->won());
    EXPECT_GT(player->GetHp(), 0.f);
    EXPECT_GE(data->KillNum(), 8) << "the square is held by fighting";
}

TEST_F(StoryLevelPlayTest, LevelTwoIsWonByFightingDownTheStreet) {
    EnterLevel(2);
    DynamicData* data = DynamicData::Instance();
    engine::GameObject* exit = nullptr;
    // If several wave ends name an object, the last one found is kept. It is read again for the
    // final printout, which is why a null stops the test here.
    for (auto* w : engine::FindObjectsOfType<WaveEnemySpawnScript>())
        for (const auto& s : w->waveEnd)
            if (s.obj) exit = s.obj.get();
    ASSERT_NE(exit, nullptr);
    const std::vector<engine::vec3> route = {
        {0, kFloor, -16}, {0, kFloor, -4}, {0, kFloor, 13}, {0, kFloor, 26}, {0, kFloor, 37}};
    size_t leg = 0;
    float lowest = player->GetHp();
    int frames = 0;
    for (; frames < 60 * 240 && scene->PlayingState() == PlayingState::GamePlaying; ++frames) {
        TakeTheTrialGun();
        const engine::vec3 me = player->GetTransform()->position();
        // Fighting comes before walking. With an enemy at 10 units he stands and aims; at 3 units,
        // under the 3.5 limit, he backs away while aiming. The route goes on when nothing living
        // is within 16 units.
        if (auto target = NearestLiving(16.f)) {
            AimAt(AimPoint(*target), kNewPlayerTurn);
            Walk(glm::distance(target->GetPosition(), me) < 3.5f ? -1.f : 0.f);
        } else if (WalkTo(route[leg])) {
            leg = std::min(leg + 1, route.size() - 1);
        }
        RunFrames(1);
        lowest = std::min(lowest, player->GetHp());
    }
    Walk(0.f);
    std::printf("[ measure  ] level 2 fought: %s after %d s, %d kills, lowest hp %.0f of %.0f, exit %s\n",
                scene->PlayingState() == PlayingState::GameWin ? "won" : "not won", frames / 60,
                data->KillNum(), lowest, player->GetMaxHp(), exit->activeSelf() ? "shown" : "hidden");
    ASSERT_EQ(scene->PlayingState(), PlayingState::GameWin) << Errors();
    EXPECT_GT(player->GetHp(), 0.f);
    EXPECT_GE(data->KillNum(), 8) << "the street is won by fighting";
}

}  // namespace
