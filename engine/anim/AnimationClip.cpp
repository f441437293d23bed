/*
 * Turns clip JSON into AnimationClip objects and evaluates them over time. FromJson leaves keys
 * and events sorted by time; Sample relies on that order for its binary search, and ClipTime maps
 * a running play time into the clip's range before keys are looked up. Faulty input is logged
 * piece by piece instead of failing the clip, which carries the number of logged lines in
 * loadProblems. The loader registered at the bottom feeds .anim files into the same FromJson.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/JsonFile.h"

namespace engine {

namespace {

bool ReadKeys(const Json& j, const std::string& where, const char* channel, std::vector<TransformKey>& out) {
    if (!j.is_array()) {
        Debug::LogError(Str(where, ", ", channel, ": expected an array of [time, x, y, z] keys"));
        return false;
    }
    for (const Json& k : j) {
        const bool ok = k.is_array() && k.size() == 4 &&
                        std::all_of(k.begin(), k.end(), [](const Json& x) { return x.is_number(); });
        // `ok` is tested first, so k[0] is converted only once the shape is known. [0.5, 1, 2]
        // fails on its size and [-1, 0, 0, 0] on its time; each costs that one key, not the
        // channel.
        if (!ok || k[0].get<float>() < 0) {
            Debug::LogError(
                Str(where, ", ", channel, ": key ", k.dump(), " is not [time >= 0, x, y, z]; skipped"));
            continue;
        }
        out.push_back({k[0].get<float>(), {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()}});
    }
    // Sample needs ascending times. The stable sort keeps keys with equal times in file order, so
    // two keys at 0.5 s make a jump: values approach the first and continue from the second.
    std::stable_sort(out.begin(), out.end(),
                     [](const TransformKey& a, const TransformKey& b) { return a.time < b.time; });
    return true;
}

// Integers are tested before general numbers because is_number() holds for them too: 2 becomes an
// int, 2.0 a float. Null, arrays and objects are refused.
bool ReadArgument(const Json& j, Value& out) {
    if (j.is_boolean())
        out = Value(j.get<bool>());
    else if (j.is_number_integer())
        out = Value(j.get<int>());
    else if (j.is_number())
        out = Value(j.get<float>());
    else if (j.is_string())
        out = Value(j.get<std::string>());
    else
        return false;
    return true;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& j, const std::string& name,
                                                       const std::string& where) {
    const std::string at = Str(where, ": clip '", name, "'");
    const unsigned long linesBefore = Debug::linesWritten();  // every line below is a problem
    if (!j.is_object()) {
        Debug::LogError(Str(at, ": expected an object with length, loop, events and tracks"));
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->file = where;
    bool lengthGiven = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "length") {
            // Zero is refused because ClipTime takes a remainder by the length. After a bad value
            // lengthGiven stays false, so the length is derived from the keys and events below.
            if (!v.is_number() || !(v.get<float>() > 0)) {
                Debug::LogError(Str(at, ": length must be a positive number, got ", v.dump()));
            } else {
                clip->length = v.get<float>();
                lengthGiven = true;
            }
        } else if (key == "loop") {
            if (v.is_boolean())
                clip->loop = v.get<bool>();
            else
                Debug::LogError(Str(at, ": loop must be true or false, got ", v.dump()));
        } else if (key == "events") {
            if (!v.is_array()) {
                Debug::LogError(Str(at, ": events must be an array"));
                continue;
            }
            for (const Json& e : v) {
                AnimationEvent ev;
                if (!e.is_object() || !e.contains("function") || !e["function"].is_string() ||
                    e["function"].get<std::string>().empty() || !e.contains("time") ||
                    !e["time"].is_number() || e["time"].get<float>() < 0) {
                    Debug::LogError(
                        Str(at, ": event ", e.dump(), " needs a time >= 0 and a function name; skipped"));
                    continue;
                }
                ev.time = e["time"].get<float>();
                ev.functionName = e["function"].get<std::string>();
                // An event without an argument keeps an empty Value; one with an argument of the
                // wrong type is dropped whole. Unknown keys, checked next, are logged but do not
                // drop the event.
                if (e.contains("argument") && !ReadArgument(e["argument"], ev.argument)) {
                    Debug::LogError(Str(at, ": event '", ev.functionName,
                                        "': argument must be a number, string or boolean; skipped"));
                    continue;
                }
                for (auto k = e.begin(); k != e.end(); ++k)
                    if (k.key() != "time" && k.key() != "function" && k.key() != "argument")
                        Debug::LogError(
                            Str(at, ": event '", ev.functionName, "': unknown key '", k.key(), "'"));
                clip->events.push_back(std::move(ev));
            }
        } else if (key == "tracks") {
            if (!v.is_array()) {
                Debug::LogError(Str(at, ": tracks must be an array"));
                continue;
            }
            for (const Json& t : v) {
                if (!t.is_object() || !t.contains("path") || !t["path"].is_string()) {
                    Debug::LogError(Str(at, ": a track needs a \"path\" string; skipped"));
                    continue;
                }
                TransformTrack track;
                track.path = t["path"].get<std::string>();
                const std::string tat = Str(at, ", track '", track.path, "'");
                // A channel that cannot be read stays empty, and the track is still added with its
                // other channels.
                for (auto k = t.begin(); k != t.end(); ++k) {
                    if (k.key() == "path") continue;
                    if (k.key() == "position")
                        ReadKeys(k.value(), tat, "position", track.position);
                    else if (k.key() == "rotation")
                        ReadKeys(k.value(), tat, "rotation", track.rotation);
                    else if (k.key() == "scale")
                        ReadKeys(k.value(), tat, "scale", track.scale);
                    else
                        Debug::LogError(Str(tat, ": unknown key '", k.key(), "'"));
                }
                clip->tracks.push_back(std::move(track));
            }
        } else {
            Debug::LogError(Str(at, ": unknown key '", key, "'"));
        }
    }
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    float last = 0;
    // ReadKeys has sorted each channel, so its back key holds the latest time.
    for (const auto& e : clip->events) last = std::max(last, e.time);
    for (const auto& t : clip->tracks)
        for (const auto* keys : {&t.position, &t.rotation, &t.scale})
            if (!keys->empty()) last = std::max(last, keys->back().time);
    // Keys ending at 0.5 s give a length of 0.5; if everything sits at 0 the length is 1, never
    // zero. A given length is kept even when something lies past it, and 1e-4 absorbs float
    // rounding in that comparison.
    if (!lengthGiven) {
        clip->length = last > 0 ? last : 1.f;
    } else if (last > clip->length + 1e-4f) {
        Debug::LogError(
            Str(at, ": a key or event at ", last, " s lies past the clip's length ", clip->length, " s"));
    }
    clip->loadProblems = static_cast<int>(Debug::linesWritten() - linesBefore);
    return clip;
}

vec3 AnimationClip::Sample(const std::vector<TransformKey>& keys, float time) {
    // A time that is not a number (a play time run to infinity) takes the first key: the search
    // below would find no key above it.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than `time`. The returns above leave front < time < back,
    // so hi is neither begin() nor end() and lo exists. With keys at 0 and 0.5, a time of 0.125
    // gives w = 0.25.
    auto hi = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const TransformKey& k) { return t < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    const float w = span > 0 ? (time - lo->time) / span : 1.f;
    return glm::mix(lo->value, hi->value, w);
}

float AnimationClip::ClipTime(double playTime) const {
    if (loop) {
        // fmod keeps the sign of the play time: with length 0.5, 1.2 gives 0.2, while -0.1 stays
        // -0.1 and is shifted to 0.4.
        double t = std::fmod(playTime, static_cast<double>(length));
        if (t < 0) t += length;
        return static_cast<float>(t);
    }
    return static_cast<float>(std::clamp(playTime, 0.0, static_cast<double>(length)));
}

void AnimationClip::LogErrorOnce(const std::string& key, std::string_view message) const {
    // insert() tells whether the key is new, so a repeat is dropped even if its message differs.
    if (logged_.insert(key).second) Debug::LogError(message);
}

namespace {
// Clip files: assets/animators/<Name>.anim (JSON).
const bool g_clipLoader = [] {
    // Registration happens as a side effect of initializing g_clipLoader; the bool itself carries
    // no information.
    Resources::RegisterLoader(
        typeid(AnimationClip), {".anim"}, "animators",
        [](const std::filesystem::path& file, const std::string& name) -> std::shared_ptr<Asset> {
            if (file.empty()) return nullptr;
            Json j;
            if (!ReadJsonFile(file, j)) return nullptr;
            return AnimationClip::FromJson(j, name, file.string());
        });
    return true;
}();
}  // namespace

}  // namespace engine
