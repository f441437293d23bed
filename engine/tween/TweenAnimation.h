#pragma once
// A tween placed on an object in a template or scene. It builds its tween when the object wakes
// (or on CreateTween), plays it at once when autoPlay is set, and kills it when destroyed.
//
// JSON (every field optional):
//   {"type": "TweenAnimation", "animationType": "PunchRotation", "id": "fire", "duration": 0.2,
//    "delay": 0, "easeType": "OutQuad", "easeCurve": {"keys": [{"time": 0, "value": 0}, ...]},
//    "loops": 1, "loopType": "Restart", "isFrom": false, "isRelative": false,
//    "endValueV3": [0, 0, 0], "endValueFloat": 0, "endValueColor": [1, 1, 1, 1],
//    "vibrato": 10, "elasticity": 1, "randomness": 90, "colorProperty": "_Color",
//    "autoPlay": true, "autoKill": true, "isIndependentUpdate": false, "isValid": true,
//    "target": "path/to/object",
//    "onComplete": [{"target": ".", "method": "DoCount"}]}
//
// What each animationType drives, on the target object (this object when "target" is empty):
//   Move, Rotate: world position / rotation (endValueV3, Euler degrees)
//   LocalMove, LocalRotate, Scale: local position / rotation / scale (endValueV3)
//   Fade: alpha (endValueFloat) of a CanvasGroup, else a Text/Image, else a renderer's material
//   Color: colour (endValueColor) of a Text/Image, else a renderer's material (colorProperty)
//   PunchPosition/Rotation/Scale, ShakePosition/Rotation/Scale: local, by endValueV3
//
// With autoKill (the default) the tween is gone once it completes and later Restart calls do
// nothing: tweens that are replayed set "autoKill": false.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiBinding.h"

namespace engine {

enum class TweenType {
    Move,
    LocalMove,
    Rotate,
    LocalRotate,
    Scale,
    Fade,
    Color,
    PunchPosition,
    PunchRotation,
    PunchScale,
    ShakePosition,
    ShakeRotation,
    ShakeScale,
};
ENGINE_ENUM(TweenType, {"Move", TweenType::Move}, {"LocalMove", TweenType::LocalMove},
            {"Rotate", TweenType::Rotate}, {"LocalRotate", TweenType::LocalRotate},
            {"Scale", TweenType::Scale}, {"Fade", TweenType::Fade}, {"Color", TweenType::Color},
            {"PunchPosition", TweenType::PunchPosition}, {"PunchRotation", TweenType::PunchRotation},
            {"PunchScale", TweenType::PunchScale}, {"ShakePosition", TweenType::ShakePosition},
            {"ShakeRotation", TweenType::ShakeRotation}, {"ShakeScale", TweenType::ShakeScale})

class TweenAnimation : public Component {
    ENGINE_COMPONENT(TweenAnimation)
public:
    TweenType animationType = TweenType::Move;
    std::string id;
    float duration = 1;
    float delay = 0;
    Ease easeType = Ease::OutQuad;
    AnimationCurve easeCurve;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool isFrom = false;
    bool isRelative = false;
    vec3 endValueV3{0};
    float endValueFloat = 0;
    Color endValueColor = Color::White();
    int vibrato = 10;
    float elasticity = 1;
    float randomness = 90;
    std::string colorProperty = "_Color";
    bool autoPlay = true;
    bool autoKill = true;
    bool isIndependentUpdate = false;
    bool isValid = true;  // false: no tween is built on wake
    Ref<GameObject> target;
    // Template bindings, then code listeners, each time the tween completes.
    UiEvent<> onComplete;

    // (Re)builds the tween from the fields, killing the previous one.
    void CreateTween();
    TweenHandle tween() const { return tween_; }

    void Play();
    void Pause();
    void TogglePause();
    void Restart();  // from the start, delay included
    void Rewind();   // back to the start and paused, delay included
    void PlayForward();
    void PlayBackwards();
    void Complete();
    void Kill();

    // The same, on the tweens of this object's tween components with that id.
    void PlayById(const std::string& id);
    void RestartById(const std::string& id);
    void RewindById(const std::string& id);
    void PlayForwardById(const std::string& id);
    void PlayBackwardsById(const std::string& id);
    void CompleteById(const std::string& id);
    void KillById(const std::string& id);

    // Copies what defines the motion (type, duration, delay, ease and curve, id, from flag, end
    // values, loops and loop type, shake/punch shape, colour property) from another component,
    // typically one on a template; play and update flags, the target and events stay.
    void CopySettingsFrom(const TweenAnimation& other);

    void Awake() override;
    void OnDestroy() override;
    ~TweenAnimation() override;
    static void Describe(Describer& d);

private:
    template <class F>
    void ForId(const std::string& id, F f);
    TweenHandle tween_;
};

}  // namespace engine
