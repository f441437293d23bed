#pragma once
// Base of what a canvas draws (Image, Text): a colour with alpha and whether it takes pointer
// events. The canvas draws graphics in hierarchy order; the last one drawn under the pointer is
// the topmost raycast target.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;
namespace detail {
struct UiMesh;
}

class Graphic : public Component {
public:
    static void Describe(Describer& d);

    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;

    // A colour the selectable transitions multiply in (not saved; Unity's cross-fade colour).
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    // The canvas calls this while drawing: triangles in the element's own space (the UI system
    // moves them to canvas space), coloured with the given multiplier (group alpha, tint).
    virtual void Populate(detail::UiMesh& mesh, const mat4& toCanvas, Color multiply,
                          float pixelScale) const = 0;
    // Whether a point in the element's own space hits it (the rectangle by default).
    virtual bool HitTest(vec2 local) const;

private:
    Color tint_ = Color::White();
};

}  // namespace engine
