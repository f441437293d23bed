/*
 * Runs a sign-in calendar whose state is read from and written to the stored settings at each
 * access, so no copy can go stale. ResetData opens a day by clearing the claimed flag;
 * ClaimableIndex turns that flag and the next cell number into the one open cell; ClaimReward
 * checks against it, pays through the game state, then closes the day and advances the cell.
 * ResetData must come first on a new day, or yesterday's claimed flag keeps the calendar shut.
 */
#include "core/SignManager.h"

#include <cstdint>

#include "battle/Weapon.h"
#include "core/GameApp.h"
#include "core/GameHooks.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/NumberParse.h"
#include "engine/core/Prefs.h"

namespace Rotmarch {
namespace {
using engine::Prefs;

void Store(std::string_view key, int value) {
    Prefs::SetInt(key, value);
    Prefs::Save();
}

// GameApp::Init starts a new sign-in day through this hook.
const bool kHooked = [] {
    // The handler is added while statics are built; whether the engine is running is asked only
    // when the hook fires.
    GameHooks::signResetData().Add([] {
        if (engine::Engine::initialized()) SignManager::Instance().ResetData();
    });
    return true;
}();
}  // namespace

SignManager& SignManager::Instance() {
    static SignManager instance;
    return instance;
}

int SignManager::nAlreadyLoginDayNum() const {
    return Prefs::GetInt(kLoginDayNumKey, 1);
}
void SignManager::SetnAlreadyLoginDayNum(int v) {
    Store(kLoginDayNumKey, v);
}
int SignManager::LoginDayNum() const {
    return Prefs::GetInt(kTotalLoginKey, 1);
}
void SignManager::SetLoginDayNum(int v) {
    Store(kTotalLoginKey, v);
}
bool SignManager::bIsLoginRewardGotten() const {
    return Prefs::GetInt(kRewardStateKey, 0) == 1;
}
void SignManager::SetbIsLoginRewardGotten(bool v) {
    Store(kRewardStateKey, v ? 1 : 0);
}
// The next two are stored inverted: 0 means true.
bool SignManager::isFirstEnterGameToday() const {
    return Prefs::GetInt(kFirstEnterKey, 0) == 0;
}
void SignManager::SetisFirstEnterGameToday(bool v) {
    Store(kFirstEnterKey, v ? 0 : 1);
}
bool SignManager::isGetGun() const {
    return Prefs::GetInt(kGetGunKey, 1) == 0;
}
void SignManager::SetisGetGun(bool v) {
    Store(kGetGunKey, v ? 0 : 1);
}

// A new day is a change of local calendar date, not 24 hours: stored Monday 23:50 and now Tuesday
// 00:10 counts as one.
void SignManager::ResetData() {
    const engine::DateTime now = engine::Clock::LocalNow();
    const std::string storedText = Prefs::GetString(kRecordDateKey);
    int dayCount = 1;
    if (storedText.empty()) {
        Prefs::SetString(kRecordDateKey, now.ToString());
        Prefs::Save();
        SetnAlreadyLoginDayNum(1);
    } else {
        engine::DateTime stored;
        if (!engine::DateTime::Parse(storedText, stored)) {
            // Unreadable: counted as a day before today, so the calendar goes on instead of
            // staying shut for good.
            engine::Debug::LogError("SignManager: stored \"" + std::string(kRecordDateKey) + "\" = \"" +
                                    storedText + "\" is not a date and time; a new sign-in day starts");
        } else if (now <= stored || now.SameDate(stored)) {
            return;  // the same day, or a clock set back before the last new day
        }
        Prefs::SetString(kRecordDateKey, now.ToString());
        Prefs::Save();
        // Stored counts stop at the int range instead of wrapping.
        dayCount = engine::Mathf::ToIntSaturated(static_cast<double>(LoginDayNum()) + 1);
    }
    SetLoginDayNum(dayCount);
    SetisFirstEnterGameToday(true);
    SetbIsLoginRewardGotten(false);
}

int SignManager::ClaimableIndex() const {
    if (bIsLoginRewardGotten()) return -1;
    // Cell numbers start at 1: a stored 1 gives index 0, 7 gives 6, and the 8 left by the seventh
    // claim gives -1. The wider type keeps the subtraction from overflowing on the lowest int.
    const int64_t index = static_cast<int64_t>(nAlreadyLoginDayNum()) - 1;
    return index >= 0 && index < kDays ? static_cast<int>(index) : -1;
}

bool SignManager::ClaimReward(int index, std::string_view rewardContent) {
    if (index < 0 || index >= kDays || index != ClaimableIndex()) {
        engine::Debug::LogWarning("SignManager: day " + std::to_string(index + 1) + " cannot be claimed now");
        return false;
    }
    GameState& state = GameApp::GetInstance().GetGameState();
    const TipType type = rewardType[index];
    // The gun lookup and the amount parse come before any payment, since the calendar moves on
    // only below and a failed claim must stay open for another try.
    if (type == TipType::BUYGUN) {
        const auto weapon = state.GetWeaponByName(rewardContent);
        if (!weapon) {
            engine::Debug::LogError("SignManager: day " + std::to_string(index + 1) + " names the gun \"" +
                                    std::string(rewardContent) + "\", which is not configured");
            return false;
        }
        weapon->Exist = WeaponExistState::Owned;
    } else {
        int amount = 0;
        if (!engine::ParseInt(rewardContent, amount) || amount < 0) {
            engine::Debug::LogError("SignManager: day " + std::to_string(index + 1) + " reward \"" +
                                    std::string(rewardContent) + "\" is not an amount");
            return false;
        }
        if (type == TipType::DIAMOND)
            state.Alert_diamond(amount);
        else
            state.Alert_cash(amount);
    }
    // Both settings are written before the progress is saved. The cell number is at most 7 here,
    // as ClaimableIndex accepted it, so adding 1 cannot overflow.
    SetbIsLoginRewardGotten(true);
    SetnAlreadyLoginDayNum(nAlreadyLoginDayNum() + 1);
    GameApp::GetInstance().Save();
    return true;
}

}  // namespace Rotmarch
