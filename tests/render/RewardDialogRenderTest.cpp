// A real OpenGL frame of the advert manager's reward dialog over the revive offer in story level
// 1 (RewardDialogOverRevive.png in the working folder): the dialog's text and buttons are drawn,
// and the offer's buttons below it are covered, since the dialog's canvas draws above the
// screens of every scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameMode.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/AdEmpty.h"
#include "screens/UIMgr.h"
#include "screens/UIRevive.h"
#include "tests/support/RenderSupport.h"

using namespace engine;

namespace {

// The window rectangle of an element of any root canvas (overlay canvases included).
Rect WindowRect(Transform* under, const char* path) {
    Transform* t = under ? under->Find(path) : nullptr;
    auto* r = t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = r ? RootCanvasOf(r) : nullptr;
    if (!canvas) return {};
    vec2 c[4];
    r->GetCornersIn(canvas->transform(), c);
    const vec2 a = canvas->CanvasToScreen(c[0]), b = canvas->CanvasToScreen(c[2]);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

TEST(RewardDialogRender, TheDialogIsDrawnOverTheReviveOfferWithItsTexts) {
    constexpr int kW = 1280, kH = 720;
    testsupport::GlEngine gl(true);
    if (!gl.Start(kW, kH)) GTEST_SKIP() << testsupport::kNoGlContext;
    ASSERT_FALSE(RenderBackend::current()->isNull());
    Rotmarch::GameApp& app = Rotmarch::GameApp::GetInstance();
    app.Init();
    Rotmarch::DynamicData* run = Rotmarch::DynamicData::Instance();
    ASSERT_NE(run, nullptr);
    run->isInit = true;
    run->teachFinished = true;
    run->SelectLevel = 1;
    run->SetGameMode(Rotmarch::GameMode::NORMAL);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Rotmarch_1_1"));
    Engine::RunFrames(120, testsupport::kFrame);
    Rotmarch::GameScene* scene = app.GetGameScene();
    ASSERT_NE(scene, nullptr) << testsupport::CapturedLines();
    scene->GetPlayer()->OnHit(1e9f);
    Engine::RunFrames(20, testsupport::kFrame);
    auto* offer =
        dynamic_cast<Rotmarch::UIRevive*>(Rotmarch::UIMgr::Instance()->GetUI(Rotmarch::UIPage::UIRevive));
    ASSERT_NE(offer, nullptr);

    auto without = testsupport::CaptureFrame();
    offer->OnADRevivePressed();
    Rotmarch::AdEmpty* ads = Rotmarch::AdEmpty::Instance();
    ASSERT_NE(ads, nullptr);
    Engine::RunFrames(2, testsupport::kFrame);
    const auto png = std::filesystem::current_path() / "RewardDialogOverRevive.png";
    auto with = testsupport::CaptureFrame(png);
    ASSERT_TRUE(without && with);
    EXPECT_TRUE(std::filesystem::exists(png));

    Transform* dialog = ads->transform();
    for (const char* path :
         {"CustomCanvas/Panel/RewardDialog/Text_Dialog", "CustomCanvas/Panel/RewardDialog/Button_Yes/Label",
          "CustomCanvas/Panel/RewardDialog/Button_No/Label"}) {
        const Rect r = WindowRect(dialog, path);
        ASSERT_GT(r.width, 0.f) << path;
        EXPECT_GT(testsupport::ChangedPixels(*without, *with, r), 200) << path;
    }
    // The offer's own buttons are covered by the backdrop and the box.
    const Rect video = testsupport::ScreenRect(
        offer->transform()->Find("Panel/VideoButton")->gameObject()->GetComponent<RectTransform>());
    const int changed = testsupport::ChangedPixels(*without, *with, video);
    EXPECT_GT(changed, static_cast<int>(0.9f * video.width * video.height)) << "the backdrop dims the screen";
    EXPECT_EQ(testsupport::CapturedLines().find("AdEmpty"), std::string::npos)
        << testsupport::CapturedLines();
}

}  // namespace
