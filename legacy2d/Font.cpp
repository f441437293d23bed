/*
 * Measures text by summing character advances, which already include the scale R.
 */
#include "legacy2d/Font.h"

#include <stdexcept>
#include <string>

namespace legacy2d {

float Font::getCharWidth(char c) const {
    // Going through unsigned char keeps codes above 127 from turning negative where char is
    // signed; 'A' (65) gives index 33.
    const int k = int(static_cast<unsigned char>(c)) - 32;
    if (k < 0 || k >= int(_widths.size()))
        throw std::out_of_range("legacy2d: the cell font has no width for character code " +
                                std::to_string(int(static_cast<unsigned char>(c))));
    return ResolutionConstant::R * (2 * float(_cellxOffset) + _widths[size_t(k)]);
}

float Font::GetTextWidth(std::string_view text) const {
    float w = 0;
    for (char c : text) w += getCharWidth(c);
    return w;
}

float Font::GetTextWidth(std::string_view text, float CharacterSpacing) const {
    // For empty text the unsigned size() - 1 below would wrap to a huge count. Spacing goes
    // between characters, so three characters get two gaps.
    if (text.empty()) return 0;
    return GetTextWidth(text) + CharacterSpacing * float(text.size() - 1);
}

}  // namespace legacy2d
