#pragma once
// Frame clocks. The frame loop advances them once per frame by the unscaled frame time it is
// given (the desktop program measures it, tests hand in a fixed step), so every clock here is
// drivable by tests. Game time is scaled and stands still at time scale 0.
namespace engine {

class Time {
public:
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeSinceStartupAsDouble() { return realtime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static long frameCount() { return frameCount_; }
    // Physics steps in fixed increments of game time.
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s; }
    // Longest frame the loop accepts; a stall (debugger, slow load) does not become a huge step.
    static float maximumDeltaTime() { return maximumDeltaTime_; }

    // Frame loop only.
    static void Advance(float unscaledDt);
    // Real time moves without a frame (a test "restarts" 100 s later, a blocking load).
    static void AdvanceRealtime(double seconds) { realtime_ += seconds; }
    static void Reset();

private:
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double realtime_ = 0;
    static inline float timeScale_ = 1;
    static inline long frameCount_ = 0;
    static inline float fixedDeltaTime_ = 1.f / 60.f;
    static inline float maximumDeltaTime_ = 1.f / 3.f;
};

}  // namespace engine
