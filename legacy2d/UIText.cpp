/*
 * Lays text out as one sprite per character. The setters that change text, font name, colour or
 * rectangle call Layout, which splits the text into lines, wraps them if asked to and places the
 * glyphs one by one along a pen position. Draw only hands on the finished sprites. The glyphs are
 * built in a local list and moved into m_Sprite at the end, so a layout that throws leaves none
 * half done.
 */
#include "legacy2d/UIText.h"

#include <vector>

#include "legacy2d/mgrFont.h"

namespace legacy2d {

namespace {
// Keeps empty pieces: two separators in a row give an empty string between them, and empty text
// gives one empty piece.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && IsWhite(s[a])) ++a;
    while (b > a && IsWhite(s[b - 1])) --b;
    return s.substr(a, b - a);
}
}  // namespace

void UIText::Draw() {
    for (auto& s : m_Sprite) DrawOne(*s);
}

void UIText::SetText(const std::string& text) {
    m_Text = text;
    Layout();
}

void UIText::SetFont(const std::string& name) {
    m_Font = mgrFont::Instance().getFont(name);
    Layout();
}

void UIText::SetColor(Color color) {
    m_Color = color;
    Layout();
}

void UIText::Set(const std::string& fontName, const std::string& text, Color color) {
    m_Font = mgrFont::Instance().getFont(fontName);
    m_Text = text;
    m_Color = color;
    Layout();
}

void UIText::SetRect(const Rect& rect) {
    m_Rect = rect;
    Layout();
    UIControlVisible::SetClip(rect);
}

void UIText::Layout() {
    // Cleared before the early return, so a missing font or empty text also removes the old
    // glyphs.
    m_Sprite.clear();
    const float R = ResolutionConstant::R;
    const float lineSpacing = m_LineSpacing * R;
    if (!m_Font || m_Text.empty()) return;

    std::vector<std::string> lines;
    for (const std::string& raw : Split(m_Text, '\n')) {
        // Without auto line each piece is kept as it is, blank lines and outer spaces included;
        // wrapped lines are trimmed and blank ones dropped.
        if (!m_bIsAutoLine) {
            lines.push_back(raw);
            continue;
        }
        std::string current;
        float run = 0;
        auto close = [&] {
            std::string t = Trim(current);
            if (!t.empty()) lines.push_back(std::move(t));
        };
        for (const std::string& word : Split(raw, ' ')) {
            const float w = m_Font->GetTextWidth(word, m_CharacterSpacing);
            run += w;
            // With width 100 the limit is 95. Words of 40 and gaps of 6 give 40, then 86, then
            // 132, so the third word opens a new line.
            if (run <= 0.95f * m_Rect.width) {
                current += word;
            } else {
                // A first word wider than the limit closes an empty line, which is dropped, and
                // then stands alone uncut.
                close();
                current = word;
                run = w;
            }
            current += ' ';
            run += m_CharacterSpacing + m_Font->getCharWidth(' ');
        }
        close();
    }

    const Font& f = *m_Font;
    const float lineHeight = float(f.CellHeight()) + lineSpacing;
    const int columns = f.TextureWidth() / f.CellWidth();
    std::vector<std::unique_ptr<UISprite>> glyphs;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        vec2 shift(0);
        const float W = f.GetTextWidth(line, m_CharacterSpacing);
        if (m_AlignStyle == enAlignStyle::center)
            shift = {(m_Rect.width - W) / 2, -(0.9f * m_Rect.height - float(f.CellHeight()) * R) / 2};
        else if (m_AlignStyle == enAlignStyle::right)
            shift = {m_Rect.width - W, 0};
        float pen = 0;
        const float y =
            m_Rect.y + m_Rect.height - lineHeight * float(i + 1) * R + float(f.CellHeight()) * R / 2;
        for (char c : line) {
            const float advance = f.getCharWidth(c);  // throws before anything is kept
            // Cells start at the space, code 32. With 16 columns 'A' is 65 - 32 = 33, so column 1
            // of row 2, both counted from 0.
            const int k = int(static_cast<unsigned char>(c)) - 32;
            auto s = std::make_unique<UISprite>();
            s->SetPosition(vec2(m_Rect.x + float(f.CellWidth() / 2) * R + pen, y) + shift);
            s->SetSize({float(f.CellWidth()) * R, float(f.CellHeight()) * R});
            s->SetMaterial(f.getTexture());
            s->SetColor(m_Color);
            s->SetTextureRect({float(f.CellWidth() * (k % columns)), float(f.CellHeight() * (k / columns)),
                               float(f.CellWidth()), float(f.CellHeight())});
            if (m_Clip) s->SetClip(m_ClipRect);
            glyphs.push_back(std::move(s));
            pen += advance + m_CharacterSpacing;
        }
    }
    m_Sprite = std::move(glyphs);
}

}  // namespace legacy2d
