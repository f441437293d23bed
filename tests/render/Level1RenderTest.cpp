// One real OpenGL frame of story level 1 as the player sees it: the level with its zombies, and
// the in-game screen over it with its texts (hit points, magazine, objective progress, the
// level's mission, a headshot flash). The frame is saved as Level1Render.png in the working
// folder, and checked at known points against the same frame without enemies and without the
// screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "battle/Weapon.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameMode.h"
#include "enemies/Enemy.h"
#include "enemies/LevelCtrl.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/UIInGame.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PlayerSupport.h"
#include "tests/support/RenderSupport.h"

using namespace engine;
using testsupport::ChangedPixels;

namespace {

using testsupport::ScreenRect;

constexpr int kW = 1280, kH = 720;  // the canvas is 1280 wide: canvas units are pixels here
constexpr const char* kLevel = "Rotmarch_1_1";

std::string Errors() {
    return testsupport::CapturedLines();
}

TEST(Level1Render, LevelWithZombiesAndTheInGameScreen) {
    testsupport::GlEngine gl(true);
    if (!gl.Start(kW, kH)) GTEST_SKIP() << testsupport::kNoGlContext;
    ASSERT_FALSE(RenderBackend::current()->isNull());

    // Level 1 chosen the way the level select does it, after the tutorial.
    Rotmarch::GameApp& app = Rotmarch::GameApp::GetInstance();
    app.Init();
    Rotmarch::DynamicData* run = Rotmarch::DynamicData::Instance();
    ASSERT_NE(run, nullptr);
    run->isInit = true;
    run->teachFinished = true;
    run->SelectLevel = 1;
    run->SetGameMode(Rotmarch::GameMode::NORMAL);
    run->targetScene = kLevel;
    ASSERT_TRUE(SceneManager::LoadSceneNow(kLevel)) << Errors();
    Engine::RunFrames(1, testsupport::kFrame);
    Rotmarch::GameScene* scene = app.GetGameScene();
    ASSERT_NE(scene, nullptr);
    Rotmarch::UIInGame* ui = scene->GetUIInGame();
    ASSERT_NE(ui, nullptr) << "the level opened no in-game screen";
    Rotmarch::Player* player = scene->GetPlayer();
    ASSERT_NE(player, nullptr);

    // Some damage early (the camera's hurt flash fades before the picture is taken), then past the
    // objective banner (2.5 s), until zombies are in the level.
    player->OnHit(player->GetMaxHp() * 0.25f);
    Engine::RunFrames(180, testsupport::kFrame);
    // The player walks up the field (scripted input, as a finger on the joystick would) until a
    // zombie is near.
    auto input = std::make_unique<testsupport::ScriptedInput>();
    testsupport::ScriptedInput* walk = input.get();
    walk->Init(scene, player);
    player->SetInputController(std::move(input));
    walk->move = {0.f, 0.f, 1.f};
    auto nearest = [&] {
        float best = 1e9f;
        const vec3 me = player->GetTransform()->position();
        for (const auto& [name, enemy] : scene->GetEnemies())
            if (GameObject* obj = enemy ? enemy->GetObject() : nullptr)
                best = std::min(best, glm::length(obj->transform()->position() - me));
        return best;
    };
    for (int i = 0; i < 600 && nearest() > 5.f; ++i) Engine::RunFrames(1, testsupport::kFrame);
    walk->move = vec3(0.f);
    Engine::RunFrames(20, testsupport::kFrame);

    // A headshot, so the flash has something to show.
    run->DoHeadShot();
    Engine::RunFrames(10, testsupport::kFrame);

    // The radar arrow of the nearest zombie, as the battle hands it over when one is close (the
    // blips of a frame are shown in that frame).
    vec2 blip(0.f);
    float best = 1e9f;
    for (const auto& [name, enemy] : scene->GetEnemies())
        if (GameObject* obj = enemy ? enemy->GetObject() : nullptr) {
            const vec3 local = player->GetTransform()->InverseTransformPoint(obj->transform()->position());
            if (glm::length(local) < best) {
                best = glm::length(local);
                blip = {local.x, local.z};
            }
        }
    ASSERT_LT(best, 1e9f);
    scene->AddShowEnemyInRadar(blip);
    const auto png = std::filesystem::current_path() / "Level1Render.png";
    auto full = testsupport::CaptureFrame(png);
    ASSERT_TRUE(std::filesystem::exists(png));
    ASSERT_NE(full, nullptr);
    ASSERT_FALSE(scene->GetEnemies().empty()) << "no zombie came into the level";

    // The texts the screen shows in that frame.
    Rotmarch::LevelCtrl* ctrl = scene->GetLevelCtrl();
    ASSERT_NE(ctrl, nullptr);
    Rotmarch::Weapon* w = player->GetWeapon();
    EXPECT_EQ(ui->playerHp->text, std::to_string(static_cast<int>(player->GetHp())));
    EXPECT_EQ(ui->curBullet->text, std::to_string(w->BulletCount()));
    EXPECT_EQ(ui->maxBullet->text, std::to_string(w->Charger()));
    EXPECT_FALSE(ui->missionDesc->text.empty());
    EXPECT_EQ(ui->rewardMissionDesc->text, Rotmarch::LevelCtrl::ObjectiveText(ctrl->target, ctrl->targetNum));
    EXPECT_EQ(ui->headShotNum->text, "1");

    // Where the zombies stand on screen: from the feet to a metre up, for those in view.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    std::vector<Rect> zombies;
    for (const auto& [name, enemy] : scene->GetEnemies()) {
        GameObject* obj = enemy ? enemy->GetObject() : nullptr;
        if (!obj) continue;
        const vec3 feet = cam->WorldToScreenPoint(obj->transform()->position());
        const vec3 top = cam->WorldToScreenPoint(obj->transform()->position() + vec3(0, 1.0f, 0));
        if (feet.z <= 0 || feet.x < 20 || feet.x >= kW - 20 || feet.y < 0 || top.y >= kH) continue;
        const float h = std::max(top.y - feet.y, 8.f);
        zombies.push_back({feet.x - h * 0.4f, feet.y, h * 0.8f, h});
    }

    // The same frame without the screen, then also without the zombies.
    GameObject* screen = ui->gameObject();
    const Rect hp = ScreenRect(ui->playerHp->GetComponent<RectTransform>());
    const Rect ammo = ScreenRect(ui->curBullet->GetComponent<RectTransform>());
    const Rect progress = ScreenRect(ui->rewardMissionNum->GetComponent<RectTransform>());
    const Rect mission = ScreenRect(ui->missionDesc->GetComponent<RectTransform>());
    const Rect pause = ScreenRect(GameObject::Find("Canvas")
                                      ->transform()
                                      ->Find("UIInGame/PauseButton")
                                      ->gameObject()
                                      ->GetComponent<RectTransform>());
    ASSERT_FALSE(ui->enemyRadars().empty());
    const Rect arrow = ScreenRect(ui->enemyRadars()[0]);
    screen->SetActive(false);
    auto noScreen = testsupport::CaptureFrame();
    for (const auto& [name, enemy] : scene->GetEnemies())
        if (GameObject* obj = enemy ? enemy->GetObject() : nullptr) obj->SetActive(false);
    auto bare = testsupport::CaptureFrame();
    ASSERT_NE(noScreen, nullptr);
    ASSERT_NE(bare, nullptr);

    EXPECT_GT(ChangedPixels(*full, *noScreen, hp), 150) << "hit points drawn top left";
    EXPECT_GT(ChangedPixels(*full, *noScreen, ammo), 150) << "magazine count drawn bottom right";
    EXPECT_GT(ChangedPixels(*full, *noScreen, progress), 100) << "objective progress drawn at the top";
    EXPECT_GT(ChangedPixels(*full, *noScreen, mission), 100) << "the level's mission text drawn";
    EXPECT_GT(ChangedPixels(*full, *noScreen, pause), 500) << "pause button drawn top right";
    EXPECT_GT(ChangedPixels(*full, *noScreen, arrow), 30) << "the radar arrow of the nearest zombie";
    // The middle of the screen below the banner's place stays the level's own picture.
    EXPECT_LT(ChangedPixels(*full, *noScreen, {560, 200, 160, 40}), 40);
    ASSERT_FALSE(zombies.empty()) << "no zombie in view of the camera";
    int drawn = 0;
    for (const Rect& z : zombies) drawn += ChangedPixels(*noScreen, *bare, z) > 20;
    EXPECT_GT(drawn, 0) << "a zombie is drawn where it stands";
    EXPECT_EQ(Errors().find("UIInGame"), std::string::npos) << Errors();
}

}  // namespace
