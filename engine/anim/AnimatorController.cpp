/*
 * Turns a controller's JSON into an AnimatorController whose names are resolved to indices, and
 * answers lookups by name on the result. A load runs from the registered resource loader through
 * FromText, which parses, to FromJson, which creates the controller and lets a ControllerReader
 * fill it. The reader takes parameters and inline clips first, then the layers, whose transitions
 * wait in a list until the layer's state names are known. Faults are logged and counted in
 * loadProblems while reading goes on, so a controller can come back with parts left out. The
 * indices given out are vector positions, so those vectors must not be reordered afterwards.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"

namespace engine {

// The result is a position in parameters, or -1 for an unknown name. The map's hash and comparison
// are transparent, so the string_view is looked up without building a std::string.
int AnimatorController::FindParameter(std::string_view name) const {
    auto it = parameterIndex_.find(name);
    return it == parameterIndex_.end() ? -1 : it->second;
}

// The layer number counts the layers that were kept, since stateIndex_ grows together with layers:
// when the file's second layer is skipped, its third one answers to index 1. A layer out of range
// gives -1, the same as an unknown state.
int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(stateIndex_.size())) return -1;
    auto it = stateIndex_[layer].find(name);
    return it == stateIndex_[layer].end() ? -1 : it->second;
}

// Repeats are recognised by the key alone, so a second message under the same key is dropped even
// if its text differs. The set is mutable to let const lookups log, and it belongs to the
// controller: a newly loaded one logs again.
void AnimatorController::LogErrorOnce(const std::string& key, std::string_view message) const {
    if (logged_.insert(key).second) Debug::LogError(message);
}

// Reads one controller file; every problem is one log line naming the file and where in it.
struct ControllerReader {
    // Both members are references, so the reader must not outlive the controller and the string it
    // was made with.
    AnimatorController& c;
    const std::string& file;

    // Logs and counts together, which keeps loadProblems in step with the log. It can be const
    // because the counter belongs to the controller behind the reference. An empty where leaves
    // out the middle part of the line.
    void Error(std::string_view where, std::string_view message) const {
        ++c.loadProblems;
        Debug::LogError(where.empty() ? Str(file, ": ", message) : Str(file, ": ", where, ": ", message));
    }

    static std::string StateWhere(const AnimatorLayer& layer, std::string_view state) {
        return Str("layer '", layer.name, "', state '", state, "'");
    }

    // Must run before any layer is read: conditions and speed parameters store the indices handed
    // out here.
    void ReadParameters(const Json& j) {
        if (!j.is_array()) return Error("parameters", "expected an array");
        for (const Json& p : j) {
            // The order of these tests matters: operator[] on a const Json is undefined for a
            // missing key, so contains() has to come first. The same pattern recurs throughout the
            // reader.
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("type") ||
                !p["type"].is_string()) {
                Error("parameters", Str("entry ", p.dump(), " needs a name and a type; skipped"));
                continue;
            }
            AnimatorParameter par;
            par.name = p["name"].get<std::string>();
            const std::string type = p["type"].get<std::string>();
            const std::string where = Str("parameter '", par.name, "'");
            if (type == "bool")
                par.type = AnimatorParameterType::Bool;
            else if (type == "int")
                par.type = AnimatorParameterType::Int;
            else if (type == "float")
                par.type = AnimatorParameterType::Float;
            else if (type == "trigger")
                par.type = AnimatorParameterType::Trigger;
            else {
                Error(where, Str("unknown type '", type, "' (bool, int, float or trigger); skipped"));
                continue;
            }
            // The first definition wins. Skipping before anything is stored keeps the indices of
            // the parameters already read valid.
            if (c.parameterIndex_.count(par.name)) {
                Error(where, "defined twice; the second is skipped");
                continue;
            }
            // A default that doesn't fit is reported, but the parameter stays with false or 0, so
            // conditions that name it still resolve.
            if (p.contains("default")) {
                const Json& d = p["default"];
                bool ok = true;
                switch (par.type) {
                    case AnimatorParameterType::Float:
                        // Any JSON number will do here, so a default of 1 is read as 1.0.
                        ok = d.is_number();
                        if (ok) par.defaultFloat = d.get<float>();
                        break;
                    case AnimatorParameterType::Int:
                        // Stricter than the float case: the parser stores 1.0 as a floating-point
                        // number, so an int parameter refuses it while 1 passes.
                        ok = d.is_number_integer();
                        if (ok) par.defaultInt = d.get<int>();
                        break;
                    case AnimatorParameterType::Bool:
                    case AnimatorParameterType::Trigger:
                        ok = d.is_boolean();
                        if (ok) par.defaultBool = d.get<bool>();
                        break;
                }
                if (!ok) Error(where, Str("default ", d.dump(), " does not fit the type ", type));
            }
            for (auto it = p.begin(); it != p.end(); ++it)
                if (it.key() != "name" && it.key() != "type" && it.key() != "default")
                    Error(where, Str("unknown key '", it.key(), "'"));
            // The size before the push is the index the parameter is about to get: 0 for the
            // first, 1 for the second. The name has to be used here, before par is moved away on
            // the next line.
            c.parameterIndex_[par.name] = static_cast<int>(c.parameters.size());
            c.parameters.push_back(std::move(par));
        }
    }

    void ReadClips(const Json& j) {
        if (!j.is_object()) return Error("clips", "expected an object of clips by name");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (auto clip = AnimationClip::FromJson(it.value(), it.key(), file)) {
                // Problems of an inline clip are counted once, here; ReadLayer leaves inline clips
                // out of its own count for that reason.
                c.loadProblems += clip->loadProblems;
                c.inlineClips_[it.key()] = clip;
            } else {
                // No clip came back, so there is no counter to add; the lost clip counts as one
                // problem and its name stays undefined.
                ++c.loadProblems;
            }
    }

    // A clip defined in the controller file hides a resource of the same name. The result may be
    // null, which the caller has to check.
    std::shared_ptr<AnimationClip> FindClip(const std::string& name) {
        if (auto it = c.inlineClips_.find(name); it != c.inlineClips_.end()) return it->second;
        return Resources::Load<AnimationClip>(name);
    }

    // Errors here drop the whole transition: a transition missing one of its conditions would fire
    // when it should not.
    bool ReadCondition(const Json& j, const std::string& whereIn, AnimatorCondition& out) {
        const std::string where = whereIn;
        // Hides the member of the same name for the rest of this method, so that each message says
        // what happens to the transition. The explicit this-> reaches the member; without it the
        // name would not mean the outer function.
        auto Error = [this](const std::string& w, const std::string& m) {
            this->Error(w, m + "; transition skipped");
        };
        if (!j.is_object() || !j.contains("parameter") || !j["parameter"].is_string()) {
            Error(where, Str("condition ", j.dump(), " needs a \"parameter\" name"));
            return false;
        }
        const std::string name = j["parameter"].get<std::string>();
        out.parameter = c.FindParameter(name);
        if (out.parameter < 0) {
            Error(where, Str("condition names the unknown parameter '", name, "'"));
            return false;
        }
        const AnimatorParameterType type = c.parameters[out.parameter].type;
        // Without a mode, a bool parameter is tested for true and a trigger for being set. Numbers
        // have no natural default, so an int or float condition must name its comparison.
        std::string mode;
        if (j.contains("mode")) {
            if (!j["mode"].is_string()) {
                Error(where, Str("condition on '", name, "': mode must be a string"));
                return false;
            }
            mode = j["mode"].get<std::string>();
        } else if (type == AnimatorParameterType::Bool) {
            mode = "true";
        } else if (type == AnimatorParameterType::Trigger) {
            mode = "trigger";
        } else {
            Error(where, Str("condition on '", name, "' needs a mode (equals, notEqual, greater or less)"));
            return false;
        }
        const bool isBool = type == AnimatorParameterType::Bool,
                   isTrigger = type == AnimatorParameterType::Trigger,
                   isInt = type == AnimatorParameterType::Int, isFloat = type == AnimatorParameterType::Float;
        bool fits = false, needsValue = false;
        if (mode == "true") {
            // On a trigger parameter, "true" is accepted as another spelling of "trigger" and
            // stored as the same mode.
            out.mode = isTrigger ? AnimatorConditionMode::Trigger : AnimatorConditionMode::If;
            fits = isBool || isTrigger;
        } else if (mode == "false") {
            out.mode = AnimatorConditionMode::IfNot;
            fits = isBool;
        } else if (mode == "trigger") {
            out.mode = AnimatorConditionMode::Trigger;
            fits = isTrigger;
        } else if (mode == "equals" || mode == "notEqual") {
            out.mode = mode == "equals" ? AnimatorConditionMode::Equals : AnimatorConditionMode::NotEqual;
            fits = isInt;
            needsValue = true;
        } else if (mode == "greater" || mode == "less") {
            out.mode = mode == "greater" ? AnimatorConditionMode::Greater : AnimatorConditionMode::Less;
            fits = isInt || isFloat;
            needsValue = true;
        } else {
            Error(where, Str("condition on '", name, "': unknown mode '", mode, "'"));
            return false;
        }
        // By now out already holds a parameter and a mode, so its contents count only when the
        // method answers true; the caller discards it otherwise.
        if (!fits) {
            Error(where, Str("condition on '", name, "': mode '", mode, "' does not fit its type"));
            return false;
        }
        // An int parameter wants a whole number: 3 passes, while 3.0 is refused because the parser
        // keeps it as floating point. The threshold is then held as a float for both kinds of
        // parameter.
        if (needsValue) {
            if (!j.contains("value") || !j["value"].is_number() ||
                (isInt && !j["value"].is_number_integer())) {
                Error(where, Str("condition on '", name, "': mode '", mode, "' needs a ",
                                 isInt ? "whole number" : "number", " \"value\""));
                return false;
            }
            out.threshold = j["value"].get<float>();
        }
        return true;
    }

    // Destinations are resolved once every state of the layer is known.
    struct PendingTransition {
        // Index the source state will have in its layer.
        int state;  // -1 for any-state
        std::string to;
        std::string where;
        // Complete except for destination, which stays -1 until ReadLayer looks up the target
        // name.
        AnimatorTransition t;
    };

    // After a bad value the loop carries on and only clears ok, so one load reports the faults of
    // all keys rather than just the first. The caller must drop out when the answer is false, as
    // it may be half filled.
    bool ReadTransition(const Json& j, const std::string& where, PendingTransition& out, bool anyState) {
        if (!j.is_object() || !j.contains("to") || !j["to"].is_string()) {
            Error(where, Str("transition ", j.dump(), " needs a \"to\" state name; skipped"));
            return false;
        }
        out.to = j["to"].get<std::string>();
        out.where = Str(where, ", transition to '", out.to, "'");
        AnimatorTransition& t = out.t;
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            const Json& v = it.value();
            if (k == "to") continue;
            if (k == "conditions") {
                if (!v.is_array()) {
                    Error(out.where, "conditions must be an array; transition skipped");
                    ok = false;
                    continue;
                }
                for (const Json& cj : v) {
                    AnimatorCondition cond;
                    if (ReadCondition(cj, out.where, cond))
                        t.conditions.push_back(cond);
                    else
                        ok = false;
                }
            } else if (k == "hasExitTime" && v.is_boolean()) {
                // Key and value type are tested together, so a known key with an unsuitable value
                // falls through to the "bad value" branch below. An exitTime of -0.5, for example,
                // fails the >= 0 test and ends there, which drops the transition.
                t.hasExitTime = v.get<bool>();
            } else if (k == "exitTime" && v.is_number() && v.get<float>() >= 0) {
                t.exitTime = v.get<float>();
            } else if (k == "duration" && v.is_number() && v.get<float>() >= 0) {
                t.duration = v.get<float>();
            } else if (k == "canTransitionToSelf" && v.is_boolean()) {
                // Reported on a state's own transition, yet ok stays true and the transition is
                // kept.
                if (!anyState) Error(out.where, "canTransitionToSelf applies to any-state transitions only");
                t.canTransitionToSelf = v.get<bool>();
            } else if (k == "interruption" && v.is_string() &&
                       (v == "none" || v == "source" || v == "destination")) {
                t.interruption = v == "none"     ? TransitionInterruption::None
                                 : v == "source" ? TransitionInterruption::Source
                                                 : TransitionInterruption::Destination;
            } else if (k == "hasExitTime" || k == "exitTime" || k == "duration" ||
                       k == "canTransitionToSelf" || k == "interruption") {
                Error(out.where, Str("bad value ", v.dump(), " for '", k, "'; transition skipped"));
                ok = false;
            } else {
                // A key nobody knows is reported without dropping the transition, unlike a bad
                // value for a known one.
                Error(out.where, Str("unknown key '", k, "'"));
            }
        }
        if (!ok) return false;  // the line above said why
        // With neither there is nothing to wait for: an empty condition list is always satisfied.
        // So {"to": "Idle", "duration": 0.1} is refused.
        if (t.conditions.empty() && !t.hasExitTime) {
            Error(out.where, "a transition needs a condition or an exit time; skipped");
            return false;
        }
        return true;
    }

    // Builds one prototype per usable entry and fills its fields through the registry's type
    // information. An entry that is skipped adds to neither of the state's two behaviour lists.
    void ReadBehaviours(const Json& j, const std::string& where, AnimatorState& state) {
        if (!j.is_array()) return Error(where, "behaviours must be an array");
        for (const Json& b : j) {
            if (!b.is_object() || !b.contains("type") || !b["type"].is_string()) {
                Error(where, Str("behaviour ", b.dump(), " needs a \"type\" name; skipped"));
                continue;
            }
            const std::string type = b["type"].get<std::string>();
            const BehaviourInfo* info = BehaviourRegistry::Find(type);
            if (!info) {
                Error(where, Str("unknown behaviour type '", type, "'; skipped"));
                continue;
            }
            // Ownership is taken at once, so the instance is freed if anything below throws before
            // it reaches the state.
            std::unique_ptr<StateMachineBehaviour> proto(info->create());
            LoadContext ctx;
            ctx.file = Str(file, ": ", where, ", behaviour ", type);
            for (auto it = b.begin(); it != b.end(); ++it) {
                if (it.key() == "type") continue;
                ctx.field = it.key();
                const FieldInfo* f = info->FindField(it.key());
                // An unknown field costs one logged error; the behaviour is kept with the other
                // fields set.
                if (!f)
                    ctx.Error("the behaviour has no field of this name");
                else
                    f->fromJson(static_cast<void*>(proto.get()), it.value(), ctx);
            }
            ctx.field.clear();
            // Deferred work runs once all fields of the prototype are read. It is moved to a local
            // first, so the loop doesn't walk a container that a fix-up might still add to.
            auto fixups = std::move(ctx.deferred);
            for (auto& fix : fixups) fix();
            // Added after the fix-ups, so that errors they record in ctx are counted too.
            c.loadProblems += ctx.errors;
            // The two lists are parallel: entry n of behaviourTypes describes entry n of
            // behaviours, so they have to be changed together.
            state.behaviours.push_back(std::move(proto));
            state.behaviourTypes.push_back(info);
        }
    }

    // Builds the layer in a local and adds it to the controller only at the end, so an early
    // return leaves layers, stateIndex_ and bones untouched. The index is the position in the
    // file, used for messages and the default name; it can differ from the final layer index when
    // an earlier layer was skipped.
    void ReadLayer(const Json& j, int index) {
        if (!j.is_object()) return Error(Str("layer ", index), "expected an object");
        AnimatorLayer layer;
        layer.name = index == 0 ? "Base Layer" : Str("Layer ", index);
        if (j.contains("name")) {
            if (j["name"].is_string())
                layer.name = j["name"].get<std::string>();
            else
                Error(Str("layer ", index), "name must be a string");
        }
        const std::string lwhere = Str("layer '", layer.name, "'");
        std::unordered_map<std::string, int> names;
        std::vector<PendingTransition> pending;
        std::string defaultName;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            const Json& v = it.value();
            if (k == "name" || k == "states" || k == "anyState") continue;
            // A weight out of range is clamped without a message: 1.5 becomes 1 and -0.2 becomes
            // 0.
            if (k == "weight" && v.is_number())
                layer.weight = std::clamp(v.get<float>(), 0.f, 1.f);
            else if (k == "default" && v.is_string())
                defaultName = v.get<std::string>();
            else
                Error(lwhere, Str("unknown key or bad value '", k, "': ", v.dump()));
        }
        if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
            Error(lwhere, "a layer needs a non-empty \"states\" array; layer skipped");
            return;
        }
        for (const Json& s : j["states"]) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
                Error(lwhere, Str("state ", s.dump(), " needs a name; skipped"));
                continue;
            }
            AnimatorState state;
            state.name = s["name"].get<std::string>();
            state.fullName = layer.name + "." + state.name;
            const std::string where = StateWhere(layer, state.name);
            // Checked before an index is handed out, so a skipped duplicate leaves no gap in the
            // numbering.
            if (names.count(state.name)) {
                Error(where, "a second state of this name; skipped");
                continue;
            }
            // The position this state takes when it is pushed at the end of the iteration. If the
            // second of three entries is skipped, the third gets 1. Nothing may be pushed to or
            // removed from layer.states in between, since the pending transitions record this
            // number.
            const int si = static_cast<int>(layer.states.size());
            for (auto it = s.begin(); it != s.end(); ++it) {
                const std::string& k = it.key();
                const Json& v = it.value();
                if (k == "name") continue;
                if (k == "clip") {
                    if (!v.is_string()) {
                        Error(where, "clip must be a clip name");
                        continue;
                    }
                    state.clip = FindClip(v.get<std::string>());
                    // A missing clip doesn't remove the state: it stays as an empty state, so
                    // transitions to it still resolve. For a clip from Resources, its own problems
                    // are added for each state that names it.
                    if (!state.clip)
                        Error(where, Str("missing clip '", v.get<std::string>(), "'"));
                    else if (!c.inlineClips_.count(v.get<std::string>()))
                        c.loadProblems += state.clip->loadProblems;
                } else if (k == "speed" && v.is_number()) {
                    state.speed = v.get<float>();
                } else if (k == "speedParameter" && v.is_string()) {
                    const int p = c.FindParameter(v.get<std::string>());
                    // With an unknown or non-float parameter, speedParameter stays -1 and the
                    // state is kept without a multiplier.
                    if (p < 0 || c.parameters[p].type != AnimatorParameterType::Float)
                        Error(where,
                              Str("speedParameter '", v.get<std::string>(), "' is not a float parameter"));
                    else
                        state.speedParameter = p;
                } else if (k == "behaviours") {
                    ReadBehaviours(v, where, state);
                } else if (k == "transitions") {
                    if (!v.is_array()) {
                        Error(where, "transitions must be an array");
                        continue;
                    }
                    for (const Json& t : v) {
                        // The target may be a state further down the array, so only its name is
                        // noted for now.
                        PendingTransition p;
                        p.state = si;
                        if (ReadTransition(t, where, p, false)) pending.push_back(std::move(p));
                    }
                } else {
                    Error(where, Str("unknown key or bad value '", k, "': ", v.dump()));
                }
            }
            // The name has to be recorded before the state is moved into the layer on the next
            // line.
            names[state.name] = si;
            layer.states.push_back(std::move(state));
        }
        // The array was not empty, but each of its entries may have been skipped. Past this point
        // index 0 exists, which the initial defaultState relies on.
        if (layer.states.empty()) {
            Error(lwhere, "no usable state; layer skipped");
            return;
        }
        if (j.contains("anyState")) {
            if (!j["anyState"].is_array()) {
                Error(lwhere, "anyState must be an array of transitions");
            } else {
                for (const Json& t : j["anyState"]) {
                    PendingTransition p;
                    // Marks the entry as belonging to the layer rather than to a state; the loop
                    // below sorts by this sign.
                    p.state = -1;
                    if (ReadTransition(t, lwhere + ", any state", p, true)) pending.push_back(std::move(p));
                }
            }
        }
        // Walks the list in reading order and appends, so each state's transitions and the
        // any-state ones keep their order from the file. That order is their priority, because
        // transitions are tried in turn.
        for (auto& p : pending) {
            auto it = names.find(p.to);
            if (it == names.end()) {
                Error(p.where, "no state of that name in the layer; skipped");
                continue;
            }
            p.t.destination = it->second;
            if (p.state < 0)
                layer.anyStateTransitions.push_back(std::move(p.t));
            else
                layer.states[p.state].transitions.push_back(std::move(p.t));
        }
        if (!defaultName.empty()) {
            auto it = names.find(defaultName);
            // When the name is unknown, defaultState keeps its initial 0, the first state that was
            // kept.
            if (it == names.end())
                Error(lwhere,
                      Str("default state '", defaultName, "' does not exist; the first state is used"));
            else
                layer.defaultState = it->second;
        }
        // Bones: one entry per path over every clip of the controller.
        for (auto& state : layer.states) {
            if (!state.clip) continue;
            for (const auto& track : state.clip->tracks) {
                // The bone list is shared by all layers, so a path animated in two layers, or by
                // two clips, ends up as one entry. Paths are compared as exact text.
                int bi = -1;
                for (size_t b = 0; b < c.bones.size(); ++b)
                    if (c.bones[b].path == track.path) bi = static_cast<int>(b);
                if (bi < 0) {
                    bi = static_cast<int>(c.bones.size());
                    c.bones.push_back({track.path});
                }
                // The flags gather over clips: if one clip only rotates "Hips" and another only
                // moves it, the entry has both position and rotation set.
                c.bones[bi].position |= !track.position.empty();
                c.bones[bi].rotation |= !track.rotation.empty();
                c.bones[bi].scale |= !track.scale.empty();
                // One entry per track, in track order, so that the same index serves clip->tracks
                // and trackBones. With bones {"Spine", "Hips"} and a clip whose tracks are "Hips",
                // "Spine", this gives {1, 0}.
                state.trackBones.push_back(bi);
            }
        }
        // Copies the names into the map type that allows string_view lookups. NameHash is private
        // to the controller and can be used here because the reader is its friend.
        std::unordered_map<std::string, int, AnimatorController::NameHash, std::equal_to<>> byName(
            names.begin(), names.end());
        // Pushed as a pair with the layer: FindState relies on both vectors having the same length
        // and order.
        c.stateIndex_.push_back(std::move(byName));
        c.layers.push_back(std::move(layer));
    }

    void Read(const Json& j) {
        // Parameters and clips first: states and conditions refer to them.
        if (j.contains("parameters")) ReadParameters(j["parameters"]);
        if (j.contains("clips")) ReadClips(j["clips"]);
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "parameters" && it.key() != "clips" && it.key() != "layers")
                Error("", Str("unknown key '", it.key(), "'"));
        // The controller is still handed back in this case, with its parameters and inline clips
        // but no layers.
        if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) {
            Error("", "a controller needs a non-empty \"layers\" array");
            return;
        }
        int i = 0;
        // The counter also advances for layers that are skipped, so messages give the position in
        // the file.
        for (const Json& l : j["layers"]) ReadLayer(l, i++);
    }
};

// Null means only that the top value was not an object. Faults further in still give a controller,
// so a caller who cares must look at loadProblems as well.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& j, const std::string& name,
                                                                 const std::string& file) {
    if (!j.is_object()) {
        Debug::LogError(Str(file, ": a controller must be a JSON object with parameters and layers"));
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    c->file = file;
    // The temporary reader refers to the controller's own file string, which must therefore be set
    // before reading, or the log lines would lack the file name.
    ControllerReader{*c, c->file}.Read(j);
    return c;
}

// Text can fail at two stages: broken JSON is caught here, while valid JSON such as [1] parses and
// is then turned down by FromJson. Both are logged and give null.
std::shared_ptr<AnimatorController> AnimatorController::FromText(std::string_view text,
                                                                 const std::string& name,
                                                                 const std::string& file) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const std::exception& e) {
        Debug::LogError(Str(file, ": not valid JSON: ", e.what()));
        return nullptr;
    }
    return FromJson(j, name, file);
}

namespace {
// Controller files: assets/animators/<Name>.json.
const bool g_controllerLoader = [] {
    // Registration is a side effect of initialising the constant, so no start-up code has to call
    // it; the value true has no other use.
    Resources::RegisterLoader(
        typeid(AnimatorController), {".json"}, "animators",
        [](const std::filesystem::path& file, const std::string& name) -> std::shared_ptr<Asset> {
            // Without a path there is nothing to open, so this answers null without logging.
            if (file.empty()) return nullptr;
            // Other kinds share the extension (templates, scenes): only files under animators/ count.
            const std::string rel = std::filesystem::relative(file, Resources::root()).generic_string();
            // The path is relative to the resource root and in generic form, with forward slashes
            // on Windows too, so one prefix is enough. animators/Zombie.json passes, while
            // scenes/Zombie.json is left alone without a message.
            if (!StartsWith(rel, "animators/")) return nullptr;
            // Binary mode hands the bytes to the parser unchanged. If the file can't be opened,
            // the text stays empty, which is not valid JSON, so FromText logs it and returns null.
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            return AnimatorController::FromText(text.str(), name, file.string());
        });
    return true;
}();
}  // namespace

}  // namespace engine
