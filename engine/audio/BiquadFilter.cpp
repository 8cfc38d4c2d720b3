/*
 * Computes the coefficients of three second-order filters from a frequency, a width and a sample
 * rate. Each factory gets its angles from AnglesFor, and the constructor divides by a0, which lets
 * Process work without that term.
 */
#include "engine/audio/BiquadFilter.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Angles {
    float cosine;
    float alpha;
};

Angles AnglesFor(float frequency, float q, int sampleRate) {
    // Stays just under half the sample rate, where the sine in alpha would reach zero: at 44100
    // the limit is 21609 Hz.
    const float nyquist = 0.49f * static_cast<float>(std::max(sampleRate, 1));
    const float omega =
        2.0f * Mathf::Pi * std::clamp(frequency, 1.0f, nyquist) / static_cast<float>(sampleRate);
    // The floor on q keeps alpha finite when q is zero or negative.
    return {std::cos(omega), std::sin(omega) / (2.0f * std::max(q, 0.01f))};
}

} // namespace

BiquadFilter::BiquadFilter(float b0, float b1, float b2, float a0, float a1, float a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

BiquadFilter BiquadFilter::LowPass(float cutoff, float q, int sampleRate) {
    const auto [c, alpha] = AnglesFor(cutoff, q, sampleRate);
    return {(1.0f - c) / 2.0f, 1.0f - c, (1.0f - c) / 2.0f, 1.0f + alpha, -2.0f * c, 1.0f - alpha};
}

BiquadFilter BiquadFilter::HighPass(float cutoff, float q, int sampleRate) {
    const auto [c, alpha] = AnglesFor(cutoff, q, sampleRate);
    return {(1.0f + c) / 2.0f, -(1.0f + c), (1.0f + c) / 2.0f, 1.0f + alpha, -2.0f * c, 1.0f - alpha};
}

BiquadFilter BiquadFilter::BandPass(float centre, float q, int sampleRate) {
    const auto [c, alpha] = AnglesFor(centre, q, sampleRate);
    // The three feed-forward terms sum to zero, so a constant input fades to silence.
    return {alpha, 0.0f, -alpha, 1.0f + alpha, -2.0f * c, 1.0f - alpha};
}

} // namespace engine
