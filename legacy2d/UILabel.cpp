/*
 * Lays text out as one sprite per visible glyph. The setters for font, text, spacing and rectangle
 * rebuild the sprites through Layout, while SetColor only recolours them. The font is not owned
 * and has to stay alive while set, since Layout reads it each time.
 */
#include "legacy2d/UILabel.h"

namespace legacy2d {

void UILabel::Draw() {
    for (auto& s : m_Sprite) DrawOne(*s);
}

void UILabel::SetFont(const UIFontInfo* font) {
    m_Font = font;
    Layout();
}

void UILabel::SetText(const std::string& text) {
    m_Text = text;
    Layout();
}

void UILabel::SetCharacterSpacing(float spacing) {
    m_CharacterSpacing = spacing;
    Layout();
}

void UILabel::SetLineSpacing(float spacing) {
    m_LineSpacing = spacing;
    Layout();
}

void UILabel::SetRect(const Rect& rect) {
    m_Rect = rect;
    Layout();
}

void UILabel::SetColor(Color color) {
    m_Color = color;
    for (auto& s : m_Sprite) s->SetColor(color);
}

void UILabel::Layout() {
    m_Sprite.clear();
    if (!m_Font || m_Text.empty() || m_Rect.height < m_Font->GetHeight()) return;
    const float H = m_Font->GetHeight();
    float s = 0, p = 0;
    for (char32_t c : DecodeUtf8(m_Text)) {
        if (c == '\r' || c == '\n') {
            s += H + m_LineSpacing;
            p = 0;
            // In a height of 50 with H 20 and no line spacing, lines start at 0 and 20; one at 40
            // would need 60, so layout ends.
            if (m_Rect.height < s + H) break;
            continue;
        }
        const float w = m_Font->GetWidth(int(c));
        if (m_Rect.width < p + w) break;  // no wrapping: the rest is not shown
        auto g = std::make_unique<UISprite>();
        // Positions are sprite centres, hence the halves.
        g->SetPosition({m_Rect.x + p + w / 2, m_Rect.y + s + H / 2});
        g->SetSize({w, H});
        g->SetMaterial(m_Font->GetMaterial());
        g->SetTextureRect(m_Font->GetUVRect(int(c)));
        g->SetColor(m_Color);
        // The new sprite has not received the label's clip yet.
        if (m_Clip) g->SetClip(m_ClipRect);
        m_Sprite.push_back(std::move(g));
        p += w + m_CharacterSpacing;
    }
}

}  // namespace legacy2d
