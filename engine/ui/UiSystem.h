#pragma once
// The UI module: canvases, layout, pointer events and drawing of the widgets through the drawing
// backend (batched textured quads, string textures for texts, scissor rectangles for masks).
// Registers the sprite and font loaders.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Graphic;

std::unique_ptr<System> CreateUiSystem(const EngineOptions& options);

class UiSystem : public System {
public:
    const char* name() const override { return "ui"; }

    // The running UI system, or null.
    static UiSystem* current();

    // Enabled canvases of the loaded scenes in draw order.
    static std::vector<Canvas*> Canvases();
    // Brings every canvas size, rectangle, grid and widget visual up to date (done before events
    // and drawing each frame; tests may call it after changing things).
    static void UpdateLayout();
    // Raycast targets under a window pixel, topmost first.
    static std::vector<Graphic*> Raycast(vec2 pixels);

    // Drawing statistics of the last frame (also with the null backend).
    int lastBatchCount() const { return lastBatches_; }
    // Strings rasterised into textures so far (unchanged texts are not redrawn).
    int textRasterCount() const { return textRasters_; }

    // Internal: canvases register while enabled.
    static void AddCanvas(Canvas* c);
    static void RemoveCanvas(Canvas* c);

protected:
    int lastBatches_ = 0;
    int textRasters_ = 0;
};

}  // namespace engine
