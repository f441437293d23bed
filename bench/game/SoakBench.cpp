// A long endless run played headless by the scripted player, with the resident memory of the
// process sampled every game minute: memory that keeps climbing once the first waves are over is
// a leak somewhere in the battle (pools, effects, screens, the log). The frames are driven at
// 1/60 s each, so a game hour runs as fast as the frames can be made.
//
//   game_bench --benchmark_filter=BM_EndlessSoak/60/   the hour; the curve goes to stdout
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "bench/game/KeptEngine.h"
#include "core/GameApp.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/setup/EngineSetup.h"
#include "screens/UIEndlessAccount.h"
#include "screens/UIMgr.h"
#include "screens/UIPage.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/UiSupport.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kEndlessLevel = 2000;

double ResidentMB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Sample {
    int minute;
    double rssMB;
    size_t enemies;
    int waves;
};

// The endless level entered as the level select enters it, then played on: each cleared wave's
// result is answered Next, a lost run's result Retry (the level starts again).
class EndlessRun {
public:
    EndlessRun() {
        benchsupport::StopKeptEngine();
        Debug::SetEcho(false);
        Debug::SetForceEnabled(true);
        Rotmarch::GameApp::ResetProcess();
        EngineOptions o;
        o.headless = true;
        o.dataRoot = dir_.path();
        StartEngine(o);
        Random::Seed(20261227u);
        error_ = testsupport::StartAsTheLevelSelectDoes(kEndlessLevel);
    }
    ~EndlessRun() {
        testsupport::ReleaseTheControls();
        StopEngine();
        Rotmarch::GameApp::ResetProcess();
        Debug::SetForceEnabled(false);
    }

    const std::string& error() const { return error_; }
    int waves() const { return waves_; }
    int retries() const { return retries_; }
    size_t enemies() const {
        Rotmarch::GameScene* scene = Battle();
        return scene ? scene->GetEnemies().size() : 0;
    }

    // One frame of play (three when a result screen is answered with a click).
    void Step() {
        if (auto* account = Account()) {
            // The score counts into the total first; then the result is answered. A lost run's
            // result opens with its panel still coming in: he clicks again every half second
            // until the screen goes, and the result counts once.
            if (!account->startText && account->counter == 0.f && ++sinceClick_ >= 30) {
                const bool won = account->isWin;
                if (account->instanceId() != answered_) {
                    answered_ = account->instanceId();
                    ++(won ? waves_ : retries_);
                }
                sinceClick_ = 0;
                if (testsupport::ClickAt(account->transform(),
                                         won ? "Panel/NextButton" : "Panel/RetryButton"))
                    return;
            }
        } else if (Rotmarch::GameScene* scene = Battle()) {
            // Made afresh each frame: a retry loads the level again, with a new battle.
            testsupport::ScriptedPlayer(*scene).Step();
        }
        Engine::RunFrame(kFrame);
    }

private:
    // The battle while the level scene runs (not during the loading scene of a retry).
    static Rotmarch::GameScene* Battle() {
        Rotmarch::GameScene* scene = Rotmarch::GameApp::GetInstance().GetGameScene();
        if (!scene || !scene->GetPlayer() || !scene->GetLevelCtrl()) return nullptr;
        if (SceneManager::activeSceneName() != "Rotmarch_1_" + std::to_string(kEndlessLevel)) return nullptr;
        return scene;
    }
    static Rotmarch::UIEndlessAccount* Account() {
        Rotmarch::UIMgr* ui = Rotmarch::UIMgr::Instance();
        return ui ? dynamic_cast<Rotmarch::UIEndlessAccount*>(ui->GetUI(Rotmarch::UIPage::UIEndlessAccount))
                  : nullptr;
    }

    testsupport::TempDir dir_;
    std::string error_;
    int waves_ = 0;
    int retries_ = 0;
    uint64_t answered_ = 0;
    int sinceClick_ = 0;
};

// Arg: game minutes. The resident memory at the start of play, after the warm-up (a fifth of the
// run, at least one minute), at the end and at its highest after the warm-up.
void BM_EndlessSoak(benchmark::State& state) {
    const int minutes = static_cast<int>(state.range(0));
    const int warmUp = std::max(1, minutes / 5);
    for (auto _ : state) {
        EndlessRun run;
        if (!run.error().empty()) {
            state.SkipWithError(("the endless level did not start: " + run.error()).c_str());
            return;
        }
        std::vector<Sample> samples{{0, ResidentMB(), run.enemies(), 0}};
        std::string firstError;
        int errors = 0;
        const double start = Time::unscaledTime();
        for (int minute = 1; minute <= minutes; ++minute) {
            while (Time::unscaledTime() - start < minute * 60.0) run.Step();
            // Counted and cleared each minute: the captured log stays small over the hour.
            for (const LogEntry& e : Debug::Captured())
                if (e.level >= LogLevel::Error && errors++ == 0) firstError = e.text;
            Debug::ClearCapture();
            samples.push_back({minute, ResidentMB(), run.enemies(), run.waves()});
            std::printf("soak minute %3d: RSS %8.1f MB, %3zu enemies, %3d waves cleared, %d retries\n",
                        minute, samples.back().rssMB, samples.back().enemies, run.waves(), run.retries());
            std::fflush(stdout);
        }
        const Sample& warm = samples[static_cast<size_t>(warmUp)];
        double highest = warm.rssMB;
        for (size_t i = static_cast<size_t>(warmUp); i < samples.size(); ++i)
            highest = std::max(highest, samples[i].rssMB);
        state.counters["rss_start_MB"] = samples.front().rssMB;
        state.counters["rss_warm_MB"] = warm.rssMB;
        state.counters["rss_end_MB"] = samples.back().rssMB;
        state.counters["rss_max_after_warm_MB"] = highest;
        state.counters["waves"] = run.waves();
        state.counters["retries"] = run.retries();
        state.counters["frames"] = static_cast<double>(Time::frameCount());
        if (errors > 0) {
            state.SkipWithError(
                (std::to_string(errors) + " errors logged, the first: " + firstError).c_str());
            return;
        }
    }
}
BENCHMARK(BM_EndlessSoak)->Arg(60)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
