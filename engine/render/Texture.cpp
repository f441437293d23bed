/*
 * Keeps an image as RGBA8 bytes in main memory and leaves the GPU copy to the drawing backend. The
 * factories go through the constructor, whose Resize sets the size and zeroes the bytes, and then
 * fill them in. Bytes lie top row first while pixel coordinates count from the bottom, so the
 * accessors flip y. Resize and Apply raise a version number that the backend compares with the one
 * it uploaded; the setters leave it alone.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include <stb_image.h>

#include "engine/core/Debug.h"
#include "engine/render/detail/GpuTrash.h"

namespace engine {

namespace {
// Rounds to the nearest step, so 0.5 becomes 128 (127.5 rounds away from zero).
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

Texture::Texture(int width, int height) { Resize(width, height); }

Texture::~Texture() {
    // Deleting a GL name needs its context, so the id is queued for the backend. An id from an
    // ended context is dropped, since that number may now name another texture.
    if (gpuId && gpuContext == detail::CurrentGpuContext()) detail::Trash().textures.push_back(gpuId);
}

std::shared_ptr<Texture> Texture::FromRGBA(int width, int height, const uint8_t* rgba) {
    auto t = std::make_shared<Texture>(width, height);
    // Reads width * height * 4 bytes; a null pointer leaves the image transparent black.
    if (rgba) std::copy(rgba, rgba + t->rgba_.size(), t->rgba_.begin());
    return t;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file) {
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data) {
        Debug::LogError(Str("Texture ", file.string(), " cannot be read: ", stbi_failure_reason()));
        return nullptr;
    }
    auto t = FromRGBA(w, h, data);
    stbi_image_free(data);
    t->name = file.stem().string();
    return t;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1);
        t->SetPixels(Color::White());
        t->name = "White";
        return t;
    }();
    return white;
}

void Texture::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    rgba_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    ++version_;
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Stored top row first; the caller counts rows from the bottom.
    const size_t i = (static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    rgba_[i] = ToByte(c.r);
    rgba_[i + 1] = ToByte(c.g);
    rgba_[i + 2] = ToByte(c.b);
    rgba_[i + 3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
    // Reads outside the image return the nearest edge pixel. The inner max keeps the upper bound
    // from falling below 0 when the texture is empty.
    x = std::clamp(x, 0, std::max(width_ - 1, 0));
    y = std::clamp(y, 0, std::max(height_ - 1, 0));
    if (rgba_.empty()) return Color::Clear();
    const size_t i = (static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {rgba_[i] / 255.f, rgba_[i + 1] / 255.f, rgba_[i + 2] / 255.f, rgba_[i + 3] / 255.f};
}

void Texture::SetPixels(const Color& c) {
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i < rgba_.size(); i += 4) std::copy(px, px + 4, rgba_.begin() + static_cast<long>(i));
}

void Texture::Apply() { ++version_; }

}  // namespace engine
