/*
 * Turns a Configure section into glyph rectangles and widths by character code, and measures UTF-8
 * text with them. The constructor reads the height first, then the rows of the table, and throws
 * at the first one it cannot read. GetTextWidth decodes with DecodeUtf8 and sums widths from the
 * filled slots; a code below 512 without a row keeps width zero.
 */
#include "legacy2d/UIFontInfo.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/NumberParse.h"
#include "legacy2d/Configure.h"

namespace legacy2d {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The number of continuation bytes, told from the lead byte; ASCII gives 0 and a stray
        // byte -1, and both take the single-byte path below.
        const int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        bool ok = n > 0 && i + size_t(n) < s.size();
        char32_t cp = char32_t(c & (0x3F >> (n > 0 ? n : 0)));
        for (int k = 1; ok && k <= n; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            ok = (cc >> 6) == 2;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (ok) {
            out.push_back(cp);
            i += size_t(n) + 1;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

UIFontInfo::UIFontInfo(const std::string& name, MaterialRef material, std::shared_ptr<engine::TextAsset> conf)
    : m_Material(std::move(material)), m_Conf(std::move(conf)) {
    const std::string where = "Atlas font description " + (m_Conf ? m_Conf->name : std::string("(none)"));
    Configure cfg;
    if (m_Conf && !cfg.Load(m_Conf->text))
        engine::Debug::LogError(where + ": " + cfg.LastError() + "; read up to that line");
    int height = 0;
    const auto h = cfg.GetSingle(name, "height");
    if (!h || !engine::ParseInt(*h, height))
        throw std::runtime_error(where + ": section [" + name + "] has no integer \"height\"");
    m_Height = float(height);
    const int rows = cfg.CountArray2(name, "chars");
    for (int i = 0; i < rows; ++i) {
        const auto token = [&](int j) { return cfg.GetArray2(name, "chars", i, j).value_or(std::string()); };
        int code = 0;
        float v[4];
        bool ok = engine::ParseInt(token(0), code) && code >= 0 && code < kSlots;
        // Token 1, the glyph, is skipped; tokens 2 to 5 are x, y, width and height.
        for (int j = 0; ok && j < 4; ++j) ok = engine::ParseFloat(token(2 + j), v[j]);
        if (!ok)
            throw std::runtime_error(where + ": row " + std::to_string(i + 1) +
                                     " of \"chars\" needs a code " +
                                     "below 512 and four numbers (code glyph x y width height)");
        m_UVRect[size_t(code)] = {v[0], v[1], v[2], v[3]};
        m_Width[size_t(code)] = v[2];
    }
}

int UIFontInfo::GetTextWidth(std::string_view text) const {
    int w = 0;
    // Widths 7.6 and 7.6 give 14, not 15.
    for (char32_t c : DecodeUtf8(text)) w += int(std::trunc(GetWidth(int(c))));
    return w;
}

}  // namespace legacy2d
