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

    // A temporary asset folder of this test (scenes, templates, ... written by the test). The
    // engine starts on the game's own assets/; UseTestAssets() points Resources here, after the
    // files are written (or set options.assetRoot = testAssetRoot() in Configure).
    std::filesystem::path testAssetRoot() const { return assets_->path(); }
    // Writes a file under the test asset folder, making folders as needed; returns its path.
    std::filesystem::path WriteTestAsset(const std::string& relativePath, const std::string& text);
    void UseTestAssets();

private:
    std::unique_ptr<TempDir> data_;
    std::unique_ptr<TempDir> assets_;
};

}  // namespace testsupport
