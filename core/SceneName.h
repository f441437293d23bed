#pragma once
// Scene names of an older scene set, kept for reference; the scene build list names the live ones.
#include <string_view>

namespace Rotmarch {

class SceneName {
public:
    SceneName() = delete;

    static constexpr std::string_view START_MENU = "StartMenuUI";
    static constexpr std::string_view ARENA_MENU = "ArenaMenuUI";
    static constexpr std::string_view MAP = "MapUI";
    static constexpr std::string_view SCENE_ARENA = "Rotmarch_Arena";
    static constexpr std::string_view SCENE_VILLAGE = "Rotmarch_Village";
    static constexpr std::string_view SCENE_PARKING = "Rotmarch_ParkingLot";
    static constexpr std::string_view SCENE_HOSPITAL = "Rotmarch_Hospital";
    static constexpr std::string_view SCENE_TUTORIAL = "Rotmarch_Tutorial";
};

}  // namespace Rotmarch
