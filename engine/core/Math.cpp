/*
 * Works out vector, rotation and scalar helpers as stateless functions. Angles enter and leave in
 * degrees and become radians only around the trigonometric calls. Blend factors pass through
 * Clamp01, so interpolation does not overshoot. Directions too short to normalise get a fixed
 * answer, such as zero or identity, in place of a division by almost zero.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace Vec3 {
float Angle(vec3 a, vec3 b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-15f || lb < 1e-15f) return 0;
    // Rounding can carry the cosine just past 1 or -1, where acos gives NaN.
    const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f);
    return std::acos(c) * Mathf::Rad2Deg;
}
vec3 Normalized(vec3 v) {
    const float l = glm::length(v);
    return l > 1e-5f ? v / l : vec3(0);
}
float Distance(vec3 a, vec3 b) { return glm::length(a - b); }
vec3 Lerp(vec3 a, vec3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
vec3 MoveTowards(vec3 current, vec3 target, float maxDelta) {
    const vec3 d = target - current;
    const float l = glm::length(d);
    // Landing on target exactly stops a caller from stepping back and forth over it: from 0
    // towards 10 along x, steps of 4 give 4, 8, 10.
    if (l <= maxDelta || l < 1e-9f) return target;
    return current + d / l * maxDelta;
}
}  // namespace Vec3

namespace Quat {
quat AngleAxis(float degrees, vec3 axis) {
    const float l = glm::length(axis);
    if (l < 1e-9f) return identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, axis / l);
}
quat Euler(float x, float y, float z) {
    // Roll about z first, then pitch about x, then yaw about y: AngleAxis about each unit axis,
    // written out (the animation samples thousands a frame).
    auto half = [](float degrees) {
        const float h = degrees * Mathf::Deg2Rad * 0.5f;
        return vec2(std::cos(h), std::sin(h));
    };
    const vec2 hx = half(x), hy = half(y), hz = half(z);
    return quat(hy.x, 0, hy.y, 0) * quat(hx.x, hx.y, 0, 0) * quat(hz.x, 0, 0, hz.y);
}
quat Euler(vec3 d) { return Euler(d.x, d.y, d.z); }

static float Wrap360(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0) a += 360.f;
    // Adding 360 to a tiny negative can round to 360 itself; snapping keeps the result below 360.
    if (a >= 360.f - 1e-4f) a = 0;
    return a;
}

vec3 ToEuler(quat q) {
    q = glm::normalize(q);
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back from its entries.
    const mat3 m = glm::mat3_cast(q);
    // m[col][row]; element (row r, col c) = m[c][r]
    const float sx = -m[2][1];  // row 1, col 2
    float x, y, z;
    // Past about 89.7 degrees of pitch the entries used for yaw and roll both shrink towards zero,
    // and atan2 would read noise.
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(std::clamp(sx, -1.f, 1.f));
        y = std::atan2(m[2][0], m[2][2]);  // row0 col2, row2 col2
        z = std::atan2(m[0][1], m[1][1]);  // row1 col0, row1 col1
    } else {
        // Gimbal lock: pitch at +-90, fold the roll into the yaw.
        x = std::asin(std::clamp(sx, -1.f, 1.f));
        // At +90 only yaw minus roll is left to read, so Euler(90, 50, 20) comes back as about
        // (90, 30, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

quat LookRotation(vec3 forward, vec3 up) {
    const float fl = glm::length(forward);
    if (fl < 1e-9f) return identity;
    const vec3 f = forward / fl;
    vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along up: pick any perpendicular right.
        r = glm::cross(std::fabs(f.x) < 0.9f ? Vec3::right : Vec3::forward, f);
        // For forward +y and up +y this gives right = +x, and up becomes -z.
        r = glm::cross(f, r);
    }
    r = glm::normalize(r);
    const vec3 u = glm::cross(f, r);
    mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

quat FromToRotation(vec3 from, vec3 to) {
    const vec3 a = Vec3::Normalized(from), b = Vec3::Normalized(to);
    if (glm::length(a) == 0 || glm::length(b) == 0) return identity;
    return glm::rotation(a, b);
}

quat Slerp(quat a, quat b, float t) { return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t))); }
quat Lerp(quat a, quat b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping b blends along the shorter arc.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                               a.z + (b.z - a.z) * t));
}
quat Inverse(quat q) { return glm::inverse(q); }
float Angle(quat a, quat b) {
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    // Differences under about 0.16 degrees count as 0, and RotateTowards then snaps to its target.
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}
quat RotateTowards(quat from, quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= 1e-6f) return to;
    return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}
}  // namespace Quat

namespace Mathf {
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0, 1); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// floor, unlike fmod, wraps negatives upwards: Repeat(-90, 360) is 270. The clamp absorbs
// rounding.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
float DeltaAngle(float current, float target) {
    // From 350 to 10 gives 20; from 10 to 350 gives 340, then -20.
    float d = Repeat(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    return d;
}
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    // With length 3, t = 4 lies 1 past the peak and gives 2.
    return length - std::fabs(t - length);
}
float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.f * t * t * t + 3.f * t * t;
    return to * t + from * (1.f - t);
}
bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 at 1000; the tiny floor makes two
    // zeros compare equal under the strict <.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-37f * 8);
}
int ToIntSaturated(double v) {
    if (std::isnan(v)) return 0;
    // Limits are tested in double, which holds every int exactly, since casting an out-of-range
    // value is undefined.
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
int FloorToInt(float v) { return ToIntSaturated(std::floor(static_cast<double>(v))); }
int CeilToInt(float v) { return ToIntSaturated(std::ceil(static_cast<double>(v))); }
int RoundToInt(float v) { return ToIntSaturated(std::nearbyint(static_cast<double>(v))); }
}  // namespace Mathf

}  // namespace engine
