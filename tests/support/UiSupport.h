#pragma once
// Small builders for UI tests: a canvas with an event system, and elements with a rectangle.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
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

// A person's click through the event system on the middle of the element at `path` under
// `root`: the pointer moves there, a frame passes, the left button goes down for one frame and
// up. False (and nothing clicked) when the element or its canvas is missing.
inline bool ClickAt(engine::Transform* root, const std::string& path, float frame = 1.f / 60.f) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    auto* rect = t ? t->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    engine::Canvas* canvas = rect ? engine::RootCanvasOf(rect) : nullptr;
    if (!canvas) return false;
    engine::vec2 c[4];
    rect->GetCornersIn(canvas->transform(), c);
    engine::Input::MoveMouse(canvas->CanvasToScreen((c[0] + c[2]) * 0.5f));
    engine::Engine::RunFrames(1, frame);
    engine::Input::PressMouseButton(0);
    engine::Engine::RunFrames(1, frame);
    engine::Input::ReleaseMouseButton(0);
    engine::Engine::RunFrames(1, frame);
    return true;
}

}  // namespace testsupport
