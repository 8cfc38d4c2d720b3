#pragma once

namespace engine {

/// A second-order filter section for shaping synthesised sound (the usual audio cookbook designs).
/// Frequencies in hertz; `q` sets the width of the band (0.707 is flat for low and high pass).
class BiquadFilter {
public:
    static BiquadFilter LowPass(float cutoff, float q, int sampleRate);
    static BiquadFilter HighPass(float cutoff, float q, int sampleRate);
    static BiquadFilter BandPass(float centre, float q, int sampleRate);

    /// Filters one sample.
    float Process(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    BiquadFilter(float b0, float b1, float b2, float a0, float a1, float a2);

    float b0_, b1_, b2_, a1_, a2_;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

} // namespace engine
