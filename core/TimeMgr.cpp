/*
 * Tracks two cooldowns, reward mode and free lottery spins, that keep running while the game is
 * closed. Times are seconds since a fixed epoch, stored as stamps; RestoreAt rebuilds the state
 * from the stored values and the time passed since each stamp, and Update then counts it down
 * frame by frame and raises OnTimeTick about once a second. DoLottery spends a spin and Regenerate
 * gives spins back. Init sets the marks that Update measures from.
 */
#include "core/TimeMgr.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/GameHooks.h"
#include "core/RecorderKey.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Math.h"
#include "engine/core/NumberParse.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(TimeMgr)

namespace {
const engine::DateTime kEpoch{2017, 12, 1};

std::string ExactKey(std::string_view key) {
    return std::string(key) + std::string(TimeMgr::kExactSuffix);
}

float RealtimeNow() {
    return engine::Time::realtimeSinceStartup();
}

// The menu's start-up reaches the day clock through this hook.
const bool kHooked = [] {
    GameHooks::timeMgrInit().Add([] {
        if (!engine::Engine::initialized()) return;
        if (TimeMgr* mgr = TimeMgr::Instance()) mgr->Init();
    });
    return true;
}();
}  // namespace

void TimeMgr::Describe(engine::Describer& d) {
    Singleton<TimeMgr>::Describe(d);
}

double TimeMgr::SecondsSinceEpochNow() {
    return engine::Clock::UtcSecondsSince(kEpoch);
}

// A float holds every whole second only up to 2^24, about 194 days after the epoch, so the exact
// time is kept as text beside it. If only the float was rewritten, the two no longer match and the
// float wins. A missing stamp reads as 0, the epoch itself.
double TimeMgr::ReadStamp(std::string_view key) {
    if (!engine::Prefs::HasKey(key)) return 0.0;
    const float coarse = engine::Prefs::GetFloat(key, 0.f);
    const std::string exactKey = ExactKey(key);
    if (engine::Prefs::HasKey(exactKey)) {
        double exact = 0.0;
        // The text refines the float only while both describe the same moment.
        if (engine::ParseDouble(engine::Prefs::GetString(exactKey), exact) &&
            static_cast<float>(exact) == coarse)
            return exact;
    }
    return coarse;
}

void TimeMgr::Init() {
    createTime = RealtimeNow();
    InitColdDownData();
    // Later frames measure from here, so the time already covered by the restore is not subtracted
    // twice.
    preFrameRealtime = RealtimeNow();
}

void TimeMgr::InitColdDownData() {
    RestoreAt(SecondsSinceEpochNow());
}

void TimeMgr::RestoreAt(double now) {
    LoadLotteryState();
    lotteryTimes =
        std::clamp(engine::Prefs::GetInt(RecorderKey::LOTTERY_TIMES, maxLotteryTimes), 0, maxLotteryTimes);
    // The upper bound matters when the clock was set back: a negative elapsed time would otherwise
    // stretch the wait beyond one interval.
    rewardModeColdDown =
        std::clamp(RewardModeInterval - static_cast<float>(now - ReadStamp(RecorderKey::REWARD_TIMESPAN)),
                   0.f, RewardModeInterval);
    const float elapsed = static_cast<float>(now - ReadStamp(RecorderKey::LOTTERY_TIMESPAWN));
    // At most three spins can be waiting; older builds could store more.
    const float stored = std::clamp(engine::Prefs::GetFloat(RecorderKey::LOTTERY_COLD_DOWN, 0.f), 0.f,
                                    maxLotteryTimes * LotteryInterval);
    lotteryColdDown = std::clamp(stored - elapsed, 0.f, stored);
    // Every spin whose time came while the game was closed comes back now, freeing one slot each.
    // The stored count and slots are those of the last free spin, so nothing is freed twice however
    // often this runs (the reward mode's stamp runs it too).
    Regenerate(true);
}

float TimeMgr::GetTotalSecondsUtcNow(std::string_view key) const {
    return static_cast<float>(SecondsSinceEpochNow() - ReadStamp(key));
}

void TimeMgr::SaveTimeRecorder(std::string_view key) {
    const double now = SecondsSinceEpochNow();
    engine::Prefs::SetFloat(key, static_cast<float>(now));
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, now);
    engine::Prefs::SetString(ExactKey(key), std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
    engine::Prefs::Save();
    RestoreAt(now);  // the same moment as the stamp: nothing has elapsed since it
    OnTimeTick();
}

bool TimeMgr::DoLottery(int index) {
    if (index < 0 || index >= static_cast<int>(lotteryState.size())) {
        engine::Debug::LogError("TimeMgr.DoLottery: slot " + std::to_string(index) + " is outside 0..2");
        return false;
    }
    if (lotteryTimes <= 0 || lotteryState[index] != 0) {
        engine::Debug::LogWarning("TimeMgr.DoLottery: slot " + std::to_string(index) + " has no free spin");
        return false;
    }
    // The chosen slot becomes 1 and the used ones age by 1, so the highest counter marks the
    // oldest spin: from 0_0_0, spinning slot 1 gives 0_1_0, then slot 0 gives 1_2_0, and slot 1 is
    // freed first.
    for (size_t i = 0; i < lotteryState.size(); ++i)
        if (static_cast<int>(i) == index || lotteryState[i] != 0)
            lotteryState[i] = engine::Mathf::ToIntSaturated(static_cast<double>(lotteryState[i]) + 1);
    SaveLotteryState();
    --lotteryTimes;
    lotteryColdDown += LotteryInterval;
    // These are stored before the stamp because SaveTimeRecorder calls RestoreAt, which reloads
    // slots, count and cooldown from the settings and would otherwise undo this spin.
    engine::Prefs::SetFloat(RecorderKey::LOTTERY_COLD_DOWN, lotteryColdDown);
    engine::Prefs::SetInt(RecorderKey::LOTTERY_TIMES, lotteryTimes);
    engine::Prefs::Save();
    SaveTimeRecorder(RecorderKey::LOTTERY_TIMESPAWN);
    OnTimeTick();
    OnRefreshLotteryTimes();
    return true;
}

int TimeMgr::GetLotteryState(int index) const {
    if (index < 0 || index >= static_cast<int>(lotteryState.size())) return 0;
    return lotteryState[index];
}

void TimeMgr::LoadLotteryState() {
    lotteryState = {0, 0, 0};
    const std::string text = engine::Prefs::GetString(RecorderKey::LOTTERY_STATE, "0_0_0");
    std::array<int, 3> parsed{};
    size_t start = 0;
    bool ok = true;
    for (size_t i = 0; i < parsed.size() && ok; ++i) {
        if (start > text.size()) {
            ok = false;
            break;
        }
        // The last counter has no underscore after it, so its end is the text's length; start then
        // passes the end, and a text with fewer than three counters fails the check above.
        const size_t end = std::min(text.find('_', start), text.size());
        ok = engine::ParseInt(std::string_view(text).substr(start, end - start), parsed[i]) && parsed[i] >= 0;
        start = end + 1;
    }
    if (!ok) {
        engine::Debug::LogError("TimeMgr: stored \"" + std::string(RecorderKey::LOTTERY_STATE) + "\" = \"" +
                                text + "\" is not three counters joined by '_'; every slot starts free");
        return;
    }
    lotteryState = parsed;
}

void TimeMgr::SaveLotteryState() const {
    engine::Prefs::SetString(RecorderKey::LOTTERY_STATE, std::to_string(lotteryState[0]) + "_" +
                                                             std::to_string(lotteryState[1]) + "_" +
                                                             std::to_string(lotteryState[2]));
}

void TimeMgr::AddLotteryTime(int times) {
    for (int i = 0; i < times; ++i) lotteryState[GetMaxLotteryIndex()] = 0;
}

int TimeMgr::GetMaxLotteryIndex() const {
    int best = 0;
    for (int i = 1; i < static_cast<int>(lotteryState.size()); ++i)
        if (lotteryState[i] > lotteryState[best]) best = i;
    return best;
}

int TimeMgr::RegisterTimeTick(NoneParamDelegate callback) {
    const int token = OnTimeTick.Add(callback);
    // The immediate call gives the new listener the current values instead of leaving it to wait
    // for the next tick.
    InvokeCallback(callback);
    return token;
}

void TimeMgr::RemoveTimeTick(int token) {
    OnTimeTick.Remove(token);
}

void TimeMgr::Regenerate(bool untilCaughtUp) {
    // The cooldown is the sum for all spent spins, so each returns when the remainder falls to a
    // whole number of intervals. With a maximum of 3 and none left, they return at 2, 1 and 0
    // intervals; at 0.5 after a restore, two come back at once.
    while (lotteryTimes < maxLotteryTimes &&
           lotteryColdDown - static_cast<float>(maxLotteryTimes - 1 - lotteryTimes) * LotteryInterval <=
               0.f) {
        ++lotteryTimes;  // in memory only: the stored count moves with the next free spin
        AddLotteryTime(1);
        if (!untilCaughtUp) break;
    }
}

void TimeMgr::Update() {
    const float now = RealtimeNow();
    const float dt = now - preFrameRealtime;
    rewardModeColdDown = std::clamp(rewardModeColdDown - dt, 0.f, std::max(rewardModeColdDown, 0.f));
    if (lotteryTimes < maxLotteryTimes) {
        lotteryColdDown = std::clamp(lotteryColdDown - dt, 0.f, std::max(lotteryColdDown, 0.f));
        Regenerate(false);
    }
    timePassed = now - createTime;
    if (timePassed >= 1.f) {
        // Restarting from now gives one tick after a long frame, not one for each second missed.
        createTime = now;
        OnTimeTick();
    }
    preFrameRealtime = now;
}

}  // namespace Rotmarch
