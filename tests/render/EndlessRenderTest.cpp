// Real OpenGL frames of the endless arena: the count that starts a wave over the level, the running
// wave with the overlay's time, score, enemies and buff panels and the lucky-box notice, then the
// wave result, won and lost. The frames are saved as EndlessCountRender.png,
// EndlessOverlayRender.png, EndlessAccountWinRender.png and EndlessAccountLoseRender.png in the
// working folder, and checked against the same frames without the screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/BuffType.h"
#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameMode.h"
#include "enemies/EndlessModeCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/setup/EngineSetup.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/UIEndlessAccount.h"
#include "screens/UIEndlessMode.h"
#include "screens/UIMgr.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RenderSupport.h"

using namespace engine;
using testsupport::ChangedPixels;
using testsupport::ScreenRect;

namespace {

// The test's fixed rectangle in the middle of the frame is given in pixels of this size: x from
// 560 to 720 is centred on 640, half of 1280. Another size needs another rectangle.
constexpr int kW = 1280, kH = 720;

// The RectTransform goes straight on to ScreenRect, so the object has to carry one.
Rect RectOf(GameObject* o) {
    return ScreenRect(o->GetComponent<RectTransform>());
}

// Lets a label or image be measured directly, through the object that owns it.
Rect RectOf(Component* c) {
    return RectOf(c->gameObject());
}

// One run goes through all the stages in order, and each needs the state the one before left: the
// count has to be caught before the wave starts, and the result opens over the running wave.
TEST(EndlessRender, TheCountTheRunningWaveAndTheWaveResult) {
    testsupport::GlEngine gl(true);
    if (!gl.Start(kW, kH)) GTEST_SKIP() << testsupport::kNoGlContext;
    // The checks below count drawn pixels, so they mean nothing on a null backend.
    ASSERT_FALSE(RenderBackend::current()->isNull());

    Rotmarch::GameApp& app = Rotmarch::GameApp::GetInstance();
    ASSERT_TRUE(app.InitConfigDataAndGameRecorder());
    Rotmarch::DynamicData* run = Rotmarch::DynamicData::Instance();
    // The run's state, level and mode are set before the scene loads, so that they are in place
    // when it starts.
    run->isInit = true;
    run->teachFinished = true;
    run->SelectLevel = 2000;
    run->SetGameMode(Rotmarch::GameMode::ENDLESS);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Rotmarch_1_2000")) << testsupport::CapturedLines();
    Engine::RunFrames(1, testsupport::kFrame);
    Rotmarch::GameScene* scene = app.GetGameScene();
    ASSERT_NE(scene, nullptr);
    Rotmarch::UIEndlessMode* overlay = scene->GetUIEndless();
    ASSERT_NE(overlay, nullptr);
    Rotmarch::EndlessModeCtrl* ctrl = scene->GetEndlessCtrl();
    ASSERT_NE(ctrl, nullptr);

    // The count's first number, once it has shrunk into place.
    for (int i = 0; i < 600 && overlay->countNum != 3; ++i) Engine::RunFrames(1, testsupport::kFrame);
    // The wait also ends after 600 frames, so this tells a count that never came from one that
    // stands at 3.
    ASSERT_EQ(overlay->countNum, 3);
    Engine::RunFrames(50, testsupport::kFrame);
    const auto countPng = std::filesystem::current_path() / "EndlessCountRender.png";
    auto counting = testsupport::CaptureFrame(countPng);
    ASSERT_NE(counting, nullptr);
    ASSERT_TRUE(std::filesystem::exists(countPng));
    // Measured while the overlay is still active, before it is hidden for the comparison frame.
    const Rect count = RectOf(overlay->countLabel.get());
    // The test runs no frames between the two captures, so the level behind should not move on and
    // add changed pixels of its own.
    overlay->gameObject()->SetActive(false);
    auto noCount = testsupport::CaptureFrame();
    overlay->gameObject()->SetActive(true);
    EXPECT_GT(ChangedPixels(*counting, *noCount, count), 800) << "the count's number in the middle";
    EXPECT_EQ(overlay->countLabel->text, "3");

    // The running wave, with a buff and a lucky box announced; the player walks nowhere.
    for (int i = 0; i < 600 && !ctrl->startSpawn; ++i) Engine::RunFrames(1, testsupport::kFrame);
    ASSERT_TRUE(ctrl->startSpawn);
    scene->GetPlayer()->SetBuff(Rotmarch::BuffType::SCORE);
    // The label is later compared with exactly 120, so the score has to start at zero and nothing
    // else may score during the wait.
    scene->AddScore(120);
    overlay->DoTipLuckyBox();
    Engine::RunFrames(100, testsupport::kFrame);  // START has faded, the notice is still up
    const auto overlayPng = std::filesystem::current_path() / "EndlessOverlayRender.png";
    auto running = testsupport::CaptureFrame(overlayPng);
    ASSERT_NE(running, nullptr);
    const Rect time = RectOf(overlay->timeLabel.get()), score = RectOf(overlay->scoreLabel.get()),
               enemies = RectOf(overlay->enemyNum.get()), buff = RectOf(overlay->buffRoot.get()),
               lucky = RectOf(overlay->tipBox[0]->gameObject());
    EXPECT_EQ(overlay->scoreLabel->text, "120");
    // The cast drops the fraction: a countTime of 42.7 has to read 42, not 43.
    EXPECT_EQ(overlay->timeLabel->text, std::to_string(static_cast<int>(ctrl->countTime)));
    overlay->gameObject()->SetActive(false);
    auto bare = testsupport::CaptureFrame();
    overlay->gameObject()->SetActive(true);
    ASSERT_NE(bare, nullptr);
    EXPECT_GT(ChangedPixels(*running, *bare, time), 150) << "the wave's time, top right";
    EXPECT_GT(ChangedPixels(*running, *bare, score), 150) << "the wave score, top left";
    EXPECT_GT(ChangedPixels(*running, *bare, enemies), 150) << "the enemies left";
    EXPECT_GT(ChangedPixels(*running, *bare, buff), 1500) << "the buff panel";
    EXPECT_GT(ChangedPixels(*running, *bare, lucky), 1500) << "the lucky-box notice";
    // The opposite check, with an upper limit: of the 160 x 60 = 9600 pixels here fewer than 40
    // may differ, so a START still fading or a panel reaching into the middle fails it.
    EXPECT_LT(ChangedPixels(*running, *bare, {560, 300, 160, 60}), 40) << "the middle stays the level's";

    // The wave result, won, once it has come in; then a lost one.
    ctrl->ShowPage(true);
    Engine::RunFrames(40, testsupport::kFrame);
    auto* account = dynamic_cast<Rotmarch::UIEndlessAccount*>(
        Rotmarch::UIMgr::Instance()->GetUI(Rotmarch::UIPage::UIEndlessAccount));
    // The cast gives null both for a page that is not there and for one of another type.
    ASSERT_NE(account, nullptr);
    const auto winPng = std::filesystem::current_path() / "EndlessAccountWinRender.png";
    auto won = testsupport::CaptureFrame(winPng);
    ASSERT_NE(won, nullptr);
    // The title's place is measured once, on the won page, and used again for the lost one.
    const Rect title = RectOf(account->title->gameObject()), next = RectOf(account->btnNext.get()),
               total = RectOf(account->totalCash.get());
    // Only the result page is hidden, so the frame under it keeps whatever else is on screen.
    account->gameObject()->SetActive(false);
    auto under = testsupport::CaptureFrame();
    account->gameObject()->SetActive(true);
    EXPECT_GT(ChangedPixels(*won, *under, title), 10000) << "the won title";
    EXPECT_GT(ChangedPixels(*won, *under, next), 8000) << "Next";
    EXPECT_GT(ChangedPixels(*won, *under, total), 500) << "the total paid";

    // The page is hidden first and then shown again with its own arguments, this time through
    // UIMgr and not through ctrl.
    Rotmarch::UIMgr::Instance()->HideUI(Rotmarch::UIPage::UIEndlessAccount);
    Rotmarch::UIMgr::Instance()->ShowUI(Rotmarch::UIPage::UIEndlessAccount, {0, 40, 0});
    // The same 40 frames as for the won page, so both pictures are taken equally far into its
    // entrance.
    Engine::RunFrames(40, testsupport::kFrame);
    const auto losePng = std::filesystem::current_path() / "EndlessAccountLoseRender.png";
    auto lost = testsupport::CaptureFrame(losePng);
    ASSERT_NE(lost, nullptr);
    // Here two pages are compared with each other, not a page with the frame under it: a title
    // that stayed the same would leave almost no changed pixels.
    EXPECT_GT(ChangedPixels(*won, *lost, title), 5000) << "the lost title is another picture";
    // Covers the whole run: a single captured line from any stage fails the test.
    EXPECT_EQ(testsupport::CapturedLines(), "");
}

}  // namespace
