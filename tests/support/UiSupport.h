#pragma once
// Small builders for UI tests: a canvas with an event system, and elements with a rectangle.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

// A root "Canvas" (overlay) and an "EventSystem" object in the active scene.
inline engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0,
                                  bool withEventSystem = true) {
    engine::GameObject* root = engine::GameObject::Create(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = sortingOrder;
    canvas->UpdateSize();
    if (withEventSystem) engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    return canvas;
}

// A child element with a rectangle: anchors at the parent's centre unless given.
inline engine::RectTransform* MakeRect(engine::Transform* parent, const std::string& name,
                                       engine::vec2 position, engine::vec2 size,
                                       engine::vec2 anchorMin = {0.5f, 0.5f},
                                       engine::vec2 anchorMax = {0.5f, 0.5f}) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

}  // namespace testsupport
