// Drawing a battle frame: the draw calls, triangles and CPU time the drawing system takes to hand
// one frame to the backend (cameras, canvases, OnGUI; not the swap), for story level 1 and the
// endless arena with 50, 100 and 200 chasing zombies. "GL" runs draw through OpenGL on Mesa's
// software driver behind the offscreen video driver (the time reported is the submission's, the
// frameMs counter the whole frame's); "Null" runs count what the headless backend is asked to
// draw. rssMB is the process's resident memory after the run (the offscreen driver once held
// gigabytes of queued frames).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "bench/game/ArenaFixture.h"
#include "bench/game/Level1Fixture.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kSettleFrames = 120;  // pools, meshes and streaming buffers reach their steady size

double ResidentMB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

using benchlevel1::Level1;

// Steps the scene each iteration and reports the frame's drawing figures, averaged.
template <class Scene>
void MeasureFrames(benchmark::State& state, Scene& scene, bool gl) {
    for (int i = 0; i < kSettleFrames; ++i) scene.Step();
    double drawCalls = 0, meshDrawCalls = 0, meshesDrawn = 0, triangles = 0, frameSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.Step();
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const FrameStats& s = RenderBackend::current()->stats();
        state.SetIterationTime(s.submitSeconds);
        drawCalls += s.drawCalls;
        meshDrawCalls += s.meshDrawCalls;
        meshesDrawn += s.meshDraws;
        triangles += static_cast<double>(s.meshTriangles);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["drawCalls"] = drawCalls / n;
    state.counters["meshDrawCalls"] = meshDrawCalls / n;
    state.counters["meshesDrawn"] = meshesDrawn / n;
    state.counters["triangles"] = triangles / n;
    if (gl) state.counters["frameMs"] = frameSeconds / n * 1000.0;
    state.counters["rssMB"] = ResidentMB();
}

bool BackendIs(bool gl) {
    const RenderBackend* b = RenderBackend::current();
    return b && b->isNull() != gl;
}

void DrawLevel1(benchmark::State& state, bool gl) {
    if (gl) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Level1 level(!gl);
    if (!BackendIs(gl)) {
        state.SkipWithError(gl ? "no OpenGL context on the offscreen driver" : "no null backend");
        return;
    }
    if (!level.ready()) {
        state.SkipWithError("level 1 did not start a battle");
        return;
    }
    MeasureFrames(state, level, gl);
}

void DrawArena(benchmark::State& state, bool gl) {
    if (gl) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const int zombies = static_cast<int>(state.range(0));
    benchsupport::Arena arena(zombies, 1, !gl);
    if (!BackendIs(gl)) {
        state.SkipWithError(gl ? "no OpenGL context on the offscreen driver" : "no null backend");
        return;
    }
    if (!arena.error().empty()) {
        state.SkipWithError(arena.error().c_str());
        return;
    }
    MeasureFrames(state, arena, gl);
    state.counters["zombies"] = arena.liveZombies();
}

void BM_DrawLevel1GL(benchmark::State& state) {
    DrawLevel1(state, true);
}
void BM_DrawLevel1Null(benchmark::State& state) {
    DrawLevel1(state, false);
}
void BM_DrawArenaGL(benchmark::State& state) {
    DrawArena(state, true);
}
void BM_DrawArenaNull(benchmark::State& state) {
    DrawArena(state, false);
}

BENCHMARK(BM_DrawLevel1GL)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);
BENCHMARK(BM_DrawLevel1Null)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);
BENCHMARK(BM_DrawArenaGL)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(200);
BENCHMARK(BM_DrawArenaNull)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(200);

}  // namespace
