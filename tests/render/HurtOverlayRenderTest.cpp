// Real OpenGL frames of story level 1 with the battle's screens: the three red hurt overlays (the
// flash of a hit, the low-health overlay of the in-game screen, the overlay of a dead player)
// cover the whole frame to its last pixel rows and columns, at the window sizes a desktop uses;
// and pictures of the in-game screen, the revive offer and the level-won screen in Chinese
// (BattleScreens*.png in the working folder) with their texts drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "battle/BaseCameraScript.h"
#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameMode.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIInGame.h"
#include "screens/UIMgr.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RenderSupport.h"

using namespace engine;

namespace {

using testsupport::ScreenRect;

constexpr const char* kLevel = "Rotmarch_1_1";

std::string Errors() {
    return testsupport::CapturedLines();
}

// Level 1 after its tutorial, the objective banner gone.
Rotmarch::GameScene* EnterLevelOne() {
    Rotmarch::GameApp& app = Rotmarch::GameApp::GetInstance();
    app.Init();
    Rotmarch::DynamicData* run = Rotmarch::DynamicData::Instance();
    if (!run) return nullptr;
    run->isInit = true;
    run->teachFinished = true;
    run->SelectLevel = 1;
    run->SetGameMode(Rotmarch::GameMode::NORMAL);
    run->targetScene = kLevel;
    if (!SceneManager::LoadSceneNow(kLevel)) return nullptr;
    Engine::RunFrames(200, testsupport::kFrame);
    return app.GetGameScene();
}

// Pixels of the outermost rows and columns (three deep) that are the same in both frames.
int SameAtTheEdges(const Texture& a, const Texture& b) {
    int same = 0;
    const int w = a.width(), h = a.height();
    for (int d = 0; d < 3; ++d) {
        for (int x = 0; x < w; ++x)
            same += !testsupport::PixelDiffers(a.GetPixel(x, d), b.GetPixel(x, d)) +
                    !testsupport::PixelDiffers(a.GetPixel(x, h - 1 - d), b.GetPixel(x, h - 1 - d));
        for (int y = 0; y < h; ++y)
            same += !testsupport::PixelDiffers(a.GetPixel(d, y), b.GetPixel(d, y)) +
                    !testsupport::PixelDiffers(a.GetPixel(w - 1 - d, y), b.GetPixel(w - 1 - d, y));
    }
    return same;
}

TEST(HurtOverlayRender, EveryHurtOverlayCoversTheWholeFrame) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1366, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        testsupport::GlEngine gl(true);
        if (!gl.Start(w, h)) GTEST_SKIP() << testsupport::kNoGlContext;
        ASSERT_FALSE(RenderBackend::current()->isNull());
        Rotmarch::GameScene* scene = EnterLevelOne();
        ASSERT_NE(scene, nullptr) << Errors();
        Rotmarch::Player* player = scene->GetPlayer();
        ASSERT_NE(player, nullptr);
        auto clear = testsupport::CaptureFrame();
        ASSERT_NE(clear, nullptr);

        // The flash of a hit, at its strongest (a frame later the overlay shows it).
        scene->GetCamera()->CreateScreenBlood(1.f);
        Engine::RunFrames(2, testsupport::kFrame);
        auto flash = testsupport::CaptureFrame();
        EXPECT_EQ(SameAtTheEdges(*clear, *flash), 0) << "the hit flash leaves edge pixels uncovered";
        Engine::RunFrames(180, testsupport::kFrame);  // the flash has faded

        // Low health: the in-game screen's overlay.
        player->OnHit(player->GetMaxHp() * 0.7f);
        Engine::RunFrames(180, testsupport::kFrame);
        ASSERT_TRUE(scene->GetUIInGame()->bloodImage->activeSelf());
        auto low = testsupport::CaptureFrame();
        EXPECT_EQ(SameAtTheEdges(*clear, *low), 0) << "the low-health overlay leaves edge pixels uncovered";

        // Dead: the dark overlay of the camera over the low-health one.
        Transform* dead = scene->GetCamera()->transform()->Find("Main Camera/Screen_Blood_Dead");
        ASSERT_NE(dead, nullptr);
        scene->GetUIInGame()->gameObject()->SetActive(false);
        auto bare = testsupport::CaptureFrame();
        dead->gameObject()->SetActive(true);
        auto deadFrame = testsupport::CaptureFrame();
        EXPECT_EQ(SameAtTheEdges(*bare, *deadFrame), 0) << "the dead overlay leaves edge pixels uncovered";
        EXPECT_EQ(Errors().find("AdapterMainCamera"), std::string::npos) << Errors();
    }
}

RectTransform* Under(Rotmarch::BaseUI* screen, const char* path) {
    Transform* t = screen ? screen->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
}

TEST(BattleScreensRender, InGameReviveAndLevelWonScreensInChinese) {
    constexpr int kW = 1280, kH = 720;
    testsupport::GlEngine gl(true);
    if (!gl.Start(kW, kH)) GTEST_SKIP() << testsupport::kNoGlContext;
    ASSERT_FALSE(RenderBackend::current()->isNull());
    Rotmarch::GameScene* scene = EnterLevelOne();
    ASSERT_NE(scene, nullptr) << Errors();
    Rotmarch::UIInGame* ingame = scene->GetUIInGame();
    ASSERT_NE(ingame, nullptr);
    Rotmarch::UIMgr* mgr = Rotmarch::UIMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    const auto dir = std::filesystem::current_path();

    // Each picture, then the same frame without that screen: its texts are drawn where they sit.
    auto shoot = [&](Rotmarch::BaseUI* screen, const std::string& name, std::vector<const char*> texts) {
        ASSERT_NE(screen, nullptr) << name;
        auto with = testsupport::CaptureFrame(dir / ("BattleScreens" + name + ".png"));
        std::vector<Rect> where;
        for (const char* p : texts) {
            RectTransform* r = Under(screen, p);
            ASSERT_NE(r, nullptr) << name << ": " << p;
            where.push_back(ScreenRect(r));
        }
        screen->gameObject()->SetActive(false);
        auto without = testsupport::CaptureFrame();
        screen->gameObject()->SetActive(true);
        for (size_t i = 0; i < texts.size(); ++i)
            EXPECT_GT(testsupport::ChangedPixels(*with, *without, where[i]), 40) << name << ": " << texts[i];
    };

    shoot(ingame, "InGame", {"HpPanel/PlayerHp", "ReloadButton/Label", "ChangeGunButton/Label", "AmmoPanel"});
    Rotmarch::Player* player = scene->GetPlayer();
    player->OnHit(1e9f);
    Engine::RunFrames(20, testsupport::kFrame);
    shoot(mgr->GetUI(Rotmarch::UIPage::UIRevive), "Revive",
          {"Panel/Title", "Panel/Hint", "Panel/DiamondButton/Label", "Panel/VideoButton/Label"});

    mgr->HideUI(Rotmarch::UIPage::UIRevive);
    scene->SetPlayingState(Rotmarch::PlayingState::GameWin);
    mgr->ShowUI(Rotmarch::UIPage::UIComplete, {});
    Engine::RunFrames(20, testsupport::kFrame);
    shoot(
        mgr->GetUI(Rotmarch::UIPage::UIComplete), "Complete",
        {"Panel/Title", "Panel/LevelNumRow/Label", "Panel/DoubleButton/Label", "Panel/ContinueButton/Label"});
    EXPECT_EQ(Errors().find("UI"), std::string::npos) << Errors();
}

}  // namespace
