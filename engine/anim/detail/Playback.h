#pragma once
// Shared by the animator and the older Animation component: which events a time step crosses,
// bone binding and pose writing.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Transform.h"

namespace engine::detail {

// A long frame at a high speed on a tiny clip could cross thousands of cycles; past this many in
// one step the extra cycles are skipped rather than calling handlers in a burst.
inline constexpr int kMaxEventCyclesPerStep = 64;

// Calls fn(event) for every event whose time lies in the play-time step from -> to (unwrapped
// seconds; repeated every clip length when looping), in play order, once per crossed cycle. The
// step includes its end and excludes its start, unless includeStart (the first step after the
// clip started, so an event at time 0 fires). fn returns false to stop (the animator changed).
template <class Fn>
bool ForEachCrossedEvent(const AnimationClip& clip, bool loop, double from, double to, bool includeStart,
                         Fn&& fn) {
    if (clip.events.empty() || from == to) return true;
    const double len = clip.length;
    const bool forward = to > from;
    const double lo = forward ? from : to, hi = forward ? to : from;
    auto inside = [&](double t) {
        if (forward) return (t > lo || (includeStart && t == lo)) && t <= hi;
        return (t < hi || (includeStart && t == hi)) && t >= lo;
    };
    long c0 = 0, c1 = 0;
    if (loop && len > 0) {
        // A play time run past any real one (a speed overflowing to infinity) has no cycle to count.
        const double f0 = std::floor(lo / len), f1 = std::floor(hi / len);
        if (!(std::fabs(f0) < 1e15 && std::fabs(f1) < 1e15)) return true;
        // Cycles before the start do not exist: an event at the clip's end is not one at time 0.
        c0 = std::max(0L, static_cast<long>(f0) - 1);
        c1 = static_cast<long>(f1);
        if (c1 - c0 > kMaxEventCyclesPerStep) {
            if (forward)
                c0 = c1 - kMaxEventCyclesPerStep;
            else
                c1 = c0 + kMaxEventCyclesPerStep;
        }
    }
    const long n = static_cast<long>(clip.events.size());
    for (long k = 0; k <= c1 - c0; ++k) {
        const long c = forward ? c0 + k : c1 - k;
        for (long i = 0; i < n; ++i) {
            const AnimationEvent& e = clip.events[forward ? i : n - 1 - i];
            const double t = static_cast<double>(c) * len + e.time;
            if (inside(t) && !fn(e)) return false;
        }
    }
    return true;
}

struct BonePose {
    vec3 position{0};
    quat rotation{1, 0, 0, 0};
    vec3 scale{1};
};

inline BonePose ReadPose(const Transform* t) {
    return {t->localPosition(), t->localRotation(), t->localScale()};
}

inline BonePose Blend(const BonePose& a, const BonePose& b, float w) {
    if (w <= 0) return a;
    if (w >= 1) return b;
    return {glm::mix(a.position, b.position, w), Quat::Slerp(a.rotation, b.rotation, w),
            glm::mix(a.scale, b.scale, w)};
}

// The pose a track gives at a clip time; channels the track has no keys for keep `pose`.
inline void SampleTrack(const TransformTrack& track, float time, BonePose& pose) {
    if (!track.position.empty()) pose.position = AnimationClip::Sample(track.position, time);
    if (!track.rotation.empty()) pose.rotation = Quat::Euler(AnimationClip::Sample(track.rotation, time));
    if (!track.scale.empty()) pose.scale = AnimationClip::Sample(track.scale, time);
}

// A bone by path below root: "" or "." is root itself.
inline Transform* FindBone(Transform* root, const std::string& path) {
    if (path.empty() || path == ".") return root;
    return root->Find(path);
}

}  // namespace engine::detail
