/*
 * Keeps two tag strings as compile-time constants on a class without instances.
 */
#pragma once
#include <string_view>

namespace Rotmarch {

class TagName {
public:
    TagName() = delete;

    static constexpr std::string_view GRAVE = "Grave";
    static constexpr std::string_view WAYPOINT = "WayPoint";
};

}  // namespace Rotmarch
