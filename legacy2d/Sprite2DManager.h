#pragma once
// Sets up the 2D sprite world when created: a child "SpriteMesh" that draws the sprites and a
// child "SpriteCamera" that shows the render layer LAYER, clearing the screen first. Sprites are
// added and removed by their owner, which also steps them; the world never owns them.
#include "engine/core/Component.h"
#include "legacy2d/Sprite2D.h"

namespace legacy2d {

class SpriteMesh;
class SpriteCamera;

class Sprite2DManager : public engine::Component {
    ENGINE_COMPONENT(Sprite2DManager)
public:
    static void Describe(engine::Describer& d);

    int LAYER = 0;              // the render layer of the world's objects
    int MAX_SPRITE_LAYER = 16;  // sprite layers drawn: 0 .. MAX_SPRITE_LAYER - 1

    void Awake() override;

    void Add(Sprite2D* sprite);
    void Remove(Sprite2D* sprite);
    void RemoveAll();
    SpriteMesh* GetSpriteMesh() const { return m_SpriteMesh; }
    SpriteCamera* GetSpriteCamera() const { return m_SpriteCamera; }
    void SetViewport(const Rect& range);
    // The range of that size centred on the position.
    void SetViewport(vec2 position, vec2 size);
    vec2 ScreenToWorld(vec2 screen) const;

private:
    SpriteMesh* m_SpriteMesh = nullptr;
    SpriteCamera* m_SpriteCamera = nullptr;
};

}  // namespace legacy2d
