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
        for (const char* axis : {"Mouse X", "Mouse Y", "Vertical", "Horizontal"})
            engine::Input::ClearAxisOverride(axis);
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

    // The trial-gun offer holds game time until its button is pressed; presses it when open.
    static void TakeTheTrialGun() {
        Rotmarch::UIMgr* ui = Rotmarch::UIMgr::Instance();
        if (auto* offer =
                ui ? dynamic_cast<Rotmarch::UITryGun*>(ui->GetUI(Rotmarch::UIPage::UITryGun)) : nullptr)
            offer->OnTryPressed();
    }

    // The gun fires by itself at what the crosshair rests on: a player who never fires has the
    // shooting input off.
    void NeverFire() { player->InputController()->SetEnableShootingInput(false); }

    engine::Transform* Camera() const { return scene->GetCamera()->CameraTransform(); }

    // Turns the view toward a world point with the mouse axes (half the error each frame, at most
    // maxTurn degrees). Returns the angle left, in degrees.
    float AimAt(engine::vec3 point, float maxTurn = 13.5f) {
        engine::Transform* cam = Camera();
        const engine::vec3 d = point - cam->position();
        const engine::vec3 f = cam->forward();
        const float wantYaw = glm::degrees(std::atan2(d.x, d.z));
        const float haveYaw = glm::degrees(std::atan2(f.x, f.z));
        const float yawErr = std::remainder(wantYaw - haveYaw, 360.f);
        const float wantPitch = glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
        const float havePitch = glm::degrees(std::asin(std::clamp(f.y, -1.f, 1.f)));
        const float pitchErr = wantPitch - havePitch;
        // One unit of the mouse axis turns the view by 0.03 x the camera's swing speed degrees.
        const float perUnit = 0.45f;
        const float most = maxTurn / perUnit;
        engine::Input::SetAxisOverride("Mouse X", std::clamp(0.5f * yawErr / perUnit, -most, most));
        engine::Input::SetAxisOverride("Mouse Y", std::clamp(0.5f * pitchErr / perUnit, -most, most));
        return std::hypot(yawErr, pitchErr);
    }
    void Walk(float forward) { engine::Input::SetAxisOverride("Vertical", forward); }

    // Turns toward a point on the floor and walks there once facing it; true when within 1.5 m.
    bool WalkTo(engine::vec3 goal) {
        const engine::vec3 me = player->GetTransform()->position();
        if (glm::distance(engine::vec2(me.x, me.z), engine::vec2(goal.x, goal.z)) < 1.5f) return true;
        const float left = AimAt(goal + engine::vec3(0, 1.6f, 0));
        Walk(left < 25.f ? 1.f : 0.f);
        return false;
    }

    // The nearest enemy that is up and about: not dead and not asleep (a sleeping one wakes when
    // the player comes near).
    std::shared_ptr<Rotmarch::Enemy> NearestLiving(float within) const {
        std::shared_ptr<Rotmarch::Enemy> best;
        float bestD = within;
        const engine::vec3 at = player->GetTransform()->position();
        for (const auto& [name, e] : scene->GetEnemies()) {
            if (!e || e->GetState() == Rotmarch::Enemy::DEAD_STATE ||
                e->GetState() == Rotmarch::Enemy::WAIT_STATE || e->HP() <= 0.f)
                continue;
            const float dist = glm::distance(e->GetPosition(), at);
            if (dist < bestD) {
                bestD = dist;
                best = e;
            }
        }
        return best;
    }

    // Where to aim at an enemy: the middle of its body (a dog is low, a man tall).
    static engine::vec3 AimPoint(const Rotmarch::Enemy& e) {
        if (e.enemyObject)
            if (auto* body = e.enemyObject->GetComponent<engine::Collider>()) return body->bounds().center;
        return e.GetPosition() + engine::vec3(0, 1.2f, 0);
    }

    // A new player's hand on the mouse: a quarter turn takes him a little over half a second.
    static constexpr float kNewPlayerTurn = 2.5f;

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
