#pragma once
// The older per-object clip player: named clips, one playing at a time, once, looping or held at
// the end; clip events and bone tracks as with the Animator (bone paths relative to this object).
//
// Template JSON: {"type": "Animation", "clip": "Mod_zhalan0", "clips": ["Run01", "Idle01"],
//                 "playAutomatically": true, "wrapMode": "Default"}
// Clips are clip files (<Name>.anim) by name; "clip" is the default one (also playable by name).
// With playAutomatically the default clip starts whenever the component is enabled.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/detail/Playback.h"
#include "engine/core/Component.h"

namespace engine {

// Default: the clip's own loop flag (looping, or once). Once: stops at the end, the end pose
// stays. Loop: repeats. ClampForever: holds the end pose and counts as playing until stopped.
enum class WrapMode { Default, Once, Loop, ClampForever };
ENGINE_ENUM(WrapMode, {"Default", WrapMode::Default}, {"Once", WrapMode::Once}, {"Loop", WrapMode::Loop},
            {"ClampForever", WrapMode::ClampForever})

// The play state of one clip of an Animation.
struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    WrapMode wrapMode = WrapMode::Default;  // Default: the component's, then the clip's
    float speed = 1;
    double time = 0;  // seconds since the play started (unwrapped)
    bool playing = false;

    float length() const { return clip ? clip->length : 0.f; }
    float normalizedTime() const {
        return clip && clip->length > 0 ? static_cast<float>(time / clip->length) : 0.f;
    }
};

class Animation : public Component {
    ENGINE_COMPONENT(Animation)
public:
    static void Describe(Describer& d);
    ~Animation() override;

    std::shared_ptr<AnimationClip> clip;  // the default clip
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    // Starts a clip from its start, stopping the others; a clip that already plays goes on. False
    // (and one log line per clip name) when there is no clip of that name.
    bool Play();
    bool Play(std::string_view name);
    bool Play(std::string_view name, WrapMode mode);
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // The clip of that name and its length in seconds (null / 0 when missing).
    AnimationClip* GetClip(std::string_view name) const;
    float GetClipLength(std::string_view name) const;
    // The play state of a clip (Unity's animation["name"]); null when missing.
    AnimationState* GetState(std::string_view name);
    int GetClipCount() const;
    // Adds a clip made in code under a name (replacing one of the same name).
    void AddClip(std::shared_ptr<AnimationClip> c, std::string_view name);

    // One step (the frame loop calls it).
    void Step(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Bound {
        std::vector<Ref<Transform>> bones;  // per track
    };
    void EnsureStates();
    int FindState(std::string_view name) const;
    void Bind(size_t index);
    void Sample(size_t index);
    WrapMode EffectiveWrap(const AnimationState& s) const;

    std::vector<AnimationState> states_;
    std::vector<Bound> bound_;
    bool built_ = false;
    bool registered_ = false;
    int current_ = -1;
    std::vector<std::string> missingLogged_;
};

}  // namespace engine
