#pragma once
// Easing: the usual Penner set by name, or an animation curve of keyframes (Hermite segments).
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Curve,  // the tween's animation curve
};

ENGINE_ENUM(Ease, {"Linear", Ease::Linear}, {"InSine", Ease::InSine}, {"OutSine", Ease::OutSine},
            {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad},
            {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
            {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart}, {"OutQuart", Ease::OutQuart},
            {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint}, {"OutQuint", Ease::OutQuint},
            {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo}, {"OutExpo", Ease::OutExpo},
            {"InOutExpo", Ease::InOutExpo}, {"InCirc", Ease::InCirc}, {"OutCirc", Ease::OutCirc},
            {"InOutCirc", Ease::InOutCirc}, {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic},
            {"InOutElastic", Ease::InOutElastic}, {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack},
            {"InOutBack", Ease::InOutBack}, {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
            {"InOutBounce", Ease::InOutBounce}, {"Curve", Ease::Curve})

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    static void Describe(Describer& d);
};

// JSON: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]}
struct AnimationCurve {
    std::vector<Keyframe> keys;  // sorted by time
    // Clamped to the first and last key outside their range; 0 without keys.
    float Evaluate(float t) const;
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static void Describe(Describer& d);
};

// Eased progress for a linear progress t in [0, 1]; back and elastic overshoot the range.
float EaseValue(Ease ease, float t, const AnimationCurve* curve = nullptr);

}  // namespace engine
