#pragma once
// A started headless engine that can be restarted on the same data root, as a player closing and
// reopening the game.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "engine/core/Files.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/EngineTest.h"

namespace servicestest {

// While it lives, no file of the process can grow past the limit: a write fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

class ServicesTest : public testsupport::EngineTest {
protected:
    engine::EngineOptions Options() const {
        engine::EngineOptions o;
        o.headless = true;
        o.dataRoot = dataRoot();
        return o;
    }
    // Orderly exit and start again.
    void Restart() {
        engine::StopEngine();
        ASSERT_TRUE(engine::StartEngine(Options()));
    }
    std::filesystem::path SettingsFile() const { return dataRoot() / "settings.json"; }
    static std::string ReadFile(const std::filesystem::path& p) {
        std::string text;
        engine::Files::ReadText(p, text);
        return text;
    }
    static void WriteFile(const std::filesystem::path& p, const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteText(p, text));
    }
};

}  // namespace servicestest
