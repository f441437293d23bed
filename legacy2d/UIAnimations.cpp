/*
 * Computes an offset and an angle over time with the same small state machine, one track each.
 * Update moves the running tracks, while GetTranslate and GetRotate return the value and also
 * decide what follows a finished pass. The getters therefore change state: read each once after
 * each Update, or a finished pass will not move on.
 */
#include "legacy2d/UIAnimations.h"

namespace legacy2d {

namespace {
// One track of either kind; V is a 2D offset or an angle.
template <class V>
struct Track {
    UIAnimations::state& st;
    float& during;
    V& current;
    bool& exchange;
    V& start;
    float time;
    V& amount;
    bool restore, loop, reverse;

    void Advance(float dt) {
        if (st != UIAnimations::state::doing) return;
        // A pass without length ends at once at its end value.
        if (time <= 0) {
            during = 0;
            current = start + amount;
            st = UIAnimations::state::wait_end;
            return;
        }
        during += dt;
        // Time is capped so the pass lands exactly on start + amount, however long the last frame
        // was.
        if (during > time) {
            during = time;
            st = UIAnimations::state::wait_end;
        }
        current = start + (during / time) * amount;
    }

    V Step() {
        using S = UIAnimations::state;
        // A finished pass takes two reads: the first delivers the end value and moves to end, the
        // second picks what happens next. Advance does nothing in between.
        if (st == S::wait_end) {
            st = S::end;
        } else if (st == S::end) {
            if (loop) {
                st = S::doing;
                during = 0;
                // Without reverse the next pass jumps back to the same start. With it, the pass
                // runs back from where it ended: start 0 and amount 10 become start 10 and amount
                // -10.
                if (reverse) {
                    amount = -amount;
                    start = current;
                }
            } else if (restore && !reverse) {
                st = S::none;
                // Restoring without reverse snaps back to the start in this same read.
                current = start;
                during = 0;
            } else if (restore) {
                amount = -amount;
                start = current;
                during = 0;
                // exchange marks that the way back has begun, so it is run once. After 0 to 10 and
                // back to 0, the second flip also leaves start 0 and amount 10 as they were at
                // first.
                if (!exchange) {
                    exchange = true;
                    st = S::doing;
                } else {
                    st = S::none;
                }
            } else {
                // Neither loop nor restore: current keeps the end value.
                st = S::none;
                during = 0;
            }
        }
        return current;
    }
};
}  // namespace

void UIAnimations::SetTranslate(float time, engine::vec2 offset, bool restore, bool loop, bool reverse) {
    translate_have = true;
    translate_time = time;
    translate_offset = translate_offset_origin = offset;
    // The start is not a parameter but is taken from translate_start, so set that field before
    // this call if Reset is to return to it.
    translate_start_origin = translate_start;
    translate_restore = restore;
    translate_loop = loop;
    translate_reverse = reverse;
}

void UIAnimations::SetRotate(float time, float angle, bool restore, bool loop, bool reverse) {
    rotate_have = true;
    rotate_time = time;
    rotate_angle = rotate_angle_origin = angle;
    rotate_start_origin = rotate_start;
    rotate_restore = restore;
    rotate_loop = loop;
    rotate_reverse = reverse;
}

void UIAnimations::Reset() {
    translate_state = state::none;
    translate_duringtime = 0;
    translate_current = engine::vec2(0);
    translate_exchange = false;
    translate_start = translate_start_origin;
    // Reversed passes overwrite start and offset, hence the separate origin copies.
    translate_offset = translate_offset_origin;
    rotate_state = state::none;
    rotate_duringtime = 0;
    rotate_current = 0;
    rotate_exchange = false;
    rotate_start = rotate_start_origin;
    rotate_angle = rotate_angle_origin;
}

// Elapsed time is kept, so a translate track stopped midway resumes from there; call Reset first
// to begin anew.
void UIAnimations::Start() {
    if (translate_have) translate_state = state::doing;
    if (rotate_have) rotate_state = state::doing;
}

void UIAnimations::Stop() {
    translate_state = state::none;
}

void UIAnimations::Update(float delta_time) {
    Track<engine::vec2>{translate_state, translate_duringtime, translate_current, translate_exchange,
                        translate_start, translate_time,       translate_offset,  translate_restore,
                        translate_loop,  translate_reverse}
        .Advance(delta_time);
    Track<float>{rotate_state, rotate_duringtime, rotate_current, rotate_exchange, rotate_start,
                 rotate_time,  rotate_angle,      rotate_restore, rotate_loop,     rotate_reverse}
        .Advance(delta_time);
}

engine::vec2 UIAnimations::GetTranslate() {
    return Track<engine::vec2>{translate_state, translate_duringtime, translate_current, translate_exchange,
                               translate_start, translate_time,       translate_offset,  translate_restore,
                               translate_loop,  translate_reverse}
        .Step();
}

float UIAnimations::GetRotate() {
    return Track<float>{rotate_state, rotate_duringtime, rotate_current, rotate_exchange, rotate_start,
                        rotate_time,  rotate_angle,      rotate_restore, rotate_loop,     rotate_reverse}
        .Step();
}

}  // namespace legacy2d
