#pragma once
// Tweens: a value of a target (a transform's position, rotation or scale, a graphic's or canvas
// group's alpha, a colour) driven from a start to an end over a duration, after a delay, with an
// ease, loops and a completion action. They advance after the animators each frame, on game time
// (frozen at time scale 0) or, when independent, on real time.
//
//   auto h = tween::Fade(text, 0, 0.5f).SetDelay(0.5f).SetEase(Ease::OutQuint).OnComplete([] {...});
//   h.Rewind();            // back to the start value, paused, delay included again
//   tween::WithId("tipIn").Restart();
//   tween::Under(panel).PlayBackwards();   // every tween component on panel and below
//
// A tween starts on the first frame after it is made and takes its start value then (after its
// delay); From() swaps start and end and takes the current value at once. A tween whose target is
// destroyed is killed. Once killed (by Kill, or on completion with autoKill), a handle does nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;
class GameObject;
class Graphic;
class CanvasGroup;
class Renderer;

enum class LoopType { Restart, Yoyo, Incremental };
ENGINE_ENUM(LoopType, {"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo},
            {"Incremental", LoopType::Incremental})

namespace detail {
struct TweenCore;
}

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // Settings (chainable; best set in the frame the tween is made).
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetEase(const AnimationCurve& curve);
    // loops: 1 plays once, -1 forever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetId(std::string id);
    // true: runs on real time, also at time scale 0.
    TweenHandle& SetUpdate(bool independent);
    TweenHandle& SetAutoKill(bool autoKill);
    // The end value counts from the start value.
    TweenHandle& SetRelative(bool relative = true);
    // Plays from the end value to the current one; the target takes the end value now.
    TweenHandle& From();
    TweenHandle& OnComplete(std::function<void()> fn);
    // When a rewind or backward play reaches the start.
    TweenHandle& OnRewind(std::function<void()> fn);

    // Control.
    void Play();
    void Pause();
    void TogglePause();
    void Restart(bool includeDelay = true);
    void Rewind(bool includeDelay = true);
    void PlayForward();
    void PlayBackwards();
    void Complete();
    void Kill(bool complete = false);

    bool isActive() const;   // made and not killed
    bool isPlaying() const;  // active, not paused, not complete, not at its rewound start
    bool isComplete() const;
    bool isBackwards() const;
    const std::string& id() const;
    float duration() const;
    float delay() const;
    // Seconds into the current loop (delay excluded) and loops completed.
    float elapsed() const;
    int completedLoops() const;

    explicit operator bool() const { return isActive(); }
    detail::TweenCore* core() const { return core_.get(); }

private:
    std::shared_ptr<detail::TweenCore> core_;
};

// Several tweens at once (by id, under an object); the same controls as one tween.
class TweenGroup {
public:
    std::vector<TweenHandle> tweens;
    size_t size() const { return tweens.size(); }
    bool empty() const { return tweens.empty(); }
    void Play();
    void Pause();
    void TogglePause();
    void Restart(bool includeDelay = true);
    void Rewind(bool includeDelay = true);
    void PlayForward();
    void PlayBackwards();
    void Complete();
    void Kill(bool complete = false);
};

enum class TransformPart { Position, Rotation, Scale };

namespace tween {

// Transform tweens (Move and Rotate in world space, the Local forms in the parent's space;
// rotations take the shortest way to the end angles).
TweenHandle Move(Transform* t, vec3 end, float duration);
TweenHandle MoveLocal(Transform* t, vec3 end, float duration);
TweenHandle Rotate(Transform* t, vec3 endEuler, float duration);
TweenHandle RotateLocal(Transform* t, vec3 endEuler, float duration);
TweenHandle Scale(Transform* t, vec3 end, float duration);
TweenHandle Scale(Transform* t, float end, float duration);
// A kick away from the local value and back, swinging vibrato times (elasticity 0..1: how far
// it swings past the start on the way back).
TweenHandle Punch(Transform* t, TransformPart part, vec3 punch, float duration, int vibrato = 10,
                  float elasticity = 1);
// Random local offsets within the strength, vibrato changes per second, fading out.
TweenHandle Shake(Transform* t, TransformPart part, vec3 strength, float duration, int vibrato = 10,
                  float randomness = 90);

// Alpha and colour of a Text or Image, a canvas group's alpha, a renderer's material colour
// property (its own material copy).
TweenHandle Fade(Graphic* g, float endAlpha, float duration);
TweenHandle Fade(CanvasGroup* g, float endAlpha, float duration);
TweenHandle Fade(Renderer* r, float endAlpha, float duration, const std::string& property = "_Color");
TweenHandle ColorTo(Graphic* g, Color end, float duration);
TweenHandle ColorTo(Renderer* r, Color end, float duration, const std::string& property = "_Color");

// A tween of any value: get reads the current value, set writes it. `owner` bounds its life.
TweenHandle Custom(Object* owner, std::function<vec4()> get, std::function<void(vec4)> set, vec4 end,
                   float duration);

// Every live tween with this id (components and code tweens).
TweenGroup WithId(const std::string& id);
// The tweens of every tween component on the object and below (inactive ones included).
TweenGroup Under(GameObject* root);
// Every live tween whose target is this object or component.
TweenGroup OfTarget(const Object* target);
void KillAll(bool complete = false);
int ActiveCount();

}  // namespace tween
}  // namespace engine
