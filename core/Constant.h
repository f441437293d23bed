/*
 * Collects the game's tuning values as compile-time constants: speeds, heights, times, character
 * and armour factors, and level counts. Code that includes them has the values built in, so a
 * change takes effect only after recompiling.
 */
#pragma once
// Tuning numbers shared by every part of the game. Floats are single precision on purpose: the
// game compares and scales with exactly these values.

namespace Rotmarch {

class Constant {
public:
    Constant() = delete;

    static constexpr float CAMERA_ZOOM_SPEED = 10.f;
    static constexpr float DEFLECTION_SPEED = 2.f;
    // Floats near 10000 are about 0.001 apart, so this is held as roughly 10000.0996. Smaller
    // height differences are lost.
    static constexpr float FLOORHEIGHT = 10000.1f;  // the height of the play field
    static constexpr float POWERBUFFTIME = 30.f;
    static constexpr float ITEM_HIGHPOINT = 1.2f;
    static constexpr float ITEM_LOWPOINT = 1.f;
    static constexpr float PLAYING_WALKINGSPEED_DISCOUNT_WHEN_SHOOTING = 0.8f;
    static constexpr float ANIMATION_ENDS_PERCENT = 1.f;
    static constexpr float SPARK_MIN_DISTANCE = 2.f;
    static constexpr float MAX_WAVE_TIME = 1800.f;
    static constexpr float DOCTOR_HP_RECOVERY = 1.f;
    static constexpr float MARINE_POWER_UP = 1.2f;
    static constexpr float SWAT_HP = 2.f;
    static constexpr float NERD_MORE_LOOT_RATE = 1.3f;
    static constexpr float COWBOY_SPEED_UP = 1.3f;
    static constexpr float RICHMAN_MONEY_MORE = 1.2f;
    static constexpr float ENEGY_ARMOR__DAMAGE_BOOST = 2.f;
    static constexpr float ENEGY_ARMOR_HP_BOOST = 3.f;
    static constexpr float ENEGY_ARMOR_SPEED_UP = 1.3f;
    static constexpr float POWER_BUFF = 2.f;
    static constexpr int WOODBOX_LOOT = 300;
    // Fits an int with ample room, but a float cannot hold it exactly: converted, it becomes
    // 100000000. Keep cash sums in integers.
    static constexpr int MAX_CASH = 99999999;
    static constexpr int SELECTION_NUM = 3;
    static constexpr int LEVEL_NUM = 20;
    static constexpr float R = 0.5f;
    // Matches the story range 1..30 given for DynamicData's SelectLevel; LEVEL_NUM is a separate,
    // smaller number.
    static constexpr int MAX_LEVEL_NUM = 30;
    static constexpr int REWARD_LEVEL_NUM = 10;
    static constexpr int ENDLESS_LEVEL_NUM = 2;
    static constexpr int DEFEND_LEVEL_NUM = 5;
    static constexpr float RADAR_RADIUS = 8.f;
    static constexpr float SHOOT_ANI_LENGTH = 0.167f;
};

}  // namespace Rotmarch
