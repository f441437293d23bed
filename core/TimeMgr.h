#pragma once
// Two cool-downs on the real clock that survive restarts: the pause before the reward mode may be
// started again, and the regeneration of the lottery's three free spins with the use state of its
// three slots. Also a tick about once per real second for screens that redraw count-downs.
//
// Stamps are seconds since 2017-12-01 00:00 UTC. Each is kept under its key as a 32-bit float
// (older builds read and wrote only that) and, next to it under the key + "_exact", as text with
// full precision: a float is 32 s coarse at present dates. The text counts only while the float
// still agrees with it, so a stamp rewritten by an older build is not shadowed by a stale text.
#include <array>
#include <string>
#include <string_view>

#include "core/Delegates.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"

namespace Rotmarch {

class TimeMgr : public Singleton<TimeMgr> {
    ENGINE_COMPONENT(TimeMgr)
public:
    static void Describe(engine::Describer& d);

    static constexpr float RewardModeInterval = 180.f;
    static constexpr float LotteryInterval = 120.f;
    static constexpr int maxLotteryTimes = 3;
    // Suffix of the full-precision companion of a stamp key.
    static constexpr std::string_view kExactSuffix = "_exact";

    // Seconds until the reward mode may be started again; 0 = ready.
    float RewardModeColdDown() const { return rewardModeColdDown; }
    void SetRewardModeColdDown(float v) { rewardModeColdDown = v; }
    // The queue of regeneration time: the next free spin comes back when it falls to
    // (2 - LotteryTimes) * 120.
    float LotteryColdDown() const { return lotteryColdDown; }
    void SetLotteryColdDown(float v) { lotteryColdDown = v; }
    // Free spins available, 0..3.
    int LotteryTimes() const { return lotteryTimes; }

    // Menu start-up: the tick's start and every value restored from the stored settings.
    void Init() override;
    // Restores from the settings as of now. The stored count and slots are those of the last free
    // spin; every spin due since then comes back here at once, freeing one slot each.
    void InitColdDownData();
    // Seconds since the stamp under key (the epoch when absent); negative when the clock was set back.
    float GetTotalSecondsUtcNow(std::string_view key) const;
    // Stamps now under key, writes the settings, restores every value and raises OnTimeTick.
    void SaveTimeRecorder(std::string_view key);
    // Uses the free spin of slot index (0..2). False, with nothing changed, for an index outside
    // 0..2, a slot that was already used or no free spin left.
    bool DoLottery(int index);
    // The slot's use counter: 0 = offers a free spin; the larger, the earlier it was used. 0 outside 0..2.
    int GetLotteryState(int index) const;
    void LoadLotteryState();
    // Writes "lotterystate" (the settings file is written by the caller).
    void SaveLotteryState() const;
    // Frees `times` slots, the one used earliest first.
    void AddLotteryTime(int times);
    // The slot with the largest counter; the lowest index among equals.
    int GetMaxLotteryIndex() const;

    // Adds a tick listener and calls it at once; the token is for RemoveTimeTick.
    int RegisterTimeTick(NoneParamDelegate callback);
    void RemoveTimeTick(int token);

    engine::Event<> OnTimeTick;
    // Raised after a free spin was used.
    engine::Event<> OnRefreshLotteryTimes;

    // Real times, seconds since the application started.
    float createTime = 0.f;
    float timePassed = 0.f;
    float preFrameRealtime = 0.f;

    void Update() override;

private:
    // Seconds since the epoch now, in double precision.
    static double SecondsSinceEpochNow();
    static double ReadStamp(std::string_view key);
    // InitColdDownData as of `now` (seconds since the epoch).
    void RestoreAt(double now);
    // Gives back every free spin whose time has come (restoring) or at most one (a frame).
    void Regenerate(bool untilCaughtUp);

    float rewardModeColdDown = 0.f;
    float lotteryColdDown = 0.f;
    int lotteryTimes = 0;
    std::array<int, 3> lotteryState{};
};

}  // namespace Rotmarch
