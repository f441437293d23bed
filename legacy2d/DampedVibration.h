#pragma once
// A damped oscillation A e^(-beta t) cos(omega t + alpha) and the times of its zero crossings, for
// effects such as a shaking button.
namespace legacy2d {

class DampedVibration {
public:
    static constexpr float e = 2.7182817f;

    void SetParameter(float A, float beta, float omega, float alpha);
    float CalculateDistance(float time) const;
    // The n-th zero (n from 1) of the cosine factor at or after time 0. With omega 0 the factor
    // never crosses zero: +infinity.
    float CalculateZeroTime(int n) const;

private:
    float m_A = 0;
    float m_beta = 0;
    float m_omega = 0;
    float m_alpha = 0;
};

}  // namespace legacy2d
