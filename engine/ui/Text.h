#pragma once
// A UTF-8 text (CJK included) in its rectangle: font, size, colour, one of nine alignments,
// wrapping, line spacing. Laid out through SDL_ttf without a GPU; the drawn string texture is kept
// until the text or its look changes.
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

enum class HorizontalWrapMode { Wrap, Overflow };
ENGINE_ENUM(HorizontalWrapMode, {"Wrap", HorizontalWrapMode::Wrap},
            {"Overflow", HorizontalWrapMode::Overflow})
enum class VerticalWrapMode { Truncate, Overflow };
ENGINE_ENUM(VerticalWrapMode, {"Truncate", VerticalWrapMode::Truncate},
            {"Overflow", VerticalWrapMode::Overflow})

class Text : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    static void Describe(Describer& d);

    std::string text;
    std::shared_ptr<Font> font;  // null: Font::Default()
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;

    const Font& activeFont() const;
    // The layout for the current rectangle width (cached until something it depends on changes).
    const TextLayout& layout() const;
    // Lines that fit the rectangle (all of them with vertical overflow).
    int visibleLineCount() const;
    // Size of the text unwrapped / wrapped to the current width, in canvas units.
    float preferredWidth() const;
    float preferredHeight() const;
    // Where all the laid-out lines sit in the element's own space (its pivot at the origin), placed
    // by the alignment as they are drawn, whether or not they fit: a fit check compares it with the
    // rectangle and with the box around it.
    Rect textRect() const;

    void Populate(detail::UiMesh& mesh, const mat4& toCanvas, Color multiply,
                  float pixelScale) const override;

private:
    // The lower-left corner of a block of that size placed in the rectangle by the alignment.
    vec2 BlockOrigin(const Rect& r, float blockW, float blockH) const;

    struct Cache {
        std::string text;
        const Font* font = nullptr;
        int size = 0;
        bool wrap = false;
        float width = -1;
        float spacing = 0;
        TextLayout layout;
    };
    mutable Cache cache_;
    // The string texture last drawn and what it was drawn from.
    mutable std::shared_ptr<Texture> drawn_;
    mutable std::string drawnText_;
    mutable int drawnPx_ = 0;
    mutable int drawnLines_ = 0;
    mutable int drawnAlign_ = 0;
    mutable const Font* drawnFont_ = nullptr;
    mutable float drawnSpacing_ = 0;
    mutable float drawnWidth_ = 0;
};

}  // namespace engine
