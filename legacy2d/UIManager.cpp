/*
 * Sets up the drawing children of a touch screen and runs its frame and input passes. Start builds
 * the mesh and the camera from LAYER, DEPTH and CLEAR, so those need their values first.
 * LateUpdate then empties the mesh queue, lets the visible controls draw into it through
 * DrawSprite and rebuilds. Input walks the same control list backwards, so what is drawn last is
 * asked first.
 */
#include "legacy2d/UIManager.h"

#include <algorithm>

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Window.h"
#include "legacy2d/SpriteCamera.h"
#include "legacy2d/UIMesh.h"
#include "legacy2d/UISprite.h"

namespace legacy2d {

ENGINE_REGISTER_COMPONENT(UIManager)

void UIManager::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("LAYER", &UIManager::LAYER);
    d.Field("DEPTH", &UIManager::DEPTH);
    d.Field("CLEAR", &UIManager::CLEAR);
}

void UIManager::Start() {
    transform()->SetLocalPosition(engine::vec3(0));
    transform()->SetLocalRotation(engine::quat(1, 0, 0, 0));
    transform()->SetLocalScale(engine::vec3(1));
    m_UIMesh = engine::GameObject::Create("UIMesh", transform())->AddComponent<UIMesh>();
    m_UIMesh->Initialize(LAYER);
    m_SpriteCamera = engine::GameObject::Create("SpriteCamera", transform())->AddComponent<SpriteCamera>();
    m_SpriteCamera->Initialize(LAYER);
    m_SpriteCamera->SetClear(CLEAR);
    m_SpriteCamera->SetDepth(float(DEPTH));
    m_SpriteCamera->SetViewport({0, 0, float(engine::Screen::width()), float(engine::Screen::height())});
}

void UIManager::LateUpdate() {
    DrawControls();
}

void UIManager::DrawControls() {
    if (!m_UIMesh) return;
    // Drops last frame's queue first, otherwise its sprites would be drawn again next to the new
    // ones.
    m_UIMesh->RemoveAll();
    for (UIControl* c : m_Controls) {
        // Hidden controls are still updated; only their drawing is skipped.
        c->Update();
        if (c->Visible()) c->Draw();
    }
    m_UIMesh->Rebuild();
}

void UIManager::DrawSprite(UISprite* sprite) {
    if (m_UIMesh) m_UIMesh->Add(sprite);
}

void UIManager::SendEvent(UIControl* control, int command, float wparam, float lparam) {
    if (m_UIHandler) m_UIHandler->HandleEvent(control, command, wparam, lparam);
}

void UIManager::Add(UIControl* control) {
    m_Controls.push_back(control);
    control->SetParent(this);
}

void UIManager::Remove(UIControl* control) {
    auto it = std::find(m_Controls.begin(), m_Controls.end(), control);
    if (it != m_Controls.end()) m_Controls.erase(it);
}

void UIManager::RemoveAll() {
    m_Controls.clear();
}

// Only stores the values: a mesh and camera already made by Start keep their old ones.
void UIManager::SetParameter(int layer, int depth, bool clear) {
    LAYER = layer;
    DEPTH = depth;
    CLEAR = clear;
}

bool UIManager::HandleInput(UITouchInner touch) {
    for (auto it = m_Controls.rbegin(); it != m_Controls.rend(); ++it) {
        // A disabled control lets the touch through to the one below; visibility is not checked
        // here.
        if (!(*it)->Enable()) continue;
        if ((*it)->HandleInput(touch)) return true;
    }
    return false;
}

}  // namespace legacy2d
