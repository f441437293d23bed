#pragma once
// One numbered animation of an XML screen: a translate track (an offset over a time) and a rotate
// track (an angle over a time), each with restore (come back), loop (repeat) and reverse (go back
// the same way). It only computes values; the screen loader applies them to its controls.
#include <vector>

#include "engine/core/Math.h"

namespace legacy2d {

class UIAnimations {
public:
    enum class state { none = 0, doing = 1, wait_end = 2, end = 3 };

    struct ControlData {
        int control_id = -1;
        engine::vec2 pos{0};
        float angle = 0;
    };

    // Set the tracks; the start and the offset or angle given here are what Reset goes back to.
    void SetTranslate(float time, engine::vec2 offset, bool restore, bool loop, bool reverse);
    void SetRotate(float time, float angle, bool restore, bool loop, bool reverse);

    // Both tracks stopped at their original start and sign (a reversed pass left nothing behind).
    void Reset();
    void Start();
    // Stops the translate track only.
    void Stop();
    bool IsRuning() const { return IsTranslating() || IsRotating(); }
    bool IsTranslating() const { return translate_state != state::none; }
    bool IsRotating() const { return rotate_state != state::none; }

    void Update(float delta_time);
    engine::vec2 GetTranslate();
    float GetRotate();

    int animation_id = 0;
    std::vector<ControlData> control_data;

    bool translate_have = false;
    state translate_state = state::none;
    float translate_duringtime = 0;
    engine::vec2 translate_current{0};
    bool translate_exchange = false;
    engine::vec2 translate_start{0};
    float translate_time = 0;
    engine::vec2 translate_offset{0};
    bool translate_restore = false, translate_loop = false, translate_reverse = false;

    bool rotate_have = false;
    state rotate_state = state::none;
    float rotate_duringtime = 0;
    float rotate_current = 0;
    bool rotate_exchange = false;
    float rotate_start = 0;
    float rotate_time = 0;
    float rotate_angle = 0;
    bool rotate_restore = false, rotate_loop = false, rotate_reverse = false;

private:
    engine::vec2 translate_start_origin{0};
    engine::vec2 translate_offset_origin{0};
    float rotate_start_origin = 0;
    float rotate_angle_origin = 0;
};

}  // namespace legacy2d
