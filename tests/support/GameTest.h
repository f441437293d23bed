#pragma once
// A started headless engine on the game's own assets, with the application object and the
// managers' class-wide state fresh, as at the start of a new process.
#include "core/GameApp.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/EngineTest.h"

namespace testsupport {

class GameTest : public EngineTest {
protected:
    void SetUp() override {
        Rotmarch::GameApp::ResetProcess();
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Rotmarch::GameApp::ResetProcess();
    }
    // A new process on the same data root: the engine restarts and the game forgets everything
    // it held in memory.
    void RestartProcess() {
        engine::StopEngine();
        Rotmarch::GameApp::ResetProcess();
        engine::Debug::ClearCapture();
        engine::EngineOptions options;
        options.headless = true;
        options.dataRoot = dataRoot();
        Configure(options);
        ASSERT_TRUE(engine::StartEngine(options));
    }
};

}  // namespace testsupport
