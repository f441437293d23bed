#pragma once
// Plays an AnimatorController on its object: parameters, states, transitions, clip events and
// bone tracks, advanced once per frame after Update and before LateUpdate (a LateUpdate edit of
// an animated bone lasts until the next frame's step).
//
// A value set reads back at once. Events call the named method on the components of this
// object (GameObject::SendMessage), once per crossed cycle. The animator starts in each layer's
// default state at its first step; when it is disabled or its object deactivated it forgets its
// states and parameters and restores the bones' rest pose, so a pooled object comes back in the
// default state with default parameters. Behaviour instances live as long as the animator.
//
// Template JSON: {"type": "Animator", "controller": "Zombie", "speed": 1}
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/detail/Playback.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimatorStateInfo {
    const AnimatorState* state = nullptr;  // null when nothing plays
    // Play time in clip lengths: 1.0 after one full play, growing past 1 on looping states and on
    // states that stay after their clip ended.
    float normalizedTime = 0;
    float length = 0;           // seconds per normalised unit: clip length / |speed x multiplier|
    float speed = 1;            // the state's speed
    float speedMultiplier = 1;  // the value of its speed parameter (1 without one)
    bool loop = false;

    // The state's name, or "<layer>.<state>".
    bool IsName(std::string_view name) const;
    const std::string& name() const;
};

class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    Animator();
    ~Animator() override;
    static void Describe(Describer& d);

    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    // A new controller: states, parameters, behaviours and bones are set up afresh.
    void SetController(std::shared_ptr<AnimatorController> c);

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }

    // Parameters by name. An unknown name or a value of the wrong type logs one line per controller
    // and name, and changes nothing (getters answer false / 0).
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;  // also a trigger's pending state
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // Jumps to a state at once (exit and enter behaviours run in the call). Layer -1: the first
    // layer with a state of that name. Without a normalised time a state that already plays goes
    // on; with one it restarts there.
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());

    int layerCount() const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    // Before the first step: the default state at time 0.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination of the running transition (an empty info when there is none).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Behaviours of every state and layer of this animator, by base type.
    template <class T>
    std::vector<T*> GetBehaviours();
    template <class T>
    T* GetBehaviour();

    // Binds the bones again (after the hierarchy changed) and returns to the default states with
    // default parameters.
    void Rebind();

    // One animator step (the frame loop calls it; tests may too).
    void Step(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        double time = 0;      // play time in seconds of clip time, unwrapped
        double prevTime = 0;  // before the last advance
        bool fresh = true;    // not yet advanced since it started
        long enteredStep = -1;
    };
    struct LayerRun {
        Playing current, next;
        bool inTransition = false;
        AnimatorTransition transition;  // the running one (a copy: the controller may change)
        float transitionTime = 0;
        float weight = 1;
        unsigned generation = 0;  // bumped by every state change
    };
    enum class Hook { Enter, Update, Exit };

    void EnsureSetUp();
    void BindBones();
    void ResetRuntime(bool restorePose);
    int ParamIndex(std::string_view name, AnimatorParameterType type, const char* call) const;
    AnimatorStateInfo InfoOf(int layer, const Playing& p) const;
    float StateSpeed(const AnimatorState& s) const;
    void Advance(int layer, Playing& p, float dt);
    // The calls below run events and behaviours; they answer false when a callback changed this
    // layer's state or reset the animator, so the caller stops touching it for this step.
    bool FireEvents(int layer, Playing& p);
    bool CallBehaviours(int layer, const Playing& p, Hook hook);
    bool StartTransition(int layer, const AnimatorTransition& t);
    bool CompleteTransition(int layer);
    bool Same(int layer, unsigned resets, unsigned generation) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(int layer, const Playing& p, const AnimatorTransition& t) const;
    const AnimatorTransition* FindTransition(int layer) const;
    void StepLayer(int layer, float dt);
    void ApplyPose();
    void SampleInto(int layer, const Playing& p, std::vector<detail::BonePose>& pose) const;

    std::shared_ptr<AnimatorController> controller_;
    float speed_ = 1;

    bool setUp_ = false;
    std::shared_ptr<AnimatorController> setUpFor_;  // the controller the runtime below was made for
    std::vector<Param> params_;
    std::vector<LayerRun> layers_;
    // [layer][state] -> this animator's behaviour instances
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> behaviours_;
    std::vector<std::unique_ptr<StateMachineBehaviour>> retired_;  // freed once no call runs
    int callDepth_ = 0;
    std::vector<Ref<Transform>> bones_;
    std::vector<detail::BonePose> restPose_, pose_, layerPose_, nextPose_;
    unsigned resets_ = 0;
    long steps_ = 0;
    bool registered_ = false;
};

template <class T>
std::vector<T*> Animator::GetBehaviours() {
    EnsureSetUp();
    std::vector<T*> out;
    for (auto& layer : behaviours_)
        for (auto& state : layer)
            for (auto& b : state)
                if (T* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    return out;
}

template <class T>
T* Animator::GetBehaviour() {
    EnsureSetUp();
    for (auto& layer : behaviours_)
        for (auto& state : layer)
            for (auto& b : state)
                if (T* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
}

}  // namespace engine
