// Story level 1 for the benchmarks: the headless game as the menu leaves it for the level (a
// returning player, so no tutorial holds him back), and the level entered from there.
#pragma once

#include "battle/GameScene.h"
#include "bench/game/KeptEngine.h"
#include "battle/Player.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameMode.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/EngineTest.h"

namespace benchlevel1 {

constexpr float kFrame = 1.f / 60.f;

struct MenuForLevel1 {
    testsupport::TempDir dir;
    explicit MenuForLevel1(bool headless = true) {
        benchsupport::StopKeptEngine();
        engine::Debug::SetEcho(false);
        Rotmarch::GameApp::ResetProcess();
        engine::EngineOptions o;
        o.headless = headless;
        o.dataRoot = dir.path();
        if (!engine::StartEngine(o)) return;
        engine::SceneManager::LoadSceneNow("Main");
        engine::Engine::RunFrames(2, kFrame);
        if (auto* data = Rotmarch::DynamicData::Instance()) {
            data->teachFinished = true;
            data->SelectLevel = 1;
            data->SetGameMode(Rotmarch::GameMode::NORMAL);
        }
    }
    ~MenuForLevel1() {
        engine::StopEngine();
        Rotmarch::GameApp::ResetProcess();
    }
};

// The level with the player walked up the field until its zombies are out and after him; he
// cannot be hurt, so the chase goes on for as long as a benchmark runs.
struct Level1 : MenuForLevel1 {
    Rotmarch::GameScene* scene = nullptr;
    Rotmarch::Player* player = nullptr;

    explicit Level1(bool headless = true) : MenuForLevel1(headless) {
        if (!Rotmarch::DynamicData::Instance()) return;
        engine::SceneManager::LoadSceneNow("Rotmarch_1_1");
        engine::Engine::RunFrame(kFrame);
        scene = Rotmarch::GameApp::GetInstance().GetGameScene();
        player = scene ? scene->GetPlayer() : nullptr;
        if (!player) return;
        engine::Input::SetAxisOverride("Vertical", 1.f);
        for (int i = 0; i < 60 * 30 && scene->GetEnemies().size() < 6; ++i) Step();
        engine::Input::ClearAxisOverride("Vertical");
    }
    bool ready() const { return player != nullptr; }
    void Step() {
        player->isInvincibleTime = engine::Time::time();
        engine::Engine::RunFrame(kFrame);
    }
};

}  // namespace benchlevel1
