/*
 * Turns linear progress into eased progress, either by a closed formula picked by the Ease value
 * or by sampling a keyframe curve. EaseValue is the entry point: it clamps its input, then calls
 * the small power and bounce helpers, computes in place, or hands over to
 * AnimationCurve::Evaluate. Nothing here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldTraits.h"

namespace engine {

void Keyframe::Describe(Describer& d) {
    d.Field("time", &Keyframe::time);
    d.Field("value", &Keyframe::value);
    d.Field("inTangent", &Keyframe::inTangent);
    d.Field("outTangent", &Keyframe::outTangent);
}

void AnimationCurve::Describe(Describer& d) {
    d.Field("keys", &AnimationCurve::keys);
}

// Both tangents equal the slope, which makes the Hermite segment a straight line: keys (0, 0) and
// (2, 6) give slope 3, and Evaluate(1) gives 3. Equal times get slope 0 instead of a division by
// zero.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve{{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. With sorted keys the two returns above ensure that it
    // exists and has a key before it, so it - 1 is valid. Where keys share a time, the last of
    // them starts the segment, which gives a step.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Cubic Hermite weights. Tangents are value per unit of time while s runs from 0 to 1, hence
    // the factor dt.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * a.outTangent * dt +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * b.inTangent * dt;
}

namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabolas of one steepness, 7.5625 = 2.75 * 2.75, so the first reaches 1 at t = 1 / 2.75.
// Each later one is shifted to its own low point (0.75, 0.9375, 0.984375) and meets its neighbour
// at 1.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float InPow(float t, int n) {
    return std::pow(t, float(n));
}
float OutPow(float t, int n) {
    return 1 - std::pow(1 - t, float(n));
}
float InOutPow(float t, int n) {
    return t < 0.5f ? std::pow(2.f, float(n - 1)) * std::pow(t, float(n))
                    : 1 - std::pow(-2 * t + 2, float(n)) / 2;
}
}  // namespace

// Only the input is clamped; the result may leave [0, 1] for back, elastic and curve easing.
float EaseValue(Ease ease, float t, const AnimationCurve* curve) {
    t = std::clamp(t, 0.f, 1.f);
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    constexpr float e1 = 2 * kPi / 3, e2 = 2 * kPi / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // The exact end is returned separately because the power only comes near it: 2^-10 is
            // about 0.001, not 0.
            return t == 0 ? 0 : std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
        case Ease::InElastic:
            if (t == 0 || t == 1) return t;
            return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * e1);
        case Ease::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * e1) + 1;
        case Ease::InOutElastic:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * e2)) / 2
                            : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * e2)) / 2 + 1;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InBounce:
            // An ease-in is the ease-out reversed in time and value; the in-out case below
            // squeezes one of each into half the range.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Curve:
            // Without a curve, or with one that has no keys, progress stays linear; Evaluate alone
            // would return 0 throughout.
            return curve && !curve->keys.empty() ? curve->Evaluate(t) : t;
    }
    return t;
}

}  // namespace engine
