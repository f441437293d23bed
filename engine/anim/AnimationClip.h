#pragma once
// A clip: a length, a loop flag, events that call a named method on the components of the animated
// object, and keyframed transform tracks on child bones. Clips are defined inline in a controller
// file or in their own file, assets/animators/<Name>.anim (JSON):
//
//   {"length": 0.5, "loop": true,
//    "events": [{"time": 0.1, "function": "OnPlayerFireKeyFrame"},
//               {"time": 0.3, "function": "SetCount", "argument": 2}],
//    "tracks": [{"path": "Bip001/Bip001 Spine",
//                "position": [[0, 0, 1, 0], [0.5, 0, 1.1, 0]],
//                "rotation": [[0, 0, 0, 0], [0.25, 20, 0, 0], [0.5, 0, 0, 0]],
//                "scale": [[0, 1, 1, 1]]}]}
//
// Keys are [time, x, y, z]; rotations are local Euler degrees, interpolated component-wise (so a
// key pair 0 -> 270 turns three quarters). "length" defaults to the last key or event time (1 s
// when there is none). Event "argument" is optional: a number, string or boolean passed to a
// method with one parameter. Track paths are relative to the animated object ("" is the object).
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"

namespace engine {

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    Value argument;  // empty when the event passes none
};

struct TransformKey {
    float time = 0;
    vec3 value{0};
};

struct TransformTrack {
    std::string path;
    std::vector<TransformKey> position;
    std::vector<TransformKey> rotation;  // Euler degrees
    std::vector<TransformKey> scale;
};

class AnimationClip : public Asset {
public:
    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;  // sorted by time
    std::vector<TransformTrack> tracks;
    std::string file;  // where the clip was defined, for log lines

    // Reads the JSON form above. Problems are logged with `where` (file and owner) and the faulty
    // part skipped; null only when the value is not a clip object at all.
    static std::shared_ptr<AnimationClip> FromJson(const Json& j, const std::string& name,
                                                   const std::string& where);

    // Linear interpolation between keys, clamped at both ends. Keys must not be empty.
    static vec3 Sample(const std::vector<TransformKey>& keys, float time);
    // Clip time of an unwrapped play time: wrapped when looping, clamped otherwise.
    float ClipTime(double playTime) const;

    // One error line per clip and key for the life of the clip (an event without receiver, a
    // missing bone), however often the fault repeats.
    void LogErrorOnce(const std::string& key, std::string_view message) const;

private:
    mutable std::set<std::string> logged_;
};

}  // namespace engine
