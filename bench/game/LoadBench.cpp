// Start-up and loads: the real program from its start to the title's first frame, the same in
// process on the null renderer, and a story level's load (scene file, objects, nav mesh from its
// cache or from a fresh bake, the battle's first frame) beside a plain parse of the same file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>  // a profile of the loads alone: valgrind --tool=callgrind --instr-atstart=no
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "battle/GameScene.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameMode.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/setup/EngineSetup.h"
#include "bench/game/Level1Fixture.h"
#include "tests/support/EngineTest.h"

extern char** environ;

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr const char* kLevel = "Rotmarch_1_1";

double g_rawParseUs = 0;

std::filesystem::path LevelFile() {
    return std::filesystem::path(ROTMARCH_ASSET_DIR) / "scenes" / (std::string(kLevel) + ".json");
}

// The program as a player starts it, offscreen, quitting after its first frame.
void BM_TitleProcess(benchmark::State& state) {
    testsupport::TempDir dir;
    const std::string data = dir.path().string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("SDL_VIDEODRIVER=offscreen");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = ROTMARCH_APP_PATH, a1 = "--data-dir", a3 = "--frames", a4 = "1";
    std::string a2 = data;
    char* argv[] = {exe.data(), a1.data(), a2.data(), a3.data(), a4.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), &quiet, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("could not start the program");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program failed (no GL context offscreen?)");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BM_TitleProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The same inside this process, headless: engine start, the first scene of the build list, one
// frame, engine stop.
void BM_TitleHeadless(benchmark::State& state) {
    testsupport::TempDir dir;
    Debug::SetEcho(false);
    benchsupport::StopKeptEngine();
    for (auto _ : state) {
        Rotmarch::GameApp::ResetProcess();
        EngineOptions o;
        o.headless = true;
        o.dataRoot = dir.path();
        if (!StartEngine(o) || SceneManager::buildList().empty() ||
            !SceneManager::LoadSceneNow(SceneManager::buildList().front())) {
            state.SkipWithError("the title did not load");
            break;
        }
        Engine::RunFrame(kFrame);
        StopEngine();
    }
    Rotmarch::GameApp::ResetProcess();
}
BENCHMARK(BM_TitleHeadless)->Unit(benchmark::kMillisecond)->Iterations(20);

// The level file read and parsed by the library alone.
void BM_RawLevelParse(benchmark::State& state) {
    const auto file = LevelFile();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        benchmark::DoNotOptimize(nlohmann::json::parse(text.str()));
    }
    g_rawParseUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() /
                   static_cast<double>(state.iterations());
    state.counters["fileKB"] = static_cast<double>(std::filesystem::file_size(file)) / 1024.0;
}
BENCHMARK(BM_RawLevelParse)->Unit(benchmark::kMicrosecond);

// The engine's read of the same file.
void BM_LevelFileRead(benchmark::State& state) {
    const auto file = LevelFile();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        nlohmann::json j;
        if (!ReadJsonFile(file, j)) state.SkipWithError("unreadable");
        benchmark::DoNotOptimize(j);
    }
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() /
        static_cast<double>(state.iterations());
    if (g_rawParseUs > 0) state.counters["xRawParse"] = us / g_rawParseUs;
}
BENCHMARK(BM_LevelFileRead)->Unit(benchmark::kMicrosecond);

using Game = benchlevel1::MenuForLevel1;

// One iteration: the level's scene loaded and its first frame run (the battle is set up in it).
// Between iterations, untimed, a tiny scene replaces it and, for the cold case, the bake cache goes.
void LevelLoad(benchmark::State& state, bool cold) {
    Game game;
    SceneManager::LoadSceneNow(kLevel);  // fills the cache
    Engine::RunFrame(kFrame);
    bool fromCache = true;
    std::chrono::steady_clock::duration timed{};
    for (auto _ : state) {
        state.PauseTiming();
        SceneManager::LoadSceneNow("Start");
        Engine::RunFrame(kFrame);
        if (cold) std::filesystem::remove_all(NavMesh::cacheFolder());
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        CALLGRIND_START_INSTRUMENTATION;
        const bool loaded = SceneManager::LoadSceneNow(kLevel);
        if (loaded) Engine::RunFrame(kFrame);
        CALLGRIND_STOP_INSTRUMENTATION;
        timed += std::chrono::steady_clock::now() - t0;
        if (!loaded) {
            state.SkipWithError("the level did not load");
            break;
        }
        fromCache = fromCache && NavMesh::loadedFromCache();
    }
    if (!Rotmarch::GameApp::GetInstance().GetGameScene()) state.SkipWithError("no battle after the load");
    if (fromCache == cold)
        state.SkipWithError(cold ? "the bake cache was used" : "the bake cache was not used");
    const double us =
        std::chrono::duration<double, std::micro>(timed).count() / static_cast<double>(state.iterations());
    if (g_rawParseUs > 0) state.counters["xRawParse"] = us / g_rawParseUs;
}

void BM_LevelLoadCached(benchmark::State& state) {
    LevelLoad(state, false);
}
BENCHMARK(BM_LevelLoadCached)->Unit(benchmark::kMillisecond);

void BM_LevelLoadColdBake(benchmark::State& state) {
    LevelLoad(state, true);
}
BENCHMARK(BM_LevelLoadColdBake)->Unit(benchmark::kMillisecond);

}  // namespace
