/*
 * Gathers text constants for enemy object names, enemy part names and fonts. They are views of
 * string literals, so they stay valid for the whole run.
 */
#pragma once
#include <string_view>

namespace Rotmarch {

class ConstData {
public:
    ConstData() = delete;

    static constexpr std::string_view ENEMY_NAME = "E_";  // prefix of every enemy object's name
    static constexpr std::string_view ENEMY_HEAD = "Head";
    static constexpr std::string_view ENEMY_BODY = "Body";
    static constexpr std::string_view FONT_NAME0 = "font0";
    static constexpr std::string_view FONT_NAME1 = "font1";
    static constexpr std::string_view FONT_NAME2 = "font2";
    static constexpr std::string_view FONT_NAME3 = "font3";
};

}  // namespace Rotmarch
