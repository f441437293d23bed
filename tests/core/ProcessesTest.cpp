// The save and the settings with more than one process: writers sharing a data root, writers killed
// at random moments, and a second copy of the game refused.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/GameConfig.h"
#include "core/GameState.h"
#include "core/SaveFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "tests/crash/WriterRounds.h"
#include "tests/support/EngineTest.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Rotmarch::SaveFile;

// A started program with its standard output (and, when asked, its errors) on a pipe, and with
// its input on another one.
struct Child {
    pid_t pid = -1;
    int out = -1;
    int in = -1;
};

Child Spawn(const std::vector<std::string>& args, bool withErrors) {
    int outPipe[2], inPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0) return {};
    if (pipe2(inPipe, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    if (withErrors) posix_spawn_file_actions_adddup2(&actions, outPipe[1], 2);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Child c;
    if (posix_spawn(&c.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(inPipe[0]);
    c.out = outPipe[0];
    c.in = inPipe[1];
    return c;
}

// One line of the child's output, without its end.
std::string ReadLine(int fd) {
    std::string line;
    char ch = 0;
    for (ssize_t n; (n = read(fd, &ch, 1)) == 1 || (n < 0 && errno == EINTR);) {
        if (n != 1) continue;
        if (ch == '\n') break;
        line += ch;
    }
    return line;
}

std::string ReadAll(const Child& c) {
    close(c.in);
    const int fd = c.out;
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR);)
        if (n > 0) text.append(buf, static_cast<size_t>(n));
    close(fd);
    return text;
}

// Waits for the child's end; its exit code, or -signal when a signal ended it.
int Reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// The temporaries in the data root's two folders that hold the settings and the save.
std::vector<std::string> Temporaries(const fs::path& root) {
    std::vector<std::string> out;
    for (const fs::path& dir : {root, root / "Documents"}) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.path().extension() == ".tmp") out.push_back(e.path().filename().string());
    }
    return out;
}

class ProcessesTest : public testsupport::EngineTest {};

TEST_F(ProcessesTest, WritersSharingADataRootNeverFail) {
    constexpr int kWriters = 6;
    std::vector<Child> children;
    for (int i = 0; i < kWriters; ++i)
        children.push_back(Spawn({ROTMARCH_SAVE_WRITER, dataRoot().string(), "25"}, true));
    for (const Child& c : children) {
        ASSERT_GT(c.pid, 0);
        const std::string out = ReadAll(c);
        EXPECT_EQ(Reap(c.pid), 0) << out;
        EXPECT_NE(out.find("failed 0"), std::string::npos) << out;
    }
    EXPECT_EQ(Temporaries(dataRoot()), std::vector<std::string>{});
}

// Writers killed at random moments of their writes: every file on disk is always a whole one of some
// round, never older than the last one seen, and the temporary a kill leaves is gone at the next start.
TEST_F(ProcessesTest, AKilledWriterLeavesEveryFileWhole) {
    constexpr int kSlots = 8, kKills = 1000;
    struct Slot {
        testsupport::TempDir root;
        Child writer;  // starts a writing copy of itself for each line it is sent
        pid_t killed = -1;
        int saveRound = 0;  // 0: no save seen yet
        int settingsRound = 0;
    };
    std::signal(SIGPIPE, SIG_IGN);  // a writer that died makes its line fail, not the test
    std::vector<Slot> slots(kSlots);
    for (Slot& slot : slots) {
        slot.writer = Spawn({ROTMARCH_SAVE_WRITER, slot.root.path().string()}, false);
        ASSERT_GT(slot.writer.pid, 0);
    }
    Rotmarch::GameConfig config;
    ASSERT_TRUE(config.LoadFromXML()) << config.loadError();
    std::mt19937 random(20261227u);
    int midWrite = 0;
    for (int kill = 0; kill < kKills; kill += kSlots) {
        std::vector<std::thread> runs;
        for (Slot& slot : slots) {
            const int delayUs = std::uniform_int_distribution<int>(0, 3000)(random);
            runs.emplace_back([&slot, delayUs] {
                slot.killed = -1;
                if (write(slot.writer.in, "next\n", 5) != 5) return;
                const std::string ready = ReadLine(slot.writer.out);
                if (!ready.starts_with("ready ")) return;
                const pid_t pid = static_cast<pid_t>(std::stol(ready.substr(6)));
                std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
                ::kill(pid, SIGKILL);
                if (ReadLine(slot.writer.out) == "gone") slot.killed = pid;
            });
        }
        for (std::thread& t : runs) t.join();
        for (Slot& slot : slots) {
            SCOPED_TRACE("kill " + std::to_string(kill) + " in " + slot.root.path().string());
            ASSERT_GT(slot.killed, 0) << "the writer did not start or did not end";
            const fs::path root = slot.root.path();
            // At most the one write the kill cut short.
            const auto left = Temporaries(root);
            ASSERT_LE(left.size(), 1u);
            if (!left.empty()) {
                ++midWrite;
                EXPECT_NE(left[0].find("." + std::to_string(slot.killed) + "."), std::string::npos)
                    << left[0];
            }
            engine::Debug::ClearCapture();
            Rotmarch::GameState state(config);
            state.Init();
            state.InitLevelData();
            Rotmarch::RunTotals run;
            SaveFile save(root / "Documents" / std::string(SaveFile::kFileName));
            const SaveFile::LoadResult result = save.Load(state, run);
            if (result == SaveFile::LoadResult::Missing) {
                ASSERT_EQ(slot.saveRound, 0) << "a save seen before is gone";
            } else {
                ASSERT_EQ(result, SaveFile::LoadResult::Loaded);
                EXPECT_EQ(run.totalKillNum, state.Cash());
                EXPECT_EQ(run.totalHeadShotNum, writerrounds::HeadShots(state.Cash()));
                ASSERT_GE(state.Cash(), slot.saveRound);
                slot.saveRound = state.Cash();
            }
            engine::Prefs::Open(root / "settings.json");
            const int round = engine::Prefs::GetInt(writerrounds::kRoundKey);
            if (round == 0) {
                ASSERT_EQ(slot.settingsRound, 0) << "settings seen before are gone";
            } else {
                EXPECT_EQ(engine::Prefs::GetString(writerrounds::kPadKey), writerrounds::Pad(round));
                // Written after the save of its round.
                EXPECT_LE(round, slot.saveRound);
                ASSERT_GE(round, slot.settingsRound);
                slot.settingsRound = round;
            }
            EXPECT_EQ(ErrorCount(), 0);
            // Reading at start-up removed what the killed writer left (unless its id is taken again).
            if (::kill(slot.killed, 0) != 0) {
                EXPECT_EQ(Temporaries(root), std::vector<std::string>{});
            }
        }
    }
    engine::Prefs::Open(dataRoot() / "settings.json");
    for (const Slot& slot : slots) {
        EXPECT_GT(slot.saveRound, 0);
        EXPECT_EQ(ReadAll(slot.writer), "");
        EXPECT_EQ(Reap(slot.writer.pid), 0);
    }
    // The kills landed inside writes, not only between them.
    EXPECT_GT(midWrite, kKills / 10) << midWrite;
}

TEST_F(ProcessesTest, ASecondGameOnTheSameDataRootIsRefused) {
    engine::DataRootLock first;
    std::string error;
    ASSERT_EQ(first.Acquire(dataRoot(), &error), engine::DataRootLock::Result::Locked) << error;
    Child game = Spawn({ROTMARCH_APP, "--data-dir", dataRoot().string(), "--frames", "1"}, true);
    ASSERT_GT(game.pid, 0);
    const std::string out = ReadAll(game);
    EXPECT_NE(Reap(game.pid), 0) << out;
    EXPECT_NE(out.find("already running"), std::string::npos) << out;
    EXPECT_NE(out.find(dataRoot().string()), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(dataRoot() / "settings.json"));  // it stopped before reading anything
}

}  // namespace
