#pragma once
// Helpers for the level tests: a battle without a level scene behind it, components whose fields
// are set before they wake, the count of open screens of a page, and a story level played headless
// with the keyboard and mouse axes (walking, turning the view onto a point, the nearest zombie up
// and about).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "battle/BaseCameraScript.h"
#include "battle/GameScene.h"
#include "battle/InputController.h"
#include "battle/Player.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/PhysicsLayer.h"
#include "enemies/Enemy.h"
#include "enemies/LevelCtrl.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "screens/BaseUI.h"
#include "screens/UIMgr.h"
#include "screens/UIPage.h"
#include "screens/UITryGun.h"
#include "tests/support/GameTest.h"
#include "tests/support/ScriptedPlayer.h"

namespace testsupport {

// A fresh battle controller as the current scene's, not set up from a level (no player, no pools).
inline Rotmarch::GameScene* MakeBareBattle() {
    Rotmarch::GameApp::GetInstance().scene = std::make_unique<Rotmarch::GameScene>();
    return Rotmarch::GameApp::GetInstance().GetGameScene();
}

// An 80 x 80 floor on the floor layer whose top is at height topY.
inline engine::GameObject* MakeFloor(float topY) {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->SetLayer(Rotmarch::PhysicsLayer::FLOOR);
    floor->transform()->SetPosition({0, topY - 0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({80, 1, 80});
    return floor;
}

// A new object with a component of type T whose fields `setup` fills before Awake runs (a scene
// sets editor fields the same way: before the component wakes).
template <class T>
T* AddConfigured(const std::string& objectName, const std::function<void(T&)>& setup,
                 engine::Transform* parent = nullptr) {
    engine::GameObject* obj = engine::GameObject::Create(objectName, parent);
    obj->SetActive(false);
    T* c = obj->AddComponent<T>();
    if (setup) setup(*c);
    obj->SetActive(true);
    return c;
}

// Open screens of a page (each ShowUI makes a new one).
inline int CountScreens(Rotmarch::UIPage page) {
    int n = 0;
    for (Rotmarch::BaseUI* ui : engine::FindObjectsOfType<Rotmarch::BaseUI>())
        if (ui->page == page) ++n;
    return n;
}

// A story level played as a player would, with the keyboard and mouse axes.
class StoryLevelTest : public GameTest {
protected:
    static constexpr float kFloor = 10000.1f;

    void TearDown() override {
        ReleaseTheControls();
        GameTest::TearDown();
    }

    // Story level n as the level select leaves it for a player past the tutorial.
    void EnterLevel(int n) {
        Rotmarch::GameApp::GetInstance().Init();
        Rotmarch::DynamicData* data = Rotmarch::DynamicData::Instance();
        ASSERT_NE(data, nullptr);
        data->isInit = true;
        data->teachFinished = true;
        data->SelectLevel = n;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_" + std::to_string(n)));
        RunFrames(2);
        TakeTheBattle();
    }

    // The battle, its player and objective, once the level scene runs.
    void TakeTheBattle() {
        scene = Rotmarch::GameApp::GetInstance().GetGameScene();
        ASSERT_NE(scene, nullptr);
        player = scene->GetPlayer();
        ASSERT_NE(player, nullptr);
        ctrl = scene->GetLevelCtrl();
        ASSERT_NE(ctrl, nullptr);
    }

    static void TakeTheTrialGun() { testsupport::TakeTheTrialGun(); }

    // The gun fires by itself at what the crosshair rests on: a player who never fires has the
    // shooting input off.
    void NeverFire() { player->InputController()->SetEnableShootingInput(false); }

    engine::Transform* Camera() const { return scene->GetCamera()->CameraTransform(); }

    // Turns the view toward a world point with the mouse axes; returns the angle left, in degrees.
    float AimAt(engine::vec3 point, float maxTurn = 13.5f) { return AimViewAt(*scene, point, maxTurn); }
    void Walk(float forward) { WalkAxis(forward); }
    // Turns toward a point on the floor and walks there once facing it; true when within 1.5 m.
    bool WalkTo(engine::vec3 goal) { return WalkViewTo(*scene, goal); }
    // The nearest enemy that is up and about: not dead and not asleep.
    std::shared_ptr<Rotmarch::Enemy> NearestLiving(float within) const {
        return NearestLivingEnemy(*scene, player->GetTransform()->position(), within);
    }
    static engine::vec3 AimPoint(const Rotmarch::Enemy& e) { return AimPointOf(e); }
    static constexpr float kNewPlayerTurn = testsupport::kNewPlayerTurn;

    static std::string Errors() {
        std::string out;
        for (const auto& e : engine::Debug::Captured())
            if (e.level >= engine::LogLevel::Error) out += e.text + "\n";
        return out;
    }

    Rotmarch::GameScene* scene = nullptr;
    Rotmarch::Player* player = nullptr;
    Rotmarch::LevelCtrl* ctrl = nullptr;
};

}  // namespace testsupport
