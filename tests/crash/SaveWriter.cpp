// Writes the save and the settings over and over through the game's own writers, for the tests that
// kill it mid-write and for runs of several copies on one data root.
//
//   save_writer DATA_ROOT          loads both files, prints "ready", then writes rounds until killed
//   save_writer DATA_ROOT ROUNDS   writes that many rounds, prints "failed N" (writes that reported
//                                  failure) and exits 0 when N is 0
//
// Round r sets the cash and the kill count to r and the settings' "round" to r (see WriterRounds.h);
// a run goes on from the round it finds in the save.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/GameConfig.h"
#include "core/GameState.h"
#include "core/SaveFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Prefs.h"
#include "engine/setup/EngineSetup.h"
#include "tests/crash/WriterRounds.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: save_writer DATA_ROOT [ROUNDS]\n");
        return 2;
    }
    const long rounds = argc == 3 ? std::atol(argv[2]) : -1;
    engine::Debug::SetEcho(false);
    engine::EngineOptions options;
    options.headless = true;
    options.dataRoot = argv[1];
    if (!engine::StartEngine(options)) {
        std::fprintf(stderr, "save_writer: the engine did not start\n");
        return 1;
    }
    Rotmarch::GameConfig config;
    if (!config.LoadFromXML()) {
        std::fprintf(stderr, "save_writer: %s\n", config.loadError().c_str());
        return 1;
    }
    Rotmarch::GameState state(config);
    state.Init();
    state.InitLevelData();
    Rotmarch::SaveFile save;
    Rotmarch::RunTotals run;
    if (save.Load(state, run) != Rotmarch::SaveFile::LoadResult::Loaded) state.InitWeapons();
    int round = std::max(state.Cash(), engine::Prefs::GetInt(writerrounds::kRoundKey)) + 1;
    if (rounds < 0) {
        std::printf("ready\n");
        std::fflush(stdout);
    }
    long failed = 0;
    for (long n = 0; rounds < 0 || n < rounds; ++n, ++round) {
        state.Alert_cash(round - state.Cash());
        run.totalKillNum = round;
        run.totalHeadShotNum = writerrounds::HeadShots(round);
        failed += save.Save(state, run) ? 0 : 1;
        engine::Prefs::SetInt(writerrounds::kRoundKey, round);
        engine::Prefs::SetString(writerrounds::kPadKey, writerrounds::Pad(round));
        failed += engine::Prefs::Save() ? 0 : 1;
    }
    std::printf("failed %ld\n", failed);
    engine::StopEngine();
    return failed == 0 ? 0 : 1;
}
