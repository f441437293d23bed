#pragma once
// Reading the drawn frame back. Requests are served at the end of the frame's drawing (after
// the OnGUI pass, before the buffers are swapped): a request made before then gets this frame,
// a request made later the next one. PNG rows are written top row first.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class ScreenCapture {
public:
    // Writes the frame to a PNG file (one log line when it cannot: no frame without a window, or
    // the file cannot be written).
    static void CaptureScreenshot(const std::filesystem::path& path);
    // Hands the frame over as a texture (null on the headless backend).
    static void CaptureScreenshotAsTexture(std::function<void(std::shared_ptr<Texture>)> done);

    static std::vector<uint8_t> EncodeToPNG(const Texture& texture);
    // 24 bits a pixel: the alpha channel is dropped.
    static std::vector<uint8_t> EncodeToPNGRGB(const Texture& texture);
    static bool WritePNG(const std::filesystem::path& path, const Texture& texture);

    // Drawing system only: serves the pending requests with the current frame.
    static void ServeRequests();
    static bool pending();
    static void Reset();
};

}  // namespace engine
