// Real frames of the menu scene: the title screen is drawn over the scene, and the fader's
// overlay, once black, covers everything, screens included.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/setup/EngineSetup.h"
#include "screens/FadeAnimationScript.h"
#include "screens/UIMgr.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

// Captures the menu scene twice, before and after a fade to black, and checks that the black
// covers what was visible. SetUp only records whether the engine started, and the test itself
// decides to skip. Capture asks for a screenshot, runs the frame that writes it and loads the file
// back. Game state is reset before the engine starts and again once it has stopped, so nothing
// carries over between tests.
class ScreenFadeRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Debug::SetEcho(std::getenv("ROTMARCH_TEST_LOG") != nullptr);
        Debug::SetForceEnabled(true);
        Rotmarch::GameApp::ResetProcess();
        data_ = std::make_unique<testsupport::TempDir>();
        EngineOptions options;
        options.headless = false;
        options.dataRoot = data_->path();
        started_ = StartEngine(options);
    }
    void TearDown() override {
        // Runs even when the start failed, and before the reset, so the engine is already down
        // when the game's state is dropped.
        StopEngine();
        Rotmarch::GameApp::ResetProcess();
    }
    std::shared_ptr<Texture> Capture(const std::string& file) {
        const auto png = std::filesystem::current_path() / file;
        // Removing the old file makes the exists check below prove that this call wrote the
        // picture; if none appears, the result is null.
        std::filesystem::remove(png);
        ScreenCapture::CaptureScreenshot(png);
        Engine::RunFrames(1, testsupport::kFrame);
        return std::filesystem::exists(png) ? Texture::LoadFile(png) : nullptr;
    }
    std::unique_ptr<testsupport::TempDir> data_;
    bool started_ = false;
};

TEST_F(ScreenFadeRenderTest, TitleIsSeenAtOnceAndTheBlackOverlayCoversIt) {
    if (!started_ || RenderBackend::current()->isNull())
        GTEST_SKIP()
            << "No OpenGL 3.3 context could be made (SDL_VIDEODRIVER=offscreen); skipping GL drawing";
    ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
    Engine::RunFrames(2, testsupport::kFrame);
    ASSERT_NE(Rotmarch::UIMgr::Instance()->GetUI(Rotmarch::UIPage::UICover), nullptr);
    auto seen = Capture("ScreenFadeRenderTest_title.png");
    ASSERT_NE(seen, nullptr);
    // Taken from the size of the captured frame, since the options set no width or height. The
    // same point is sampled again under the overlay.
    const int cx = seen->width() / 4, cy = seen->height() / 4;  // the panel, away from its label
    const Color panel = seen->GetPixel(cx, cy);
    EXPECT_NEAR(panel.b, 0.16f, 0.03f);
    EXPECT_GT(panel.b, 0.1f);

    auto* fader = Rotmarch::FadeAnimationScript::GetInstance();
    ASSERT_NE(fader, nullptr);
    bool black = false;
    fader->FadeInBlack(0.2f, [&] { black = true; });
    // Stops as soon as the callback reports black; the limit of 60 frames turns a fade that never
    // ends into a failure instead of a hang.
    for (int i = 0; i < 60 && !black; ++i) Engine::RunFrames(1, testsupport::kFrame);
    ASSERT_TRUE(black);
    auto covered = Capture("ScreenFadeRenderTest_black.png");
    ASSERT_NE(covered, nullptr);
    // The earlier panel point, the centre and two opposite corners, each two pixels in from the
    // edges, so an overlay that falls short of the frame's edges is noticed.
    for (auto [x, y] : {std::pair{cx, cy}, std::pair{covered->width() / 2, covered->height() / 2},
                        std::pair{2, 2}, std::pair{covered->width() - 3, covered->height() - 3}}) {
        const Color c = covered->GetPixel(x, y);
        EXPECT_LT(c.r + c.g + c.b, 0.02f) << "at " << x << "," << y;
    }
}

}  // namespace
