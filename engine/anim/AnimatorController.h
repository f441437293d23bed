#pragma once
// The state machine an Animator plays: parameters, layers of states with clips, transitions with
// conditions, any-state transitions and state behaviours. One file per controller,
// assets/animators/<Name>.json:
//
//   {"parameters": [{"name": "isShooting", "type": "bool"},
//                   {"name": "ShootSpeed", "type": "float", "default": 1},
//                   {"name": "WeaponType", "type": "int", "default": 0},
//                   {"name": "OnHurt", "type": "trigger"}],
//    "clips": {"Idle01": {"length": 1, "loop": true},
//              "Shoot01": {"length": 0.167, "loop": true,
//                          "events": [{"time": 0.05, "function": "OnPlayerFireKeyFrame"}]}},
//    "layers": [{"name": "Base Layer", "default": "Idle", "weight": 1,
//      "states": [
//        {"name": "Idle", "clip": "Idle01",
//         "transitions": [{"to": "Shoot", "conditions": [{"parameter": "isShooting"}]}]},
//        {"name": "Shoot", "clip": "Shoot01", "speed": 1, "speedParameter": "ShootSpeed",
//         "behaviours": [{"type": "ChargeListener"}],
//         "transitions": [{"to": "Idle", "conditions": [{"parameter": "isShooting", "mode": "false"}],
//                          "duration": 0.1}]},
//        {"name": "Hurt", "clip": "Damage01",
//         "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]}],
//      "anyState": [{"to": "Hurt", "conditions": [{"parameter": "OnHurt"}]}]}]}
//
// Parameters: "type" bool | int | float | trigger, "default" optional (false / 0).
// States: "clip" names a clip of this file's "clips" or a clip file (<Name>.anim); "speed"
// (default 1); "speedParameter" names a float parameter that multiplies the speed; "behaviours".
// A layer's "default" state is its first state when not given; "weight" (default 1) blends the
// layer's bone poses over the layers before it (events and behaviours run whatever the weight).
// Transitions: "to" a state of the same layer; "conditions" all must hold; "hasExitTime" (default
// false) with "exitTime" in normalised time (default 1; below 1 on a looping state it is reached
// once per loop); "duration" of the cross-fade in seconds (default 0); "interruption" none
// (default: nothing cuts the fade short) | source (the any-state transitions and the source
// state's own may; the fade is dropped) | destination (the any-state ones and the destination's
// own may; the fade completes first); "canTransitionToSelf" (any-state only, default true; a
// transition to the state already playing restarts it at once, exit before the new entry).
// A transition needs a condition or an exit time. Conditions: {"parameter", "mode", "value"} with
// mode true | false (bool), trigger (trigger; the default for trigger parameters, as true is for
// bool ones), equals | notEqual (int), greater | less (int, float). A transition taken consumes the
// triggers of its conditions. Any-state transitions are tried before the current state's, each list
// in order; at most one transition starts per layer per step.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Resources.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Trigger, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

enum class TransitionInterruption { None, Source, Destination };

struct AnimatorTransition {
    int destination = -1;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;  // seconds
    TransitionInterruption interruption = TransitionInterruption::None;
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::string fullName;                 // "<layer>.<state>"
    std::shared_ptr<AnimationClip> clip;  // null: an empty state of 1 s
    float speed = 1;
    int speedParameter = -1;
    std::vector<AnimatorTransition> transitions;
    // Prototypes with the fields from the file; each animator clones its own.
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    std::vector<const BehaviourInfo*> behaviourTypes;
    std::vector<int> trackBones;  // per clip track: index into the controller's bones

    float clipLength() const { return clip ? clip->length : 1.f; }
    bool loop() const { return clip && clip->loop; }
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
};

// Every bone some clip of the controller animates, with the channels animated.
struct AnimatorBone {
    std::string path;
    bool position = false, rotation = false, scale = false;
};

class AnimatorController : public Asset {
public:
    std::string file;  // for log lines
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<AnimatorBone> bones;

    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;

    // Reads a controller; problems inside are logged (file, layer, state, name) and the faulty
    // part skipped. Null when the text is not JSON or not a controller object.
    static std::shared_ptr<AnimatorController> FromJson(const Json& j, const std::string& name,
                                                        const std::string& file);
    static std::shared_ptr<AnimatorController> FromText(std::string_view text, const std::string& name,
                                                        const std::string& file = "<controller>");

    void LogErrorOnce(const std::string& key, std::string_view message) const;

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> parameterIndex_;
    std::vector<std::unordered_map<std::string, int, NameHash, std::equal_to<>>> stateIndex_;
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> inlineClips_;
    mutable std::set<std::string> logged_;
    friend struct ControllerReader;
};

}  // namespace engine
