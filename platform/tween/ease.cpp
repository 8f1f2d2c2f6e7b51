/*
 * Turns linear progress t into eased progress, without any state. EaseValue settles both ends
 * first and then picks a formula, so the helpers see t strictly between 0 and 1. Out curves are
 * their In curves turned about the middle, 1 - f(1 - t), and InOut curves join two half-size
 * pieces at 0.5. Back and Elastic results leave the range 0 to 1 on the way.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace tamsolo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

float InPower(float t, int n) {
    return Power(t, n);
}
float OutPower(float t, int n) {
    return 1 - Power(1 - t, n);
}
// The factor 2^(n-1) makes the halves meet: for n = 3 and t = 0.5, 4 * 0.125 and 1 - 1 / 2 both
// give 0.5.
float InOutPower(float t, int n) {
    return t < 0.5f ? Power(2, n - 1) * Power(t, n) : 1 - Power(-2 * t + 2, n) / 2;
}

// 2^(10t−10), shifted and stretched so that 0 maps to 0 and 1 to 1.
float InExpo(float t) {
    constexpr float kFloor = 1.0f / 1024.0f;
    return (std::exp2(10 * t - 10) - kFloor) / (1 - kFloor);
}

// Four parabolas that touch 1 where they join. As n equals d * d, the first reaches 1 at t = 1 /
// 2.75, about 0.364; the next ones dip to 0.75, 0.9375 and 0.984375, and the last ends at 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    // The elastic formulas need this clamping: at t = 0 InElastic alone would give about -0.0005.
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        // The textbook exponential curves miss 0 and 1 by 2^-10 and jump there; these are scaled to
        // meet both ends.
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return 1 - InExpo(1 - t);
        case Ease::InOutExpo:
            return t < 0.5f ? InExpo(2 * t) / 2 : 1 - InExpo(2 - 2 * t) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            float u = 2 * t;
            if (t < 0.5f) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            // Shifts the second half to -1..0; at t = 0.5 both branches give 0.5.
            u -= 2;
            return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
        }
        case Ease::InElastic:
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            // At t = 0.5 the angle is -90 degrees and s is -1, so both branches below give 0.5.
            float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
            return t < 0.5f ? -(std::exp2(20 * t - 10) * s) / 2 : std::exp2(-20 * t + 10) * s / 2 + 1;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // A value that matches none of the cases eases linearly.
    return t;
}

}  // namespace tamsolo
