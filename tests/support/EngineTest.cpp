/*
 * Gives each test its own headless engine and two temporary folders, one as data root and one for
 * assets the test writes. SetUp prepares the folders and the log capture before the engine starts,
 * so start-up errors are captured too. TearDown stops the engine before the folders go. RunSeconds
 * turns a time into a frame count and steps through RunFrames.
 */
#include "tests/support/EngineTest.h"

#include <fstream>
#include <random>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"

#include "engine/setup/EngineSetup.h"

namespace testsupport {

TempDir::TempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto p = std::filesystem::temp_directory_path() / ("rotmarch-test-" + std::to_string(rd()));
        // Returns false when the folder already exists, so a name in use leads to another draw and
        // is never shared.
        if (std::filesystem::create_directory(p)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("could not make a temporary folder");
}

TempDir::~TempDir() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void EngineTest::SetUp() {
    data_ = std::make_unique<TempDir>();
    assets_ = std::make_unique<TempDir>();
    engine::Debug::SetEcho(std::getenv("ROTMARCH_TEST_LOG") != nullptr);
    engine::Debug::SetForceEnabled(true);
    engine::Debug::ClearCapture();
    engine::EngineOptions options;
    options.headless = true;
    options.dataRoot = data_->path();
    Configure(options);
    ASSERT_TRUE(engine::StartEngine(options));
    // The engine seeds its generator from the system at start; a test replays one fixed game
    // (ROTMARCH_TEST_SEED picks another, to look for a case that depends on luck).
    const char* seed = std::getenv("ROTMARCH_TEST_SEED");
    engine::Random::Seed(seed ? std::strtoull(seed, nullptr, 10) : 20261227u);
}

void EngineTest::TearDown() {
    engine::StopEngine();
    data_.reset();
    assets_.reset();
}

std::filesystem::path EngineTest::WriteTestAsset(const std::string& relativePath, const std::string& text) {
    const auto file = assets_->path() / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) ADD_FAILURE() << "could not write " << file;
    return file;
}

void EngineTest::UseTestAssets() {
    engine::Resources::SetRoot(assets_->path());
}

void EngineTest::RunFrames(int n, float dt) {
    engine::Engine::RunFrames(n, dt);
}

void EngineTest::RunSeconds(float seconds, float dt) {
    // Rounds a part frame up: 0.11 s at 1/60 gives 6.6 + 0.999, cut to 7, while 1 s stays at 60.
    const int n = static_cast<int>(seconds / dt + 0.999f);
    RunFrames(n, dt);
}

}  // namespace testsupport
