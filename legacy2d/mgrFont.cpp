/*
 * Reads cell fonts from engine resources and caches them by name in one process-wide instance.
 * getFont answers from the map when it can; otherwise it loads the material and the text, cuts the
 * text into lines and values with Split, and fills a new Font step by step. The font enters the
 * map only after the whole text has parsed, so a failure on the way leaves no half-built entry
 * behind.
 */
#include "legacy2d/mgrFont.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/NumberParse.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"

namespace legacy2d {

namespace {
// Empty pieces are kept, so the result has one piece more than there are separators and is never
// empty: "a  b" split at a space gives "a", "" and "b". The pieces are views into `text`, which
// must outlive them; getFont holds `cfg` for that reason.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

[[noreturn]] void Fail(const std::string& asset, const std::string& what) {
    throw std::runtime_error("Font text " + asset + ": " + what);
}
}  // namespace

mgrFont& mgrFont::Instance() {
    static mgrFont instance;
    return instance;
}

Font* mgrFont::getFont(const std::string& fontName) {
    if (auto it = _fonts.find(fontName); it != _fonts.end()) return it->second.get();
    auto material = engine::Resources::Load<engine::Material>(fontName + "_M");
    if (!material) {
        engine::Debug::LogError("Cannot find text_matertial : " + fontName);
        return nullptr;
    }
    const std::string cfgName = fontName + "_cfg";
    auto cfg = engine::Resources::Load<engine::TextAsset>(cfgName);
    if (!cfg || cfg->text.empty()) {
        engine::Debug::LogError("Cannot find font text file : " + fontName);
        return nullptr;
    }
    auto lines = Split(cfg->text, '\n');
    auto font = std::make_unique<Font>();
    font->SetMaterial(material);
    const auto head = Split(lines[0], ' ');
    // Values after the sixth are ignored.
    if (head.size() < 6) Fail(cfgName, "line 1 needs six integers, has " + std::to_string(head.size()));
    int v[6];
    for (int i = 0; i < 6; ++i)
        if (!engine::ParseInt(head[size_t(i)], v[i]))
            Fail(cfgName, "line 1, value " + std::to_string(i + 1) + " \"" + std::string(head[size_t(i)]) +
                              "\" is not an integer");
    font->SetTextureWidth(v[0]);
    font->SetTextureHeight(v[1]);
    font->SetCellWidth(v[2]);
    font->SetCellHeight(v[3]);
    font->SetOffsetX(v[4]);
    font->SetOffsetY(v[5]);
    // A zero cell or a texture narrower than one cell would leave no grid column to divide by.
    if (v[2] <= 0 || v[3] <= 0 || v[0] < v[2])
        Fail(cfgName, "the cells must be above 0 pixels and no wider than the texture");
    if (lines.size() < 2) Fail(cfgName, "line 2 (the widths) is missing");
    for (auto piece : Split(lines[1], ' ')) {
        float w = 0;
        if (!engine::ParseFloat(piece, w))
            Fail(cfgName, "line 2, width " + std::to_string(font->widths().size() + 1) + " \"" +
                              std::string(piece) + "\" is not a number");
        font->widths().push_back(w);
    }
    // Taken before the move, which leaves `font` empty; from then on the map owns the object and
    // callers only borrow it.
    Font* out = font.get();
    _fonts[fontName] = std::move(font);
    return out;
}

}  // namespace legacy2d
