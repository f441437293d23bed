#pragma once
// A font for UI texts: a TrueType file, named by a small JSON file under assets/fonts/
//   assets/fonts/<Name>.json  {"file": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"}
// "Default" is the font of every Text that names none. A missing font logs one line and falls back
// to the default font. Texts are measured through SDL_ttf without a GPU.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
ENGINE_ENUM(TextAnchor, {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
            {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
            {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
            {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
            {"LowerRight", TextAnchor::LowerRight})

// One laid-out line: a byte range of the text and its width in the font's pixels.
struct TextLine {
    size_t begin = 0, end = 0;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0;  // distance between baselines, line spacing applied
    float width = 0;       // widest line
    float height = 0;      // lines * lineHeight
};

class Font : public Asset {
public:
    static std::shared_ptr<Font> Default();
    static void RegisterLoader();
    // A font from a TrueType file (tests); null and one log line when it cannot be opened.
    static std::shared_ptr<Font> FromFile(const std::string& file);

    const std::string& file() const { return file_; }
    bool valid() const { return !file_.empty(); }

    // Lays the text out at a size in pixels: explicit line breaks, and with wrap, breaks so that no
    // line is wider than maxWidth (between any two CJK characters, at spaces otherwise, and inside
    // a word only when the word alone is too wide).
    TextLayout Layout(std::string_view text, int size, bool wrap, float maxWidth,
                      float lineSpacing = 1) const;
    float MeasureWidth(std::string_view text, int size) const;
    float LineHeight(int size) const;

    // The SDL_ttf font at a size (TTF_Font*), opened once and kept; null when it cannot be opened.
    void* Handle(int size) const;

private:
    std::string file_;
};

}  // namespace engine
