/*
 * Evaluates a decaying cosine from four stored parameters and solves for the times its cosine
 * factor is zero; amplitude and decay do not shift those times.
 */
#include "legacy2d/DampedVibration.h"

#include <cmath>
#include <limits>

namespace legacy2d {

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
}  // namespace

void DampedVibration::SetParameter(float A, float beta, float omega, float alpha) {
    m_A = A;
    m_beta = beta;
    m_omega = omega;
    m_alpha = alpha;
}

float DampedVibration::CalculateDistance(float time) const {
    return m_A * std::pow(e, -m_beta * time) * std::cos(m_omega * time + m_alpha);
}

float DampedVibration::CalculateZeroTime(int n) const {
    if (m_omega == 0) return std::numeric_limits<float>::infinity();
    const float x = m_alpha / kPi - 0.5f;
    // The cosine is zero at angles (2k + 1) * pi/2. Time 0 corresponds to k = x, so a positive
    // omega counts k up from ceil(x) and a negative one counts down from floor(x). With alpha 0,
    // omega 2 and n 1, k is 0 and the time is about 0.785.
    const float k =
        m_omega > 0 ? static_cast<float>(n) + std::ceil(x) - 1 : std::floor(x) - static_cast<float>(n) + 1;
    return ((2 * k + 1) * kHalfPi - m_alpha) / m_omega;
}

}  // namespace legacy2d
