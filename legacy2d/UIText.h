#pragma once
// Text in a cell font: one sprite per laid-out character, word wrap at 0.95 of the width, line
// and character spacing, left, centred or right alignment, clipped to its rectangle once one is
// set. Takes no touches.
#include <string>

#include "legacy2d/Font.h"
#include "legacy2d/UIControlVisible.h"

namespace legacy2d {

class UIText : public UIControlVisible {
public:
    enum class enAlignStyle { left = 0, center = 1, right = 2 };

    void Draw() override;

    // Each lays the text out again. A character without a width throws std::out_of_range and
    // leaves the control without glyphs.
    void SetText(const std::string& text);
    void SetFont(const std::string& name);
    void SetColor(Color color);
    void Set(const std::string& fontName, const std::string& text, Color color);
    // Lays out, then clips the control and its glyphs to the rectangle.
    void SetRect(const Rect& rect);
    const std::string& GetText() const { return m_Text; }

    // Stored only: they take effect at the next layout.
    float CharacterSpacing() const { return m_CharacterSpacing; }
    void SetCharacterSpacing(float v) { m_CharacterSpacing = v; }
    float LineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float v) { m_LineSpacing = v; }
    bool AutoLine() const { return m_bIsAutoLine; }
    void SetAutoLine(bool v) { m_bIsAutoLine = v; }
    enAlignStyle AlignStyle() const { return m_AlignStyle; }
    void SetAlignStyle(enAlignStyle v) { m_AlignStyle = v; }
    // No layout.
    Font* GetFont() const { return m_Font; }
    void SetFontObject(Font* font) { m_Font = font; }

private:
    void Layout();

    std::string m_Text;
    Font* m_Font = nullptr;
    float m_LineSpacing = 1;
    float m_CharacterSpacing = 1;
    Color m_Color{0, 0, 0, 1};
    bool m_bIsAutoLine = true;
    enAlignStyle m_AlignStyle = enAlignStyle::left;
};

}  // namespace legacy2d
