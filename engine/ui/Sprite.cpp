/*
 * Builds a Sprite from the file found for its name and registers that loader with Resources. A
 * .png becomes a textured sprite directly; other files are parsed as JSON, where the image or a
 * flat white base is made first and the remaining keys are laid over it. Failures that leave no
 * base return the magenta placeholder, while a bad single key is reported and loading goes on.
 */
#include "engine/ui/Sprite.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/render/Texture.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// Magenta with the name on it: a missing sprite is plain to see on screen.
std::shared_ptr<Sprite> Missing(const std::string& name) {
    auto s = Sprite::FromColor(Color(1, 0, 1, 1), {64, 64}, name);
    s->fallback = true;
    return s;
}

bool ReadColor(const Json& j, Color& out, LoadContext& ctx) {
    return FieldTraits<Color>::FromJson(out, j, ctx);
}

std::shared_ptr<Asset> LoadSprite(const fs::path& file, const std::string& name) {
    if (file.empty()) {
        Debug::LogError(Str("Sprite \"", name, "\" not found under ", Resources::root().string(),
                            "/sprites; drawing a magenta placeholder"));
        return Missing(name);
    }
    if (file.extension() == ".png") {
        auto tex = Texture::LoadFile(file);
        if (!tex) return Missing(name);  // LoadFile logged the file
        return Sprite::FromTexture(std::move(tex));
    }
    Json j;
    try {
        // A file that cannot be opened reads as an empty stream, which parse rejects by throwing,
        // so it takes the same error path as malformed JSON.
        std::ifstream in(file, std::ios::binary);
        j = Json::parse(in);
    } catch (const std::exception& e) {
        Debug::LogError(Str(file.string(), ": sprite file is not valid JSON: ", e.what()));
        return Missing(name);
    }
    LoadContext ctx;
    ctx.file = file.string();
    ctx.objectPath = name;
    if (!j.is_object()) {
        ctx.Error("a sprite file must be a JSON object");
        return Missing(name);
    }
    std::shared_ptr<Sprite> sprite;
    if (j.contains("image")) {
        // An "image" that is not a string gives an empty path and so ends in the same error as a
        // PNG that was not found.
        const fs::path png = j["image"].is_string()
                                 ? Resources::FindFile(j["image"].get<std::string>(), {".png"}, "sprites")
                                 : fs::path();
        std::shared_ptr<Texture> tex = png.empty() ? nullptr : Texture::LoadFile(png);
        if (!tex) {
            ctx.field = "image";
            ctx.Error("the image is missing or unreadable");
            return Missing(name);
        }
        sprite = Sprite::FromTexture(std::move(tex));
    } else {
        sprite = Sprite::FromColor(Color::White(), {64, 64});
    }
    // The base sprite exists before this loop, so "size" replaces the PNG's dimensions wherever
    // the key stands: a 128x32 PNG with "size": [64, 16] gets a native size of 64x16.
    for (auto it = j.begin(); it != j.end(); ++it) {
        ctx.field = it.key();
        if (it.key() == "image") continue;
        if (it.key() == "color") {
            ReadColor(it.value(), sprite->color, ctx);
        } else if (it.key() == "labelColor") {
            ReadColor(it.value(), sprite->labelColor, ctx);
        } else if (it.key() == "label") {
            FieldTraits<std::string>::FromJson(sprite->label, it.value(), ctx);
        } else if (it.key() == "size") {
            // Read into a copy so that a rejected value such as [-1, 20] leaves the earlier size
            // in place; zero is accepted.
            vec2 s = sprite->size;
            if (FieldTraits<vec2>::FromJson(s, it.value(), ctx)) {
                if (s.x < 0 || s.y < 0)
                    ctx.Error("a sprite size cannot be negative");
                else
                    sprite->size = s;
            }
        } else {
            ctx.Error("unknown sprite key");
        }
    }
    return sprite;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::FromColor(Color color, vec2 size, std::string label) {
    auto s = std::make_shared<Sprite>();
    s->color = color;
    s->size = size;
    s->label = std::move(label);
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    auto s = std::make_shared<Sprite>();
    // The dimensions must be read before the move below empties the pointer. A null texture keeps
    // the 64x64 default.
    if (texture) s->size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->texture_ = std::move(texture);
    return s;
}

void Sprite::RegisterLoader() {
    Resources::RegisterLoader(typeid(Sprite), {".png", ".json"}, "sprites", LoadSprite);
}

}  // namespace engine
