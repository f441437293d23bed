#pragma once
// One running tween: its settings, its play state and how it reads and writes its target.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

enum class TweenMotion { Tween, Punch, Shake };

struct TweenCore {
    // Settings.
    std::string id;
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    AnimationCurve curve;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool independent = false;
    bool autoKill = true;
    bool relative = false;
    bool isFrom = false;
    bool angles = false;  // values are Euler angles: the end is reached the shortest way
    TweenMotion motion = TweenMotion::Tween;
    vec4 endValue{0};
    int vibrato = 10;
    float elasticity = 1;
    float randomness = 90;

    // Target.
    Ref<Object> target;
    std::function<vec4()> get;
    std::function<void(vec4)> set;
    std::function<void()> onComplete;
    std::function<void()> onRewind;

    // Play state.
    bool killed = false;
    bool playing = false;
    bool forward = true;
    bool complete = false;
    bool captured = false;
    bool delayDone = false;
    float delayElapsed = 0;
    float pos = 0;
    int loop = 0;
    vec4 from{0}, to{0};
    std::vector<vec3> shakePoints;

    bool TargetAlive() const { return !target.destroyed() && target.get() != nullptr; }
    void Capture();
    void Apply();
    void Advance(float dt);
    void Finish();
    void Play();
    void Pause() { playing = false; }
    void Restart(bool includeDelay);
    void Rewind(bool includeDelay);
    void PlayForward();
    void PlayBackwards();
    void Complete();
    void Kill(bool complete);
    vec4 ValueAt(float frac) const;
};

// The live tweens, advanced by the tween system.
std::shared_ptr<TweenCore> NewTween();
const std::vector<std::shared_ptr<TweenCore>>& LiveTweens();
void AdvanceTweens();
void ClearTweens();

}  // namespace engine::detail
