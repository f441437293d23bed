#include "core/ZombieMath.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Random.h"

namespace ZombieMath {

bool Math::RandomRate(float rate) {
    return static_cast<float>(engine::Random::Range(0, 100)) < rate;
}

float Math::SignificantFigures(int f, float digitalNum) {
    if (!std::isfinite(digitalNum)) return digitalNum;
    // Written exactly, 0.29f is 0.2899999917...; the shortest text that reads back as the same
    // float is what the player should see truncated.
    char buf[128];
    const auto written = std::to_chars(buf, buf + sizeof buf, digitalNum, std::chars_format::fixed);
    std::string text(buf, written.ptr);
    size_t point = text.find('.');
    if (point == std::string::npos) {
        point = text.size();
        text += '.';
    }
    text.resize(point + 1 + 10, '0');  // exactly ten decimals
    const size_t keep = std::max(point, static_cast<size_t>(std::max(f, 0)));
    text.resize(std::min(keep, text.size()));
    float result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

engine::Rect Math::AddRect(const engine::Rect& rect1, const engine::Rect& rect2) {
    return {rect1.x + rect2.x, rect1.y + rect2.y, rect1.width + rect2.width, rect1.height + rect2.height};
}

}  // namespace ZombieMath
