#include "tests/support/EngineTest.h"

#include <random>

#include "engine/setup/EngineSetup.h"

namespace testsupport {

TempDir::TempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto p = std::filesystem::temp_directory_path() / ("rotmarch-test-" + std::to_string(rd()));
        if (std::filesystem::create_directory(p)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("could not make a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void EngineTest::SetUp() {
    data_ = std::make_unique<TempDir>();
    engine::Debug::SetEcho(std::getenv("ROTMARCH_TEST_LOG") != nullptr);
    engine::Debug::SetForceEnabled(true);
    engine::Debug::ClearCapture();
    engine::EngineOptions options;
    options.headless = true;
    options.dataRoot = data_->path();
    Configure(options);
    ASSERT_TRUE(engine::StartEngine(options));
}

void EngineTest::TearDown() {
    engine::StopEngine();
    data_.reset();
}

void EngineTest::RunFrames(int n, float dt) { engine::Engine::RunFrames(n, dt); }

void EngineTest::RunSeconds(float seconds, float dt) {
    const int n = static_cast<int>(seconds / dt + 0.999f);
    RunFrames(n, dt);
}

}  // namespace testsupport
