#pragma once
// Small number helpers of the battle code: a percentage roll, the truncation used for shown gun
// values, and a rectangle sum.
#include "engine/core/Math.h"

namespace ZombieMath {

class Math {
public:
    Math() = delete;

    // True in rate percent of calls: a whole number drawn from 0..99 is below rate.
    static bool RandomRate(float rate);
    // The first max(f, integer digits) characters of the value written with ten decimals,
    // truncated, never cutting the integer part: f = 4 turns 12.3456 into 12.3 and 0.56789 into
    // 0.56. The text starts from the shortest decimal that reads back as the same float, so a
    // value that is already 0.29 stays 0.29.
    static float SignificantFigures(int f, float digitalNum);
    static engine::Rect AddRect(const engine::Rect& rect1, const engine::Rect& rect2);
};

}  // namespace ZombieMath
