#pragma once
// Shows one render layer through an orthographic camera in which one world unit is one screen
// pixel once the viewport is the screen's range.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace legacy2d {

class SpriteCamera : public engine::Component {
    ENGINE_COMPONENT(SpriteCamera)
public:
    static void Describe(engine::Describer& d);

    void Initialize(int layer);
    void SetClear(bool clear);
    void SetDepth(float depth);
    void SetViewport(const engine::Rect& range);
    engine::vec2 ScreenToWorld(engine::vec2 point) const;

    int layer() const { return m_Layer; }
    const engine::Rect& range() const { return m_Range; }
    engine::Camera* camera() const { return m_Camera; }

private:
    int m_Layer = 0;
    engine::Rect m_Range{-1, -1, 1, 1};
    engine::Camera* m_Camera = nullptr;
};

}  // namespace legacy2d
