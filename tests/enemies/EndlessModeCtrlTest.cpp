// The endless wave loop without a level around it: the lucky-box chance from wave to wave, and a
// loop whose wave list is empty or has a missing entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EndlessModeCtrl.h"
#include "enemies/LuckyBox.h"
#include "enemies/WaveEnemySpawnScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/GameTest.h"
#include "tests/support/LevelSupport.h"

namespace {

using namespace Rotmarch;

class EndlessModeCtrlTest : public testsupport::GameTest {
protected:
    // A wave spawner whose one zombie is a long way off, so a wave runs as long as the test wants.
    WaveEnemySpawnScript* QuietSpawner(const std::string& name) {
        return testsupport::AddConfigured<WaveEnemySpawnScript>(name, [](WaveEnemySpawnScript& w) {
            WaveEnemySpawnInfo info;
            info.delay = 9999.f;
            w.infos.push_back(info);
        });
    }

    EndlessModeCtrl* MakeCtrl(std::vector<WaveEnemySpawnScript*> waves, int points) {
        std::vector<engine::Transform*> where;
        for (int i = 0; i < points; ++i) {
            engine::GameObject* p = engine::GameObject::Create("Point_" + std::to_string(i));
            p->transform()->SetPosition({static_cast<float>(3 * i), 0, 5});
            where.push_back(p->transform());
        }
        return testsupport::AddConfigured<EndlessModeCtrl>("EndlessModeCtrl", [&](EndlessModeCtrl& c) {
            for (auto* w : waves) c.allWaves.emplace_back(w);
            for (auto* t : where) c.luckyBoxPoints.emplace_back(t);
        });
    }
};

// Wave 1 never has a box, wave 2 (almost) always; after a box the chance is 0, then one tenth
// more for every wave without one. The box stands on a point, with a buff drawn from the five.
TEST_F(EndlessModeCtrlTest, TheLuckyBoxChanceGrowsFromWaveToWave) {
    EndlessModeCtrl* ctrl = MakeCtrl({QuietSpawner("Wave")}, 3);
    float expected = 0.f;
    for (int wave = 1; wave <= 8; ++wave) {
        SCOPED_TRACE(wave);
        ctrl->spawnedWaves = wave - 1;
        ctrl->DoStartSpawnEnemy();
        RunSeconds(ctrl->luckyBoxDelay - 0.2f);
        EXPECT_FALSE(ctrl->luckyBox) << "no box before the draw";
        RunSeconds(0.4f);
        expected = wave == 1 ? 0.f : wave == 2 ? 1.f : expected + 0.1f;
        engine::GameObject* box = ctrl->luckyBox.get();
        if (wave == 1 || wave == 3) {
            EXPECT_EQ(box, nullptr) << "no chance";
        }
        if (wave == 2) {
            EXPECT_NE(box, nullptr) << "a sure chance";
        }
        if (box) {
            EXPECT_NEAR(ctrl->luckyBoxProbability, -0.1f, 1e-5f);
            const BuffType type = box->GetComponent<LuckyBox>()->bType;
            EXPECT_GE(static_cast<int>(type), static_cast<int>(BuffType::DOUBLE_DAMAGE));
            EXPECT_LE(static_cast<int>(type), static_cast<int>(BuffType::INFINITE_BULLET));
            bool onAPoint = false;
            for (const auto& p : ctrl->luckyBoxPoints) onAPoint |= box->transform()->parent() == p.get();
            EXPECT_TRUE(onAPoint);
            expected = -0.1f;
        } else {
            EXPECT_NEAR(ctrl->luckyBoxProbability, expected, 1e-5f);
        }
        ctrl->ClearLuckyBox();
        EXPECT_FALSE(ctrl->luckyBox);
        RunFrames(1);
        EXPECT_TRUE(engine::FindObjectsOfType<LuckyBox>().empty()) << "cleared at once";
    }
}

TEST_F(EndlessModeCtrlTest, WithoutLuckyBoxPointsNoBoxIsPlacedAndTheChanceIsKept) {
    EndlessModeCtrl* ctrl = MakeCtrl({QuietSpawner("Wave")}, 0);
    ctrl->spawnedWaves = 1;
    ctrl->DoStartSpawnEnemy();
    RunSeconds(ctrl->luckyBoxDelay + 0.2f);
    EXPECT_FALSE(ctrl->luckyBox);
    EXPECT_FLOAT_EQ(ctrl->luckyBoxProbability, 1.f);
}

// A loop with no wave spawner starts nothing and says so once; a missing entry is passed over.
TEST_F(EndlessModeCtrlTest, AWaveListWithoutSpawnersStartsNothingAndLogsOnce) {
    EndlessModeCtrl* empty = MakeCtrl({}, 1);
    RunSeconds(empty->firstWaveDelay + 0.5f);
    empty->DoStartSpawnEnemy();
    empty->DoStartSpawnEnemy();
    EXPECT_FALSE(empty->startSpawn);
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(LogContains("no wave spawners"));

    WaveEnemySpawnScript* real = QuietSpawner("Wave");
    EndlessModeCtrl* gap = MakeCtrl({nullptr, real, nullptr}, 0);
    for (int i = 0; i < 10; ++i) {
        gap->DoStartSpawnEnemy();
        EXPECT_TRUE(gap->startSpawn);
        EXPECT_EQ(gap->spawnIndex, 1);
        EXPECT_EQ(real->endlessModeWaveCount, 1);
    }
    EXPECT_EQ(ErrorCount(), 1);
}

}  // namespace
