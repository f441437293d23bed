/*
 * Queues requests for the drawn frame and answers them together, and encodes textures as PNG.
 * ServeRequests reads the backend's pixels once, then gives each request a texture, a file or,
 * when there are no pixels, a warning and a null texture. File output goes through EncodeToPNG
 * into memory first, then to disk.
 */
#include "engine/render/ScreenCapture.h"

#include <stb_image_write.h>

#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/render/RenderBackend.h"

namespace engine {

namespace {
// A file request has a path and no callback; a texture request has a callback and an empty path.
struct Request {
    std::filesystem::path path;
    std::function<void(std::shared_ptr<Texture>)> done;
};
std::vector<Request>& Pending() {
    static std::vector<Request> r;
    return r;
}

// Appends because stb may deliver the image in several pieces; context is the output vector passed
// along with this function.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

void ScreenCapture::CaptureScreenshot(const std::filesystem::path& path) { Pending().push_back({path, nullptr}); }

void ScreenCapture::CaptureScreenshotAsTexture(std::function<void(std::shared_ptr<Texture>)> done) {
    Pending().push_back({{}, std::move(done)});
}

std::vector<uint8_t> ScreenCapture::EncodeToPNG(const Texture& texture) {
    std::vector<uint8_t> out;
    if (texture.width() <= 0 || texture.height() <= 0) return out;
    stbi_write_png_to_func(AppendBytes, &out, texture.width(), texture.height(), 4, texture.rgba().data(),
                           texture.width() * 4);
    return out;
}

std::vector<uint8_t> ScreenCapture::EncodeToPNGRGB(const Texture& texture) {
    std::vector<uint8_t> out;
    const int w = texture.width(), h = texture.height();
    if (w <= 0 || h <= 0) return out;
    const std::vector<uint8_t>& rgba = texture.rgba();
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    // Steps 4 bytes in and 3 out: pixel 2 copies bytes 8 to 10 into 6 to 8.
    for (size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
    }
    stbi_write_png_to_func(AppendBytes, &out, w, h, 3, rgb.data(), w * 3);
    return out;
}

bool ScreenCapture::WritePNG(const std::filesystem::path& path, const Texture& texture) {
    const std::vector<uint8_t> bytes = EncodeToPNG(texture);
    if (bytes.empty()) {
        Debug::LogError(Str("Screenshot ", path.string(), ": nothing to write"));
        return false;
    }
    // Written beside and renamed, so a reader never sees half a file.
    const std::filesystem::path tmp = Files::TempPathFor(path);
    {
        // The inner block closes the stream before the rename, which Windows can refuse for an
        // open file.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out now, so a full disk shows up in the check below.
        out.flush();
        if (!out) {
            Debug::LogError(Str("Screenshot ", path.string(), " cannot be written"));
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        Debug::LogError(Str("Screenshot ", path.string(), " cannot be written: ", ec.message()));
        // Reuses ec, so the rename's message has to be logged before this.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

bool ScreenCapture::pending() { return !Pending().empty(); }

void ScreenCapture::ServeRequests() {
    auto& pending = Pending();
    if (pending.empty()) return;
    // Taken out of the shared list first, so a callback that asks for another capture queues it
    // for the next call instead of changing the list being looped over.
    std::vector<Request> requests = std::move(pending);
    pending.clear();
    RenderBackend* backend = RenderBackend::current();
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    if (backend) pixels = backend->ReadPixels(w, h);
    std::shared_ptr<Texture> frame;
    if (!pixels.empty()) frame = Texture::FromRGBA(w, h, pixels.data());
    for (auto& r : requests) {
        if (!frame) {
            Debug::LogWarning(r.path.empty() ? std::string("Screen capture: no frame is drawn without a window")
                                             : Str("Screenshot ", r.path.string(), ": no frame is drawn without a window"));
            if (r.done) r.done(nullptr);
            continue;
        }
        // Each callback gets a texture of its own, built from the same pixels.
        if (r.done) r.done(Texture::FromRGBA(w, h, frame->rgba().data()));
        if (!r.path.empty()) WritePNG(r.path, *frame);
    }
}

// Drops waiting requests without calling their callbacks.
void ScreenCapture::Reset() { Pending().clear(); }

}  // namespace engine
