#pragma once
// The seven-day sign-in calendar. Each calendar day on which the game starts allows one claim, and
// each claim pays the next day cell and moves on by one cell; days without a claim use up no cell.
// After the seventh claim no cell is current and the calendar does not start over.
//
// All state lives in the stored settings and every access reads or writes them directly (each
// write saves the file): "seven_day_login_num" (int, next cell number from 1, default 1),
// "login_num" (int, days the game was started on, default 1), "seven_day_login_reward_state"
// (int, 1 = today's claim made, default 0), "seven_day_login_first_enter_today" (int, 0 = true,
// default 0), "seven_day_login_isGetGun" (int, 0 = true, default 1) and
// "seven_day_login_record_date" (text, the local date and time of the last new day; absent at first).
#include <array>
#include <string>
#include <string_view>

#include "core/TipType.h"

namespace Rotmarch {

class SignManager {
public:
    static constexpr int kDays = 7;
    static constexpr std::string_view kLoginDayNumKey = "seven_day_login_num";
    static constexpr std::string_view kTotalLoginKey = "login_num";
    static constexpr std::string_view kRewardStateKey = "seven_day_login_reward_state";
    static constexpr std::string_view kFirstEnterKey = "seven_day_login_first_enter_today";
    static constexpr std::string_view kGetGunKey = "seven_day_login_isGetGun";
    static constexpr std::string_view kRecordDateKey = "seven_day_login_record_date";

    static SignManager& Instance();

    // What each day cell pays; the amounts come from the cells (rewardNum is not read).
    const std::array<TipType, kDays> rewardType{TipType::CASH, TipType::BUYGUN,  TipType::DIAMOND,
                                                TipType::CASH, TipType::DIAMOND, TipType::CASH,
                                                TipType::CASH};
    const std::array<int, kDays> rewardNum{500, 1, 30, 20000, 50, 60000, 100000};

    int nAlreadyLoginDayNum() const;
    void SetnAlreadyLoginDayNum(int v);
    int LoginDayNum() const;
    void SetLoginDayNum(int v);
    bool bIsLoginRewardGotten() const;
    void SetbIsLoginRewardGotten(bool v);
    bool isFirstEnterGameToday() const;
    void SetisFirstEnterGameToday(bool v);
    bool isGetGun() const;
    void SetisGetGun(bool v);

    // Once per process at start-up: a new sign-in day when the game starts on a later calendar
    // day than the last one (a clock set back changes nothing).
    void ResetData();

    // The cell index (0..6) whose claim is open today; -1 when today's claim was made or every
    // cell has been claimed.
    int ClaimableIndex() const;
    // Pays the claim of cell `index` with the cell's content (the amount in decimal, or the gun's
    // name for the gun cell), moves the calendar on and saves the progress. False, with nothing
    // paid or changed and one log line, when the cell's claim is not open or the content does not
    // name a configured gun or a non-negative amount.
    bool ClaimReward(int index, std::string_view rewardContent);

private:
    SignManager() = default;
};

}  // namespace Rotmarch
