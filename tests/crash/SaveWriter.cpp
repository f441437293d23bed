// Writes the save and the settings over and over through the game's own writers, for the tests that
// kill it mid-write and for runs of several copies on one data root.
//
//   save_writer DATA_ROOT ROUNDS   writes that many rounds, prints "failed N" (writes that reported
//                                  failure) and exits 0 when N is 0
//   save_writer DATA_ROOT          for each line read on its input: starts a copy of itself (fork,
//                                  much cheaper than a new program) that reads both files as a game
//                                  start does, prints "ready <its pid>" and writes rounds until it is
//                                  killed; once that copy has ended, prints "gone" and waits for the
//                                  next line (end of input: exits)
//
// Round r sets the cash and the kill count to r and the settings' "round" to r (see WriterRounds.h);
// each run goes on from the round it finds in the files.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/GameConfig.h"
#include "core/GameState.h"
#include "core/SaveFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/setup/EngineSetup.h"
#include "tests/crash/WriterRounds.h"

namespace {

// Reads the files as a start of the game does, then writes rounds; false when a write failed.
long WriteRounds(Rotmarch::GameConfig& config, long rounds, bool sayReady) {
    engine::Prefs::Open(engine::Files::dataRoot() / "settings.json");
    Rotmarch::GameState state(config);
    state.Init();
    state.InitLevelData();
    Rotmarch::SaveFile save;
    Rotmarch::RunTotals run;
    if (save.Load(state, run) != Rotmarch::SaveFile::LoadResult::Loaded) state.InitWeapons();
    int round = std::max(state.Cash(), engine::Prefs::GetInt(writerrounds::kRoundKey)) + 1;
    if (sayReady) {
        std::printf("ready %ld\n", static_cast<long>(getpid()));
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
    return failed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: save_writer DATA_ROOT [ROUNDS]\n");
        return 2;
    }
    engine::Debug::SetEcho(false);
    engine::EngineOptions options;
    options.headless = true;
    options.dataRoot = argv[1];
    // The configuration is all it reads: indexing the whole asset tree would be most of each start.
    options.assetRoot = std::string(ROTMARCH_ASSET_DIR) + "/config";
    if (!engine::StartEngine(options)) {
        std::fprintf(stderr, "save_writer: the engine did not start\n");
        return 1;
    }
    Rotmarch::GameConfig config;
    if (!config.LoadFromXML()) {
        std::fprintf(stderr, "save_writer: %s\n", config.loadError().c_str());
        return 1;
    }
    if (argc == 3) {
        const long failed = WriteRounds(config, std::atol(argv[2]), false);
        std::printf("failed %ld\n", failed);
        engine::StopEngine();
        return failed == 0 ? 0 : 1;
    }
    for (std::string line; std::getline(std::cin, line);) {
        const pid_t child = fork();
        if (child < 0) return 1;
        if (child == 0) _exit(WriteRounds(config, -1, true) == 0 ? 0 : 1);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        std::printf("gone\n");
        std::fflush(stdout);
    }
    engine::StopEngine();
    return 0;
}
