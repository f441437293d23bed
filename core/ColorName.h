/*
 * Defines five opaque font colours as compile-time constants.
 */
#pragma once
#include "engine/core/Math.h"

namespace Rotmarch {

class ColorName {
public:
    ColorName() = delete;

    // Channels are given as 0..255 and scaled to 0..1, here about 0.569 for red. The divisor must
    // stay a float, as 145 / 255 in integers is 0.
    static constexpr engine::Color fontColor_darkred{145 / 255.f, 12 / 255.f, 11 / 255.f, 1.f};
    static constexpr engine::Color fontColor_red{252 / 255.f, 52 / 255.f, 3 / 255.f, 1.f};
    static constexpr engine::Color fontColor_yellow{255 / 255.f, 219 / 255.f, 34 / 255.f, 1.f};
    static constexpr engine::Color fontColor_orange{202 / 255.f, 135 / 255.f, 21 / 255.f, 1.f};
    static constexpr engine::Color fontColor_darkorange{154 / 255.f, 107 / 255.f, 26 / 255.f, 1.f};
};

}  // namespace Rotmarch
