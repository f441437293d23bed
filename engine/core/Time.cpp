/*
 * Advances the frame clocks by one frame, or puts them back to their start values.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Advance(float unscaledDt) {
    realtime_ += std::max(unscaledDt, 0.f);  // real time is never clamped
    // With a limit of 1/3 s, a 2 s stall adds 2 s to real time, 0.333 s to unscaled time and, at
    // time scale 0.5, 0.167 s to game time.
    unscaledDt = std::clamp(unscaledDt, 0.f, maximumDeltaTime_);
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDt;
    unscaledTime_ += unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
    time_ += deltaTime_;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    time_ = unscaledTime_ = realtime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
    fixedDeltaTime_ = 1.f / 60.f;
}

}  // namespace engine
