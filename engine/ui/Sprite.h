#pragma once
// A picture for UI images: a PNG under assets/sprites/, or a flat colour with an optional label
// described by a small JSON file there:
//   assets/sprites/<Name>.json  {"color": [r,g,b,a] or "#rrggbb", "size": [w,h], "label": "AK47",
//                                "labelColor": [r,g,b,a], "image": "OtherPng"}
// "image" names a PNG under sprites/ to use instead of the flat colour; "size" then defaults to
// the PNG's size. The native size (SetNativeSize) is the PNG's pixel size or "size" (default 64x64).
// A missing sprite logs one line and comes back as a magenta square labelled with its name.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace engine {

class Texture;

class Sprite : public Asset {
public:
    // A sprite made in code (tests, generated content).
    static std::shared_ptr<Sprite> FromColor(Color color, vec2 size, std::string label = {});
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);
    // The loader behind Resources::Load<Sprite>; registered by the UI system.
    static void RegisterLoader();

    vec2 nativeSize() const { return size; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }  // null for a flat colour
    bool isFallback() const { return fallback; }

    Color color = Color::White();  // multiplies the texture (flat sprites: the colour itself)
    vec2 size{64, 64};
    std::string label;  // drawn centred over the sprite, for placeholder art
    Color labelColor = Color::Black();
    bool fallback = false;

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
