/*
 * Builds the 2D world as two child objects when the component awakes, one holding the sprite mesh
 * and one the camera, both given the same LAYER so that the camera sees the mesh. The remaining
 * methods forward to those two children. Before Awake there is nothing to forward to: an added
 * sprite is dropped and a screen point comes back unchanged.
 */
#include "legacy2d/Sprite2DManager.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "legacy2d/SpriteCamera.h"
#include "legacy2d/SpriteMesh.h"

namespace legacy2d {

ENGINE_REGISTER_COMPONENT(Sprite2DManager)

void Sprite2DManager::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("LAYER", &Sprite2DManager::LAYER);
    d.Field("MAX_SPRITE_LAYER", &Sprite2DManager::MAX_SPRITE_LAYER);
}

void Sprite2DManager::Awake() {
    transform()->SetLocalPosition(engine::vec3(0));
    transform()->SetLocalRotation(engine::quat(1, 0, 0, 0));
    transform()->SetLocalScale(engine::vec3(1));
    m_SpriteMesh = engine::GameObject::Create("SpriteMesh", transform())->AddComponent<SpriteMesh>();
    m_SpriteMesh->Initialize(LAYER, MAX_SPRITE_LAYER);
    m_SpriteCamera = engine::GameObject::Create("SpriteCamera", transform())->AddComponent<SpriteCamera>();
    m_SpriteCamera->Initialize(LAYER);
    // Must follow Initialize, which creates the camera and sets it to clear nothing.
    m_SpriteCamera->SetClear(true);
    m_SpriteCamera->SetDepth(0);
}

void Sprite2DManager::Add(Sprite2D* sprite) {
    if (m_SpriteMesh) m_SpriteMesh->Add(sprite);
}

void Sprite2DManager::Remove(Sprite2D* sprite) {
    if (m_SpriteMesh) m_SpriteMesh->Remove(sprite);
}

void Sprite2DManager::RemoveAll() {
    if (m_SpriteMesh) m_SpriteMesh->RemoveAll();
}

void Sprite2DManager::SetViewport(const Rect& range) {
    if (m_SpriteCamera) m_SpriteCamera->SetViewport(range);
}

void Sprite2DManager::SetViewport(vec2 position, vec2 size) {
    // Rect starts at its low corner, so half the size is taken off: position (100, 50) with size
    // (40, 20) gives {80, 40, 40, 20}.
    SetViewport(Rect{position.x - size.x * 0.5f, position.y - size.y * 0.5f, size.x, size.y});
}

vec2 Sprite2DManager::ScreenToWorld(vec2 screen) const {
    return m_SpriteCamera ? m_SpriteCamera->ScreenToWorld(screen) : screen;
}

}  // namespace legacy2d
