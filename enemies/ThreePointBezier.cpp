/*
 * Blends between the control points in two rounds; percent is a fraction, so 0.5 gives p1/4 + p2/2
 * + p3/4.
 */
#include "enemies/ThreePointBezier.h"

namespace Rotmarch {

engine::vec3 ThreePointBezier::GetPointAtTime(float percent) const {
    const engine::vec3 a = p1 + (p2 - p1) * percent;
    const engine::vec3 b = p2 + (p3 - p2) * percent;
    return a + (b - a) * percent;
}

}  // namespace Rotmarch
