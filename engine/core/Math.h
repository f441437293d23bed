#pragma once
// Vector and rotation helpers with the game's conventions: +y up, +z forward, +x right,
// angles in degrees. Euler angles apply z, then x, then y (roll, pitch, yaw).
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using glm::mat3;
using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    vec4 ToVec4() const { return {r, g, b, a}; }
    static Color Lerp(const Color& a, const Color& b, float t);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
};

// A half-line from an origin along a unit direction (camera rays, physics ray casts).
struct Ray {
    vec3 origin{0, 0, 0};
    vec3 direction{0, 0, 1};
    Ray() = default;
    Ray(vec3 o, vec3 d) : origin(o), direction(glm::length(d) > 0 ? glm::normalize(d) : vec3(0, 0, 1)) {}
    vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An axis-aligned rectangle: x, y of its minimum corner, then its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    bool operator==(const Rect&) const = default;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

namespace Vec3 {
inline constexpr vec3 zero{0, 0, 0};
inline constexpr vec3 one{1, 1, 1};
inline constexpr vec3 up{0, 1, 0};
inline constexpr vec3 down{0, -1, 0};
inline constexpr vec3 forward{0, 0, 1};
inline constexpr vec3 back{0, 0, -1};
inline constexpr vec3 right{1, 0, 0};
inline constexpr vec3 left{-1, 0, 0};
// Unsigned angle in degrees between two directions (0 when either is zero).
float Angle(vec3 a, vec3 b);
vec3 Normalized(vec3 v);  // zero stays zero
float Distance(vec3 a, vec3 b);
vec3 Lerp(vec3 a, vec3 b, float t);  // t clamped to [0,1]
vec3 MoveTowards(vec3 current, vec3 target, float maxDelta);
}  // namespace Vec3

namespace Quat {
inline const quat identity{1, 0, 0, 0};
quat Euler(float x, float y, float z);
quat Euler(vec3 degrees);
vec3 ToEuler(quat q);  // each angle in [0, 360)
quat AngleAxis(float degrees, vec3 axis);
quat LookRotation(vec3 forward, vec3 up = Vec3::up);  // identity for a zero forward
quat FromToRotation(vec3 from, vec3 to);
quat Slerp(quat a, quat b, float t);  // t clamped to [0,1]
quat Lerp(quat a, quat b, float t);   // normalised, t clamped
quat Inverse(quat q);
float Angle(quat a, quat b);  // degrees
quat RotateTowards(quat from, quat to, float maxDegrees);
}  // namespace Quat

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped
float LerpAngle(float a, float b, float t);
float DeltaAngle(float current, float target);  // in (-180, 180]
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothStep(float from, float to, float t);
bool Approximately(float a, float b);
// Saturating float to int conversions: NaN gives 0, out-of-range values clamp.
int FloorToInt(float v);
int CeilToInt(float v);
int RoundToInt(float v);  // halves go to the even neighbour
int ToIntSaturated(double v);  // truncation toward zero
}  // namespace Mathf

}  // namespace engine
