#pragma once
// Real OpenGL frames of the game for render tests: an engine with a window on the offscreen
// driver, frame captures, and pixel comparisons between two captures of the same view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/GameApp.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace testsupport {

inline constexpr const char* kNoGlContext =
    "No OpenGL 3.3 context could be made (SDL_VIDEODRIVER=offscreen); skipping GL drawing";

// The captured log lines at or above `level`, one a line.
inline std::string CapturedLines(engine::LogLevel level = engine::LogLevel::Error) {
    std::string out;
    for (const auto& e : engine::Debug::Captured())
        if (e.level >= level) out += e.text + "\n";
    return out;
}

// An engine with a real window on a temporary data root, the log captured from a clean start.
// Stopped with the object; with resetGame the game's process state is fresh before and after.
// Start returns false when no GL context can be made; the test then skips:
//     testsupport::GlEngine gl(true);
//     if (!gl.Start(kW, kH)) GTEST_SKIP() << testsupport::kNoGlContext;
class GlEngine {
public:
    explicit GlEngine(bool resetGame = false) : resetGame_(resetGame) {}
    ~GlEngine() {
        if (started_) engine::StopEngine();
        if (resetGame_) Rotmarch::GameApp::ResetProcess();
    }
    GlEngine(const GlEngine&) = delete;
    GlEngine& operator=(const GlEngine&) = delete;

    bool Start(int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Debug::SetForceEnabled(true);
        engine::Debug::ClearCapture();
        if (resetGame_) Rotmarch::GameApp::ResetProcess();
        engine::EngineOptions options;
        options.headless = false;
        options.width = width;
        options.height = height;
        options.dataRoot = data_.path();
        started_ = engine::StartEngine(options);
        if (!started_) engine::StopEngine();
        return started_;
    }

private:
    TempDir data_;
    bool resetGame_ = false;
    bool started_ = false;
};

// The next drawn frame as a texture (one frame is run); with a path, the same frame is also
// written there as a PNG (an older file is removed first).
inline std::shared_ptr<engine::Texture> CaptureFrame(const std::filesystem::path& png = {}) {
    if (!png.empty()) {
        std::filesystem::remove(png);
        engine::ScreenCapture::CaptureScreenshot(png);
    }
    std::shared_ptr<engine::Texture> shot;
    engine::ScreenCapture::CaptureScreenshotAsTexture(
        [&](std::shared_ptr<engine::Texture> t) { shot = std::move(t); });
    engine::Engine::RunFrames(1, kFrame);
    return shot;
}

inline bool PixelDiffers(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f;
}

// Pixels of a screen rectangle (bottom-left origin, clipped to the frame) that differ between
// two frames of the same size.
inline int ChangedPixels(const engine::Texture& a, const engine::Texture& b, engine::Rect r) {
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
        for (int x = int(r.x); x < int(r.x + r.width); ++x) {
            if (x < 0 || y < 0 || x >= a.width() || y >= a.height()) continue;
            n += PixelDiffers(a.GetPixel(x, y), b.GetPixel(x, y));
        }
    return n;
}

// The same for the square of pixels within `radius` of a screen point (as WorldToScreenPoint
// gives it).
inline int ChangedPixelsAround(const engine::Texture& a, const engine::Texture& b, engine::vec3 at,
                               int radius) {
    const float side = float(2 * radius + 1);
    return ChangedPixels(a, b, {float(int(at.x) - radius), float(int(at.y) - radius), side, side});
}

// The screen rectangle (pixels, bottom-left origin) of a UI element under the scene's "Canvas",
// seen by its "UICamera".
inline engine::Rect ScreenRect(const engine::RectTransform* r) {
    engine::vec3 corners[4];
    r->GetWorldCorners(corners);
    engine::Camera* ui = engine::GameObject::Find("Canvas")
                             ->transform()
                             ->Find("UICamera")
                             ->gameObject()
                             ->GetComponent<engine::Camera>();
    const engine::vec3 a = ui->WorldToScreenPoint(corners[0]), c = ui->WorldToScreenPoint(corners[2]);
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
}

// A point of a UI element in window pixels: (fx, fy) across its rectangle from the bottom left.
inline engine::vec2 PointOf(engine::Component* under, const std::string& path, float fx, float fy) {
    engine::Transform* t = under->transform()->Find(path);
    auto* rect = t ? t->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    engine::Canvas* canvas = rect ? engine::RootCanvasOf(rect) : nullptr;
    if (!canvas) {
        ADD_FAILURE() << path;
        return {0, 0};
    }
    engine::vec2 c[4];
    rect->GetCornersIn(canvas->transform(), c);
    return canvas->CanvasToScreen({c[0].x + (c[2].x - c[0].x) * fx, c[0].y + (c[2].y - c[0].y) * fy});
}

inline engine::Color PixelAt(const engine::Texture& shot, engine::vec2 p) {
    return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

inline void ExpectColor(engine::Color got, engine::Color want, const std::string& what, float tolerance) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

}  // namespace testsupport
