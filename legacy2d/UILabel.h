#pragma once
// Text in an atlas font: one sprite per glyph, lines only at the text's line breaks, stacked
// upwards from the bottom of the rectangle; nothing past the right or top edge. Takes no touches.
#include <string>

#include "legacy2d/UIControlVisible.h"
#include "legacy2d/UIFontInfo.h"

namespace legacy2d {

class UILabel : public UIControlVisible {
public:
    void Draw() override;

    void SetFont(const UIFontInfo* font);
    void SetText(const std::string& text);
    void SetCharacterSpacing(float spacing);
    void SetLineSpacing(float spacing);
    void SetRect(const Rect& rect);
    // Recolours the glyphs already laid out.
    void SetColor(Color color);
    int GetTextWidth(const std::string& text) const { return m_Font ? m_Font->GetTextWidth(text) : 0; }
    const std::string& GetText() const { return m_Text; }

private:
    void Layout();

    const UIFontInfo* m_Font = nullptr;
    Color m_Color{1, 1, 1, 1};
    float m_CharacterSpacing = 0;
    float m_LineSpacing = 0;
    std::string m_Text;
};

}  // namespace legacy2d
