/*
 * Plays an AnimatorController on a game object: it runs a state machine per layer, calls event
 * methods and state behaviours, and writes the blended pose to the bones. Step drives it:
 * StepLayer advances the playing states, fires events and takes transitions, then ApplyPose
 * samples the clips and mixes the layers over the rest pose. Callbacks may call Play or swap the
 * controller in the middle of a step. Two counters expose this, resets_ for the whole animator and
 * a generation per layer; code that calls out compares them afterwards and stops if they moved.
 * EnsureSetUp rebuilds the runtime data lazily whenever controller_ differs from setUpFor_.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator)

void Animator::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("controller", &Animator::controller_);
    d.Field("speed", &Animator::speed_);
}

// Matches either the short or the full name; without a state no name matches.
bool AnimatorStateInfo::IsName(std::string_view n) const {
    return state && (n == state->name || n == state->fullName);
}

const std::string& AnimatorStateInfo::name() const {
    // A static empty string gives the returned reference something that outlives the call when
    // there is no state.
    static const std::string none;
    return state ? state->name : none;
}

Animator::Animator() = default;

Animator::~Animator() {
    // Covers an animator destroyed while still enabled; after OnDisable the flag is already false.
    if (registered_) anim::Unregister(this);
}

void Animator::Awake() {
    EnsureSetUp();
    // Bound again here: a controller given before the hierarchy was complete may have missed bones.
    if (setUpFor_) BindBones();
}

void Animator::OnEnable() {
    EnsureSetUp();
    anim::Register(this);
    registered_ = true;
}

void Animator::OnDisable() {
    anim::Unregister(this);
    registered_ = false;
    // Parameters, layers and bones go back to their starting values, so enabling again starts from
    // the default states. The raised resets_ also ends a step that is running when a callback
    // disables the animator.
    ResetRuntime(true);
}

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    if (setUpFor_) {
        // Back to the rest pose of the old controller's bones before the new ones are bound.
        ResetRuntime(true);
    }
    controller_ = std::move(c);
    // Given the controller already in use, this returns early, and the call amounts to the reset
    // above.
    EnsureSetUp();
}

void Animator::EnsureSetUp() {
    // setUp_ lets the first call through even when there is no controller and both pointers are
    // null.
    if (setUp_ && setUpFor_ == controller_) return;
    setUp_ = true;
    // Tells calls further up the stack that their references into layers_ and behaviours_ may no
    // longer hold.
    ++resets_;
    // A behaviour may change the controller from inside one of its own calls: old instances are
    // kept until no call is running.
    for (auto& layer : behaviours_)
        for (auto& state : layer)
            for (auto& b : state) retired_.push_back(std::move(b));
    behaviours_.clear();
    setUpFor_ = controller_;
    params_.clear();
    layers_.clear();
    bones_.clear();
    if (!setUpFor_) return;
    const AnimatorController& c = *setUpFor_;
    params_.resize(c.parameters.size());
    layers_.resize(c.layers.size());
    behaviours_.resize(c.layers.size());
    for (size_t li = 0; li < c.layers.size(); ++li) {
        const AnimatorLayer& layer = c.layers[li];
        behaviours_[li].resize(layer.states.size());
        for (size_t si = 0; si < layer.states.size(); ++si) {
            const AnimatorState& s = layer.states[si];
            // Behaviours are cloned per animator, so objects sharing a controller do not share
            // behaviour state. behaviourTypes runs parallel to behaviours.
            for (size_t bi = 0; bi < s.behaviours.size(); ++bi)
                behaviours_[li][si].emplace_back(s.behaviourTypes[bi]->Clone(*s.behaviours[bi]));
        }
    }
    BindBones();
    // No pose is restored here: BindBones has just read the rest pose from the bones themselves.
    ResetRuntime(false);
}

// Whatever pose the bones have now becomes the rest pose, so they must not be in the middle of an
// animation. The vectors filled here share the index order of the controller's bones.
void Animator::BindBones() {
    const AnimatorController& c = *setUpFor_;
    const size_t n = c.bones.size();
    bones_.assign(n, Ref<Transform>());
    restPose_.assign(n, {});
    pose_.assign(n, {});
    layerPose_.assign(n, {});
    nextPose_.assign(n, {});
    for (size_t b = 0; b < n; ++b) {
        Transform* t = detail::FindBone(transform(), c.bones[b].path);
        // A missing bone keeps a null Ref, which the loops that write poses skip; the other bones
        // still play.
        if (!t) {
            c.LogErrorOnce("bone:" + c.bones[b].path,
                           Str(c.file, ": bone '", c.bones[b].path, "' not found under '",
                               gameObject()->Path(), "'; its tracks are not played"));
            continue;
        }
        bones_[b] = t;
        restPose_[b] = detail::ReadPose(t);
    }
}

// Puts parameters and layers back to the controller's defaults, and on request the bones to their
// rest pose. The current state becomes unset, so the next StepLayer enters the default state
// again. No exit hooks are called.
void Animator::ResetRuntime(bool restorePose) {
    ++resets_;
    if (!setUpFor_) return;
    const AnimatorController& c = *setUpFor_;
    for (size_t i = 0; i < params_.size(); ++i) {
        const AnimatorParameter& p = c.parameters[i];
        params_[i] = Param{p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    for (size_t li = 0; li < layers_.size(); ++li) {
        // The generation is carried over the reset and raised, for example from 7 to 8. Starting
        // again at its initial value could match a number that an outer call has stored.
        const unsigned g = layers_[li].generation;
        layers_[li] = LayerRun{};
        layers_[li].weight = c.layers[li].weight;
        layers_[li].generation = g + 1;
    }
    if (!restorePose) return;
    for (size_t b = 0; b < bones_.size(); ++b) {
        Transform* t = bones_[b].get();
        if (!t) continue;
        // Only the channels flagged for this bone are written, so a position set by other code
        // survives when the controller does not drive positions.
        if (c.bones[b].position) t->SetLocalPosition(restPose_[b].position);
        if (c.bones[b].rotation) t->SetLocalRotation(restPose_[b].rotation);
        if (c.bones[b].scale) t->SetLocalScale(restPose_[b].scale);
    }
}

void Animator::Rebind() {
    EnsureSetUp();
    if (!setUpFor_) return;
    // The reset must come before BindBones, which would otherwise record the animated pose as the
    // rest pose.
    ResetRuntime(true);
    BindBones();
}

// ---- parameters ----

int Animator::ParamIndex(std::string_view name, AnimatorParameterType type, const char* call) const {
    // The const getters also come through here and may be the first use of the animator, hence the
    // cast for the lazy set-up. Without a controller the result is -1 and nothing is logged.
    const_cast<Animator*>(this)->EnsureSetUp();
    if (!setUpFor_) return -1;
    const AnimatorController& c = *setUpFor_;
    const int i = c.FindParameter(name);
    if (i < 0) {
        c.LogErrorOnce(Str("param:", name),
                       Str(c.file, ": ", call, "(\"", name, "\") on the animator of '", gameObject()->Path(),
                           "': the controller has no such parameter"));
        return -1;
    }
    const AnimatorParameterType have = c.parameters[i].type;
    // SetBool and GetBool also work on triggers, which live in the same `b` field. The reverse is
    // refused: SetTrigger on a bool parameter logs an error and changes nothing.
    const bool fits =
        have == type || (type == AnimatorParameterType::Bool && have == AnimatorParameterType::Trigger);
    if (!fits) {
        static const char* const kTypeNames[] = {"float", "int", "bool", "trigger"};
        // The key includes the call, so a wrong SetBool and a wrong GetBool on one parameter each
        // get their own line.
        c.LogErrorOnce(Str("type:", call, ":", name),
                       Str(c.file, ": ", call, "(\"", name, "\") on the animator of '", gameObject()->Path(),
                           "': the parameter is a ", kTypeNames[static_cast<int>(have)], "; ignored"));
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParamIndex(name, AnimatorParameterType::Bool, "SetBool"); i >= 0) params_[i].b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParamIndex(name, AnimatorParameterType::Int, "SetInteger"); i >= 0) params_[i].i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParamIndex(name, AnimatorParameterType::Float, "SetFloat"); i >= 0) params_[i].f = value;
}
void Animator::SetTrigger(std::string_view name) {
    // The flag stays set until a transition with a Trigger condition on it is taken, or until it
    // is cleared by ResetTrigger, SetBool or a reset.
    if (int i = ParamIndex(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) params_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParamIndex(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0)
        params_[i].b = false;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = ParamIndex(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && params_[i].b;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = ParamIndex(name, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? params_[i].i : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = ParamIndex(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? params_[i].f : 0.f;
}

// ---- layers and state info ----

int Animator::layerCount() const {
    // Setting up here lets the layer queries below call layerCount() first and then index layers_
    // within range.
    const_cast<Animator*>(this)->EnsureSetUp();
    return static_cast<int>(layers_.size());
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    // Layer 0 always counts as full weight, as in ApplyPose; a weight stored for it by
    // SetLayerWeight has no effect.
    return layer == 0 ? 1.f : layers_[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) return;
    layers_[layer].weight = std::clamp(weight, 0.f, 1.f);
}

float Animator::StateSpeed(const AnimatorState& s) const {
    // A negative index means no speed parameter. A speed of 2 with a parameter at 0.5 plays at 1;
    // a parameter at 0 freezes the state.
    return s.speed * (s.speedParameter >= 0 ? params_[s.speedParameter].f : 1.f);
}

AnimatorStateInfo Animator::InfoOf(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    if (p.state < 0 || !setUpFor_) return info;
    const AnimatorState& s = setUpFor_->layers[layer].states[p.state];
    const float len = s.clipLength();
    info.state = &s;
    // Whole loops are counted too: 1.25 s into a 0.5 s clip gives 2.5.
    info.normalizedTime = static_cast<float>(p.time / len);
    info.speed = s.speed;
    info.speedMultiplier = s.speedParameter >= 0 ? params_[s.speedParameter].f : 1.f;
    const float k = std::abs(info.speed * info.speedMultiplier);
    // Length as played: a 1 s clip at speed -2 reports 0.5 s. At speed 0 the unscaled length is
    // given instead of dividing by zero. The animator's own speed_ is left out.
    info.length = k > 0 ? len / k : len;
    info.loop = s.loop();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRun& r = layers_[layer];
    if (r.current.state < 0) {
        // Not stepped yet: the default state, about to start.
        Playing p;
        p.state = setUpFor_->layers[layer].defaultState;
        return InfoOf(layer, p);
    }
    return InfoOf(layer, r.current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount() || !layers_[layer].inTransition) return {};
    return InfoOf(layer, layers_[layer].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[layer].inTransition;
}

// ---- stepping ----

bool Animator::Same(int layer, unsigned resets, unsigned generation) const {
    // resets_ must be compared first: after a controller swap layers_ may be shorter, and the
    // short circuit then keeps `layer` from being used as an index.
    return resets_ == resets && layers_[layer].generation == generation;
}

void Animator::Advance(int layer, Playing& p, float dt) {
    const AnimatorState& s = setUpFor_->layers[layer].states[p.state];
    // prevTime to time is the window of this step, which FireEvents and ExitTimeReached both
    // search. With dt 0.1, speed_ 2 and a state speed of 0.5 it moves by 0.1; a negative product
    // moves it backwards.
    p.prevTime = p.time;
    p.time += static_cast<double>(dt) * speed_ * StateSpeed(s);
}

bool Animator::FireEvents(int layer, Playing& p) {
    const AnimatorState& s = setUpFor_->layers[layer].states[p.state];
    // Copied before it is cleared, because the search needs the value from before this step. A
    // state whose time has not moved yet stays fresh.
    const bool fresh = p.fresh;
    if (p.time != p.prevTime) p.fresh = false;
    const AnimationClip* clip = s.clip.get();
    if (!clip || clip->events.empty()) return true;
    const unsigned r0 = resets_, g0 = layers_[layer].generation;
    return detail::ForEachCrossedEvent(
        *clip, clip->loop, p.prevTime, p.time, fresh, [&](const AnimationEvent& e) {
            if (!gameObject()->SendMessage(e.functionName, e.argument))
                clip->LogErrorOnce("event:" + e.functionName,
                                   Str(setUpFor_->file, ": state '", s.fullName, "', clip '", clip->name,
                                       "': no component on '", gameObject()->Path(),
                                       "' has the event method '", e.functionName, "'"));
            // The event method may have called Play or replaced the controller, and then `p` no
            // longer describes the state whose events are being fired.
            return Same(layer, r0, g0);
        });
}

// Returns false only when a hook reset the whole animator, since `list` may then be gone. A hook
// that merely calls Play lets the remaining behaviours run; callers detect that case with Same.
bool Animator::CallBehaviours(int layer, const Playing& p, Hook hook) {
    auto& list = behaviours_[layer][p.state];
    if (list.empty()) return true;
    const AnimatorStateInfo info = InfoOf(layer, p);
    const unsigned r0 = resets_;
    static const char* const kHookNames[] = {"OnStateEnter", "OnStateUpdate", "OnStateExit"};
    for (size_t i = 0; i < list.size(); ++i) {
        StateMachineBehaviour* b = list[i].get();
        // While the depth is above zero, Step does not free retired behaviours, so `b` survives
        // even if its own hook swaps the controller. Catching exceptions keeps the count balanced
        // and lets the next behaviour run.
        ++callDepth_;
        try {
            switch (hook) {
                case Hook::Enter:
                    b->OnStateEnter(this, info, layer);
                    break;
                case Hook::Update:
                    b->OnStateUpdate(this, info, layer);
                    break;
                case Hook::Exit:
                    b->OnStateExit(this, info, layer);
                    break;
            }
        } catch (const std::exception& e) {
            Debug::LogError(Str("Exception in ", b->TypeName(), ".", kHookNames[static_cast<int>(hook)],
                                " on '", gameObject()->Path(), "': ", e.what()));
        } catch (...) {
            Debug::LogError(Str("Exception in ", b->TypeName(), ".", kHookNames[static_cast<int>(hook)],
                                " on '", gameObject()->Path(), "'"));
        }
        --callDepth_;
        if (resets_ != r0) return false;
    }
    return true;
}

// Conditions are joined by "and". An empty list holds, which leaves the decision to the exit time.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    const AnimatorController& c = *setUpFor_;
    for (const AnimatorCondition& cond : t.conditions) {
        const Param& v = params_[cond.parameter];
        const bool isInt = c.parameters[cond.parameter].type == AnimatorParameterType::Int;
        bool ok = false;
        switch (cond.mode) {
            case AnimatorConditionMode::If:
            case AnimatorConditionMode::Trigger:
                // A trigger reads like a bool here; the difference is that StartTransition clears
                // it.
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Equals:
                // The threshold is a float, so it is rounded to the nearest integer before the
                // exact comparison: 2.4 compares as 2.
                ok = v.i == static_cast<int>(std::lround(cond.threshold));
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v.i != static_cast<int>(std::lround(cond.threshold));
                break;
            case AnimatorConditionMode::Greater:
                ok = isInt ? static_cast<float>(v.i) > cond.threshold : v.f > cond.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = isInt ? static_cast<float>(v.i) < cond.threshold : v.f < cond.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(int layer, const Playing& p, const AnimatorTransition& t) const {
    if (!t.hasExitTime) return true;
    const AnimatorState& s = setUpFor_->layers[layer].states[p.state];
    const double len = s.clipLength();
    const double n0 = p.prevTime / len, n1 = p.time / len;
    if (s.loop() && t.exitTime < 1) {
        // Once per loop, in the step that crosses the fraction.
        if (n1 <= n0) return false;
        // The floor rises when a loop passes the fraction. With exitTime 0.75, a step from 1.7 to
        // 1.8 gives floor(1.05) = 1 over floor(0.95) = 0 and passes; the step from 1.8 to 1.9
        // gives 1 and 1 and does not.
        return std::floor(n1 - t.exitTime) > std::floor(n0 - t.exitTime);
    }
    // Unlike the looping case this stays true once reached, so a condition met later can still let
    // the transition go. With exitTime 1 a looping state must finish its first loop.
    return n1 >= t.exitTime;
}

// The first match wins, with any-state transitions tried before the state's own. The layer must
// already have a current state. During a transition the interruption mode decides whether anything
// is searched, and whether the source or the destination supplies the transitions and the time.
const AnimatorTransition* Animator::FindTransition(int layer) const {
    const LayerRun& r = layers_[layer];
    const AnimatorLayer& L = setUpFor_->layers[layer];
    const Playing* from = &r.current;
    if (r.inTransition) {
        if (r.transition.interruption == TransitionInterruption::None) return nullptr;
        if (r.transition.interruption == TransitionInterruption::Destination) from = &r.next;
    }
    for (const AnimatorTransition& t : L.anyStateTransitions) {
        // The state being blended in counts as "self" too; otherwise an any-state transition whose
        // conditions stay true could restart its own blend in each step.
        const bool toSelf =
            t.destination == r.current.state || (r.inTransition && t.destination == r.next.state);
        if (toSelf && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t) && ExitTimeReached(layer, *from, t)) return &t;
    }
    for (const AnimatorTransition& t : L.states[from->state].transitions) {
        // The running transition does not start again.
        if (r.inTransition && from == &r.current && t.destination == r.next.state) continue;
        if (ConditionsHold(t) && ExitTimeReached(layer, *from, t)) return &t;
    }
    return nullptr;
}

bool Animator::StartTransition(int layer, const AnimatorTransition& taken) {
    // A callback may swap the controller: the one holding the transition stays alive meanwhile
    // (only the loader builds transitions, so the reference stays good; copying it would allocate).
    const std::shared_ptr<AnimatorController> keep = controller_;
    const AnimatorTransition& t = taken;
    // Triggers are consumed before any hook runs, so one that a hook sets again remains set for a
    // later transition.
    for (const AnimatorCondition& cond : t.conditions)
        if (cond.mode == AnimatorConditionMode::Trigger) params_[cond.parameter].b = false;
    const unsigned r0 = resets_;
    LayerRun& r = layers_[layer];
    if (r.inTransition) {
        if (r.transition.interruption == TransitionInterruption::Destination) {
            // The destination becomes the current state at once, and the new transition starts
            // from there.
            if (!CompleteTransition(layer)) return false;
        } else {
            // The source stays current and the state being blended in is dropped. It has already
            // had its enter hook, so it gets an exit; the copy is needed because r.next is cleared
            // first.
            const Playing cancelled = r.next;
            r.next = Playing{};
            r.inTransition = false;
            // The layer's own change is counted before calling out, so any later difference from g
            // comes from a callback.
            const unsigned g = ++r.generation;
            if (!CallBehaviours(layer, cancelled, Hook::Exit) || !Same(layer, r0, g)) return false;
        }
    }
    Playing dest;
    dest.state = t.destination;
    dest.enteredStep = steps_;
    // A transition to the state already playing restarts it at once: its behaviours see the exit
    // before the new entry.
    if (t.duration <= 0 || dest.state == r.current.state) {
        const Playing old = r.current;
        r.current = dest;
        const unsigned g = ++r.generation;
        if (!CallBehaviours(layer, old, Hook::Exit) || !Same(layer, r0, g)) return false;
        return CallBehaviours(layer, r.current, Hook::Enter) && Same(layer, r0, g);
    }
    // During a blend the destination is entered now, while the source gets its exit in
    // CompleteTransition.
    r.next = dest;
    r.inTransition = true;
    r.transition = t;
    r.transitionTime = 0;
    const unsigned g = ++r.generation;
    return CallBehaviours(layer, r.next, Hook::Enter) && Same(layer, r0, g);
}

bool Animator::CompleteTransition(int layer) {
    const unsigned r0 = resets_;
    LayerRun& r = layers_[layer];
    const Playing old = r.current;
    // The layer is switched before the exit hook runs, so a hook that queries the animator already
    // sees the new current state.
    r.current = r.next;
    r.next = Playing{};
    r.inTransition = false;
    const unsigned g = ++r.generation;
    return CallBehaviours(layer, old, Hook::Exit) && Same(layer, r0, g);
}

// The order matters: enter, advance, events, finished blend, new transition, updates. After a
// failed check it returns without touching `r`, which may point into a rebuilt layers_.
void Animator::StepLayer(int li, float dt) {
    const AnimatorLayer& L = setUpFor_->layers[li];
    const unsigned r0 = resets_;
    LayerRun* r = &layers_[li];
    unsigned gen = r->generation;
    if (r->current.state < 0) {
        // The default state is entered at its start and then advanced by dt in this same step.
        r->current = Playing{};
        r->current.state = L.defaultState;
        r->current.enteredStep = steps_;
        gen = ++r->generation;
        if (!CallBehaviours(li, r->current, Hook::Enter) || !Same(li, r0, gen)) return;
    }
    Advance(li, r->current, dt);
    if (r->inTransition) {
        Advance(li, r->next, dt);
        // The absolute value lets a blend finish while the animator plays backwards. State speeds
        // do not affect its duration.
        r->transitionTime += dt * std::abs(speed_);
    }
    // Events come before transitions, so a parameter set by an event method can start a transition
    // in the same step.
    if (!FireEvents(li, r->current)) return;
    if (r->inTransition && !FireEvents(li, r->next)) return;
    if (r->inTransition && r->transitionTime >= r->transition.duration) {
        // Finishing first lets FindTransition look at the new current state's transitions without
        // waiting for the next step.
        if (!CompleteTransition(li)) return;
        gen = r->generation;
    }
    if (const AnimatorTransition* t = FindTransition(li)) {
        if (!StartTransition(li, *t)) return;
        // StartTransition raised the generation itself; without the refresh the check below would
        // mistake that for a change by a callback.
        gen = r->generation;
    }
    // Updates go to states that did not start in this step.
    if (r->current.enteredStep != steps_) {
        if (!CallBehaviours(li, r->current, Hook::Update) || !Same(li, r0, gen)) return;
    }
    if (r->inTransition && r->next.enteredStep != steps_) CallBehaviours(li, r->next, Hook::Update);
}

// Bones without a track keep what `pose` already holds, and a state without a clip changes
// nothing. trackBones maps each track to its index in `pose`.
void Animator::SampleInto(int layer, const Playing& p, std::vector<detail::BonePose>& pose) const {
    const AnimatorState& s = setUpFor_->layers[layer].states[p.state];
    if (!s.clip) return;
    const float t = s.clip->ClipTime(p.time);
    const auto& tracks = s.clip->tracks;
    for (size_t k = 0; k < tracks.size(); ++k) detail::SampleTrack(tracks[k], t, pose[s.trackBones[k]]);
}

void Animator::ApplyPose() {
    if (bones_.empty()) return;
    const AnimatorController& c = *setUpFor_;
    // Starting from the rest pose sends a bone back there once no playing state animates it,
    // instead of leaving it at its last written value.
    pose_ = restPose_;
    for (size_t li = 0; li < layers_.size(); ++li) {
        const LayerRun& r = layers_[li];
        if (r.current.state < 0) continue;
        const float w = li == 0 ? 1.f : r.weight;
        if (w <= 0) continue;
        // The layer starts from the result of the layers below, so bones it does not animate pass
        // through unchanged at any weight.
        layerPose_ = pose_;
        SampleInto(static_cast<int>(li), r.current, layerPose_);
        if (r.inTransition) {
            // The incoming state is also sampled over the lower layers, not over the outgoing
            // state, so a bone animated only by the outgoing one fades back to what lies below.
            nextPose_ = pose_;
            SampleInto(static_cast<int>(li), r.next, nextPose_);
            // A blend 0.1 s into a duration of 0.4 s has weight 0.25.
            const float tw = r.transition.duration > 0
                                 ? std::clamp(r.transitionTime / r.transition.duration, 0.f, 1.f)
                                 : 1.f;
            for (size_t b = 0; b < layerPose_.size(); ++b)
                layerPose_[b] = detail::Blend(layerPose_[b], nextPose_[b], tw);
        }
        // At full weight the layer pose simply replaces the result; the swap avoids a copy, and
        // layerPose_ is overwritten before its next use.
        if (w >= 1)
            pose_.swap(layerPose_);
        else
            for (size_t b = 0; b < pose_.size(); ++b) pose_[b] = detail::Blend(pose_[b], layerPose_[b], w);
    }
    for (size_t b = 0; b < bones_.size(); ++b) {
        Transform* t = bones_[b].get();
        if (!t) continue;
        if (c.bones[b].position) t->SetLocalPosition(pose_[b].position);
        if (c.bones[b].rotation) t->SetLocalRotation(pose_[b].rotation);
        if (c.bones[b].scale) t->SetLocalScale(pose_[b].scale);
    }
}

void Animator::Step(float dt) {
    EnsureSetUp();
    // Step can be reached from inside a behaviour's hook, and then the retired instances may still
    // be executing.
    if (callDepth_ == 0) retired_.clear();
    if (!setUpFor_ || layers_.empty()) return;
    const std::shared_ptr<AnimatorController> keep = setUpFor_;  // a callback may swap the controller
    // States entered from here on carry this number and get no update until the next step. One
    // entered by Play between steps carries the previous number and is updated in the next.
    ++steps_;
    const unsigned r0 = resets_;
    for (size_t li = 0; li < layers_.size(); ++li) {
        StepLayer(static_cast<int>(li), dt);
        // After a reset the remaining layers and the pose belong to old data, so the step ends
        // without writing any bones.
        if (resets_ != r0) return;
    }
    ApplyPose();
}

// ---- Play ----

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    EnsureSetUp();
    if (!setUpFor_) return;
    const AnimatorController& c = *setUpFor_;
    int li = -1, si = -1;
    // A negative layer searches the layers in order and takes the first that has the state. An
    // index past the end leaves si at -1 and ends in the error below.
    if (layer < 0) {
        for (int l = 0; l < static_cast<int>(c.layers.size()) && si < 0; ++l)
            if ((si = c.FindState(l, stateName)) >= 0) li = l;
    } else if (layer < static_cast<int>(c.layers.size())) {
        li = layer;
        si = c.FindState(layer, stateName);
    }
    if (si < 0) {
        c.LogErrorOnce(Str("play:", layer, ":", stateName),
                       Str(c.file, ": Play(\"", stateName, "\", layer ", layer, ") on the animator of '",
                           gameObject()->Path(), "': no such state"));
        return;
    }
    const std::shared_ptr<AnimatorController> keep = setUpFor_;
    LayerRun& r = layers_[li];
    // Negative infinity stands for "no particular time": a state already playing outside a
    // transition is then left alone, and otherwise the state starts at 0. Any other value restarts
    // it there.
    const bool restart = !(std::isinf(normalizedTime) && normalizedTime < 0);
    if (!restart && r.current.state == si && !r.inTransition) return;
    const Playing oldCurrent = r.current, oldNext = r.next;
    const bool hadNext = r.inTransition;
    r.current = Playing{};
    r.current.state = si;
    // 0.5 on a 2 s clip starts at 1 s. Setting prevTime to the same value means the skipped part
    // is not seen as crossed, so its events do not fire.
    r.current.time = r.current.prevTime =
        restart ? normalizedTime * c.layers[li].states[si].clipLength() : 0.0;
    r.current.enteredStep = steps_;
    r.next = Playing{};
    r.inTransition = false;
    const unsigned r0 = resets_, g = ++r.generation;
    // The new state is already in place when the hooks run. Exits go to the interrupted
    // destination first and then to the old current state, if the layer had one; a hook that
    // changes the layer again cancels the calls still to come.
    if (hadNext && (!CallBehaviours(li, oldNext, Hook::Exit) || !Same(li, r0, g))) return;
    if (oldCurrent.state >= 0 && (!CallBehaviours(li, oldCurrent, Hook::Exit) || !Same(li, r0, g))) return;
    CallBehaviours(li, r.current, Hook::Enter);
}

}  // namespace engine
