#pragma once
// An atlas font: one texture rectangle and advance width per character code 0..511, read from a
// Configure description: in section <name>, "height" (one integer) and the table "chars" of
// rows (code glyph x y width height), y down from the top of the texture.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Resources.h"
#include "legacy2d/Sprite.h"

namespace legacy2d {

class UIFontInfo {
public:
    static constexpr int kSlots = 512;

    // Throws std::runtime_error naming the description when the height or a row cannot be read.
    UIFontInfo(const std::string& name, MaterialRef material, std::shared_ptr<engine::TextAsset> conf);

    const MaterialRef& GetMaterial() const { return m_Material; }
    const std::shared_ptr<engine::TextAsset>& GetConf() const { return m_Conf; }
    float GetHeight() const { return m_Height; }
    // Codes from 512 on read slot 0.
    const Rect& GetUVRect(int ch) const { return m_UVRect[Slot(ch)]; }
    float GetWidth(int ch) const { return m_Width[Slot(ch)]; }
    // Each width truncated toward zero first.
    int GetTextWidth(std::string_view text) const;

private:
    static size_t Slot(int ch) { return ch >= 0 && ch < kSlots ? size_t(ch) : 0; }

    MaterialRef m_Material;
    std::shared_ptr<engine::TextAsset> m_Conf;
    std::array<Rect, kSlots> m_UVRect{};
    float m_Height = 0;
    std::array<float, kSlots> m_Width{};
};

// The character codes of UTF-8 text (a byte that is not valid UTF-8 stands for itself).
std::u32string DecodeUtf8(std::string_view text);

}  // namespace legacy2d
