#pragma once
// Helpers for the level tests: a battle without a level scene behind it, components whose fields
// are set before they wake, and the count of open screens of a page.
#include <functional>
#include <memory>
#include <string>

#include "battle/GameScene.h"
#include "core/GameApp.h"
#include "core/PhysicsLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "screens/BaseUI.h"
#include "screens/UIPage.h"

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

}  // namespace testsupport
