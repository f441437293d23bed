#pragma once
// The harness every engine and game test uses: a headless engine (null renderer, null audio,
// injected input), a fixed frame time, a temporary data root and the log captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace testsupport {

inline constexpr float kFrame = 1.f / 60.f;

// A fresh temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Options before the engine starts (a test can override SetUp to change them first).
    virtual void Configure(engine::EngineOptions& options) { (void)options; }

    void RunFrames(int n, float dt = kFrame);
    // Runs whole frames until at least the given game-independent (unscaled) time has passed.
    void RunSeconds(float seconds, float dt = kFrame);
    bool LogContains(const std::string& text) const { return engine::Debug::CapturedContains(text); }
    int ErrorCount() const { return engine::Debug::CapturedCount(engine::LogLevel::Error); }

    std::filesystem::path dataRoot() const { return data_->path(); }

private:
    std::unique_ptr<TempDir> data_;
};

}  // namespace testsupport
