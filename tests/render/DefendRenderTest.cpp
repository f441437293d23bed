// One real OpenGL frame of a defend level: the person standing ahead of the player, zombies on
// their way to it, and the person's health bar on the in-game screen filled to its hit points.
// The frame is saved as DefendRender.png in the working folder and checked against the same frame
// without the person and without the bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/GameScene.h"
#include "battle/InputController.h"
#include "battle/Player.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameMode.h"
#include "enemies/DefendModeNpc.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIInGame.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RenderSupport.h"

using namespace engine;
using testsupport::ChangedPixels;
using testsupport::ScreenRect;

namespace {

constexpr int kW = 1280, kH = 720;

bool Greenish(Color c) {
    return c.g > 0.6f && c.r < 0.45f && c.b < 0.5f;
}

TEST(DefendRender, ThePersonZombiesAndThePersonsBar) {
    testsupport::GlEngine gl(true);
    if (!gl.Start(kW, kH)) GTEST_SKIP() << testsupport::kNoGlContext;
    ASSERT_FALSE(RenderBackend::current()->isNull());

    Rotmarch::GameApp& app = Rotmarch::GameApp::GetInstance();
    app.Init();
    Rotmarch::DynamicData* run = Rotmarch::DynamicData::Instance();
    ASSERT_NE(run, nullptr);
    run->isInit = true;
    run->teachFinished = true;
    run->SetGameMode(Rotmarch::GameMode::DEFEND);
    run->SelectLevel = 3000;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Rotmarch_1_3000")) << testsupport::CapturedLines();
    Engine::RunFrames(1, testsupport::kFrame);
    Rotmarch::GameScene* scene = app.GetGameScene();
    ASSERT_NE(scene, nullptr);
    Rotmarch::UIInGame* ui = scene->GetUIInGame();
    ASSERT_NE(ui, nullptr);
    Rotmarch::Player* player = scene->GetPlayer();
    ASSERT_NE(player, nullptr);
    GameObject* personObj = GameObject::Find("DefendModeTarget");
    ASSERT_NE(personObj, nullptr);
    auto* person = personObj->GetComponent<Rotmarch::DefendModeNpc>();
    ASSERT_NE(person, nullptr);

    // Past the objective banner, with zombies coming; the player holds fire so that they live.
    player->InputController()->SetEnableShootingInput(false);
    Engine::RunFrames(60 * 4, testsupport::kFrame);
    ASSERT_TRUE(person->isSetUp());
    person->OnHit(person->maxHp * 0.4f);
    Engine::RunFrames(60, testsupport::kFrame);
    ASSERT_FALSE(scene->GetEnemies().empty()) << "no zombie came";
    ASSERT_GT(person->hp, 0.f);
    const float fill = person->hp / person->maxHp;
    ASSERT_LT(fill, 0.9f);
    EXPECT_FLOAT_EQ(ui->imageHp->fillAmount, fill);

    const auto png = std::filesystem::current_path() / "DefendRender.png";
    auto full = testsupport::CaptureFrame(png);
    ASSERT_NE(full, nullptr);
    ASSERT_TRUE(std::filesystem::exists(png));

    // Where the person stands on screen: from its feet to its head.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const vec3 feet = cam->WorldToScreenPoint(personObj->transform()->position());
    const vec3 head = cam->WorldToScreenPoint(personObj->transform()->position() + vec3(0, 1.7f, 0));
    ASSERT_GT(feet.z, 0.f) << "the person is ahead of the camera";
    const float h = std::max(head.y - feet.y, 8.f);
    const Rect body{feet.x - h * 0.3f, feet.y, h * 0.6f, h};
    const Rect bar = ScreenRect(ui->npcHp->GetComponent<RectTransform>());

    ui->npcHp->SetActive(false);
    auto noBar = testsupport::CaptureFrame();
    personObj->SetActive(false);
    auto noPerson = testsupport::CaptureFrame();
    ASSERT_NE(noBar, nullptr);
    ASSERT_NE(noPerson, nullptr);

    EXPECT_GT(ChangedPixels(*noBar, *noPerson, body), static_cast<int>(body.width * body.height * 0.15f))
        << "the person is drawn where it stands";
    EXPECT_GT(ChangedPixels(*full, *noBar, bar), static_cast<int>(bar.width * bar.height * 0.5f))
        << "the person's bar is drawn at the top";
    // The bar's green reaches as far as the hit points and no further.
    const int y = static_cast<int>(bar.y + bar.height * 0.5f);
    int green = 0, greenBeyond = 0;
    for (int x = static_cast<int>(bar.x); x < static_cast<int>(bar.x + bar.width); ++x) {
        const bool g = Greenish(full->GetPixel(x, y));
        const float along = (x - bar.x) / bar.width;
        if (along < fill - 0.05f) green += g;
        if (along > fill + 0.05f) greenBeyond += g;
    }
    EXPECT_GT(green, static_cast<int>(bar.width * (fill - 0.1f))) << "filled up to its hit points";
    EXPECT_EQ(greenBeyond, 0) << "empty beyond them";
    int zombiesOnScreen = 0;
    for (const auto& [name, e] : scene->GetEnemies()) {
        GameObject* obj = e ? e->GetObject() : nullptr;
        if (!obj) continue;
        const vec3 p = cam->WorldToScreenPoint(obj->transform()->position());
        zombiesOnScreen += p.z > 0 && p.x >= 0 && p.x < kW && p.y >= 0 && p.y < kH;
    }
    EXPECT_GT(zombiesOnScreen, 0) << "zombies in view";
    EXPECT_EQ(testsupport::CapturedLines().find("DefendModeNpc"), std::string::npos);
}

}  // namespace
