#pragma once
// A quadratic Bezier curve through three control points (the flight of a thrown can).
#include "engine/core/Math.h"

namespace Rotmarch {

class ThreePointBezier {
public:
    ThreePointBezier() = default;
    ThreePointBezier(engine::vec3 p1, engine::vec3 p2, engine::vec3 p3) : p1(p1), p2(p2), p3(p3) {}

    // De Casteljau form; t past 1 continues along the curve's extension.
    engine::vec3 GetPointAtTime(float percent) const;

    engine::vec3 p1{0.f}, p2{0.f}, p3{0.f};
};

}  // namespace Rotmarch
