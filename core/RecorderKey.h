/*
 * Gives the stored settings' keys as compile-time constants, so that code reading and code writing
 * a value can share one spelling.
 */
#pragma once
// Keys of the stored key-value settings.
#include <string_view>

namespace Rotmarch {

class RecorderKey {
public:
    RecorderKey() = delete;

    static constexpr std::string_view REWARD_TIMESPAN = "rewardtimespan";
    // The string is what identifies a stored value, and it need not match the constant's name.
    // Changing a string would leave values stored under the old one unfound.
    static constexpr std::string_view LOTTERY_TIMESPAWN = "lotterytimespan";
    static constexpr std::string_view LOTTERY_STATE = "lotterystate";
    static constexpr std::string_view LOTTERY_TIMES = "lotterytimes";
    static constexpr std::string_view DAILY_DATE_RECODER = "dailyDateRecorderKey";
    static constexpr std::string_view DAILY_ENEGERY_RECODER = "dailyEnegeryRecorderKey";
    static constexpr std::string_view DAILY_BOX_RECODER = "dailyBoxRecorderKey";
    static constexpr std::string_view LOTTERY_COLD_DOWN = "lotteryColdDown";
    static constexpr std::string_view AGREE_TO_SHARE_DATA = "agreeToShareData";
};

}  // namespace Rotmarch
