#pragma once
// An RGBA image with its pixel size: loaded from PNG (textures/ or sprites/), or made in code
// (1x1 colour textures for the GUI, glyph atlases for text). Pixel edits take effect on the GPU
// after Apply().
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public Asset {
public:
    Texture(int width, int height);
    ~Texture() override;

    // A texture from tightly packed RGBA8 rows, top row first (the order image files use).
    static std::shared_ptr<Texture> FromRGBA(int width, int height, const uint8_t* rgba);
    // A PNG (or other stb_image format); null and one log line naming the file when it cannot be read.
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file);
    // The 1x1 white texture drawn where a texture is missing or not set.
    static const std::shared_ptr<Texture>& White();

    int width() const { return width_; }
    int height() const { return height_; }
    void Resize(int width, int height);  // contents become transparent black

    // Pixel (0,0) is the bottom-left corner, as the game code addresses it.
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    void SetPixels(const Color& c);  // every pixel
    // Raw RGBA8 rows, top row first.
    const std::vector<uint8_t>& rgba() const { return rgba_; }
    std::vector<uint8_t>& mutableRgba() { return rgba_; }
    // Marks the pixels changed; the drawing backend uploads them before the next draw.
    void Apply();
    uint64_t version() const { return version_; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    // Backend handle (the GL texture name and the version it holds).
    mutable unsigned gpuId = 0;
    mutable uint64_t gpuVersion = 0;
    mutable int gpuContext = 0;  // which context made gpuId (ids die with their context)

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;
    uint64_t version_ = 1;
};

}  // namespace engine
