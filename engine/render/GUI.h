#pragma once
// The immediate GUI pass: components draw from OnGUI, once per frame, after every camera.
// Rectangles are in pixels from the top-left corner of the screen. GUI::color tints (and fades)
// what is drawn after it is set; GUI::depth orders the draws of different components: lower
// depth is drawn on top. Each component's OnGUI starts at the depth it last set (0 at first),
// colour carries on between components and is white at the start of each frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Component;

struct GUIStyle {
    std::shared_ptr<Texture> background;  // drawn stretched over the box
    Color tint = Color::White();
};

class GUI {
public:
    static void DrawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture);
    static void DrawTexture(const Rect& rect, const Texture* texture);
    // The style's background texture over the rectangle (nothing without a background).
    static void Box(const Rect& rect, const GUIStyle& style);

    static Color color();
    static void SetColor(Color c);
    static int depth();
    static void SetDepth(int d);

    // What the pass drew this frame, in drawing order once the pass has ended (tests read it).
    struct DrawCall {
        const Texture* texture = nullptr;
        Rect rect;
        Color color;
        int depth = 0;
    };
    static const std::vector<DrawCall>& drawCalls();

    // Drawing system only.
    static void BeginPass();
    static void BeforeComponent(const Component* c);
    static void EndPass();  // sorts the calls into drawing order
    static void Reset();
};

}  // namespace engine
