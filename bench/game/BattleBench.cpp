// A frame of story level 1 with its zombies awake and chasing, and the per-frame aim test.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Level 1 entered directly, the player walked up the field until the zombies are out and after
// it; the player cannot be hurt, so the chase goes on for as long as the benchmark runs.
struct Level1 {
    testsupport::TempDir dir;
    Rotmarch::GameScene* scene = nullptr;
    Rotmarch::Player* player = nullptr;

    Level1() {
        Debug::SetEcho(false);
        Rotmarch::GameApp::ResetProcess();
        EngineOptions o;
        o.headless = true;
        o.dataRoot = dir.path();
        StartEngine(o);
        // Through the menu as a returning player: no tutorial holds the player back.
        SceneManager::LoadSceneNow("Main");
        Engine::RunFrames(2, kFrame);
        if (auto* data = Rotmarch::DynamicData::Instance()) {
            data->teachFinished = true;
            data->SelectLevel = 1;
            data->SetGameMode(Rotmarch::GameMode::NORMAL);
        }
        SceneManager::LoadSceneNow("Rotmarch_1_1");
        Engine::RunFrame(kFrame);
        scene = Rotmarch::GameApp::GetInstance().GetGameScene();
        player = scene ? scene->GetPlayer() : nullptr;
        if (!player) return;
        Input::SetAxisOverride("Vertical", 1.f);
        for (int i = 0; i < 60 * 30 && scene->GetEnemies().size() < 6; ++i) Step();
        Input::ClearAxisOverride("Vertical");
    }
    ~Level1() {
        StopEngine();
        Rotmarch::GameApp::ResetProcess();
    }
    void Step() {
        player->isInvincibleTime = Time::time();
        Engine::RunFrame(kFrame);
    }
};

void BM_Level1Frame(benchmark::State& state) {
    Level1 level;
    if (!level.player) {
        state.SkipWithError("level 1 did not start a battle");
        return;
    }
    for (auto _ : state) level.Step();
    state.counters["enemies"] = static_cast<double>(level.scene->GetEnemies().size());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakRSS_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMicrosecond);

void BM_AimTest(benchmark::State& state) {
    Level1 level;
    if (!level.player) {
        state.SkipWithError("level 1 did not start a battle");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(level.player->GetWeaponAimed());
}
BENCHMARK(BM_AimTest)->Unit(benchmark::kMicrosecond);

}  // namespace
