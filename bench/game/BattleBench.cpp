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
#include "bench/game/Level1Fixture.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using benchlevel1::Level1;

// The level loads before the loop and is not timed. A null player is the fixture's sign that no
// battle started.
void BM_Level1Frame(benchmark::State& state) {
    Level1 level;
    if (!level.player) {
        state.SkipWithError("level 1 did not start a battle");
        return;
    }
    for (auto _ : state) level.Step();
    // Read once after the last frame, so it shows the map's size at the end, not an average.
    state.counters["enemies"] = static_cast<double>(level.scene->GetEnemies().size());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is the peak of the whole process, so benchmarks run
    // earlier can raise it.
    state.counters["peakRSS_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMicrosecond);

void BM_AimTest(benchmark::State& state) {
    Level1 level;
    if (!level.player) {
        state.SkipWithError("level 1 did not start a battle");
        return;
    }
    // No frame is stepped between calls, so every iteration asks about the same unmoved scene.
    for (auto _ : state) benchmark::DoNotOptimize(level.player->GetWeaponAimed());
}
BENCHMARK(BM_AimTest)->Unit(benchmark::kMicrosecond);

}  // namespace
