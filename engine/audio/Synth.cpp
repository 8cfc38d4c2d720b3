/*
 * Renders sound effects as mono float buffers computed from sines, seeded noise and filters. Each
 * generator clamps the rate, asks FrameCount for the length, fills its buffer sample by sample and
 * hands it to Normalized, which scales it and builds the clip. Filters, noise and running phases
 * carry state from one sample to the next, so the loops must go forward from sample 0 and cannot
 * be split or reordered. The spray and the fire render a little beyond their length, and JoinEnds
 * folds that surplus into the start.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/BiquadFilter.h"
#include "engine/audio/WhiteNoise.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * Mathf::Pi;

// The floor keeps zero and negative rates out of the divisions below. Clamping twice changes
// nothing, so FrameCount and Normalized can repeat it on a rate that a generator has already
// clamped.
int SafeFrequency(int frequency) {
    return std::max(frequency, 1000);
}

/// Crossfade length used to join a noisy clip's end onto its start.
std::size_t SeamFrames(std::size_t frames, int frequency) {
    // At 44100 Hz the seam is at most 2205 samples, a twentieth of a second; clips under 8820
    // frames use a quarter of their length instead. Fewer than four frames give a seam of 0, and
    // JoinEnds then blends nothing.
    return std::min(frames / 4, static_cast<std::size_t>(frequency / 20));
}

/// `samples` holds `frames` + seam samples; the extra tail is faded into the head so the clip loops
/// without a jump, then dropped.
void JoinEnds(std::vector<float>& samples, std::size_t frames) {
    // The buffer must hold at least `frames` samples, or this unsigned subtraction wraps round to
    // a huge count.
    const std::size_t seam = samples.size() - frames;
    for (std::size_t i = 0; i < seam; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(seam);
        // At i = 0 the weight is 0, so the clip opens with samples[frames], the very sample that
        // was rendered after samples[frames - 1]. That makes the wrap from end to start
        // continuous; the original head then takes over linearly.
        samples[i] = samples[i] * w + samples[frames + i] * (1.0f - w);
    }
    samples.resize(frames);
}

float Decay(float seconds, float timeConstant) {
    // A negative time means the sound has not begun yet and yields 0. The level is 1 at time 0 and
    // about 0.37 after one time constant, which must be above 0.
    return seconds < 0.0f ? 0.0f : std::exp(-seconds / timeConstant);
}

/// Rises over `attack` seconds, then decays with `timeConstant`.
float Strike(float seconds, float attack, float timeConstant) {
    if (seconds < 0.0f) {
        return 0.0f;
    }
    // Both branches meet at 1 when `seconds` equals `attack`, so there is no step at the peak.
    // With an attack of 0.008, a time of 0.004 gives 0.5.
    return seconds < attack ? seconds / attack : Decay(seconds - attack, timeConstant);
}

} // namespace

std::size_t Synth::FrameCount(float seconds, int frequency) {
    // The product is taken in double because a float cannot hold every whole number above
    // 16777216. Negative lengths count as 0 and then become one frame, which keeps the generators'
    // divisions by length or frame count away from zero.
    const double frames = std::round(static_cast<double>(std::max(seconds, 0.0f)) * SafeFrequency(frequency));
    return std::max<std::size_t>(1, static_cast<std::size_t>(frames));
}

std::shared_ptr<AudioClip> Synth::Normalized(std::string name, std::vector<float> samples, int frequency,
                                             float peak) {
    float loudest = 0.0f;
    for (float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    // An all-zero or empty buffer skips the scaling, which would otherwise divide by zero.
    if (loudest > 0.0f) {
        // Quiet buffers are raised as well as loud ones lowered: a loudest sample of 1.8 with a
        // peak of 0.9 gives a gain of 0.5. The mix weights in the generators therefore set only
        // the balance between their layers, not the final volume.
        const float gain = Mathf::Clamp01(peak) / loudest;
        for (float& s : samples) {
            s *= gain;
        }
    }
    return AudioClip::FromSamples(std::move(name), std::move(samples), 1, SafeFrequency(frequency));
}

std::shared_ptr<AudioClip> Synth::Siren(float seconds, int frequency) {
    const int rate = SafeFrequency(frequency);
    const std::size_t frames = FrameCount(seconds, rate);
    const double length = static_cast<double>(frames) / rate;
    const double period = length / 2.0;
    constexpr double low = 650.0;
    constexpr double high = 1350.0;
    // The mean pitch is nudged to a whole number of cycles per clip, so the waveform loops cleanly.
    const double mean = std::max(1.0, std::round((low + high) / 2.0 * length)) / length;
    const double swing = (high - low) / 2.0;
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // This is the integral of the pitch mean - swing * cos(2 pi t / period). A 4-second clip
        // has a period of 2 seconds, so it starts at 650 Hz, reaches 1350 Hz at 1 second and is
        // back at 650 Hz at 2 seconds. The sine term is zero at whole periods, so the sweep leaves
        // the whole-cycle count of `mean` intact.
        const double cycles = mean * t - swing * period / (2.0 * std::numbers::pi) *
                                             std::sin(2.0 * std::numbers::pi * t / period);
        const double phase = 2.0 * std::numbers::pi * (cycles - std::floor(cycles));
        samples[i] = static_cast<float>(std::sin(phase) + 0.45 * std::sin(2.0 * phase) +
                                        0.25 * std::sin(3.0 * phase) + 0.1 * std::sin(4.0 * phase));
    }
    return Normalized("siren", std::move(samples), rate);
}

std::shared_ptr<AudioClip> Synth::WaterSpray(float seconds, int frequency) {
    const int rate = SafeFrequency(frequency);
    const std::size_t frames = FrameCount(seconds, rate);
    // The surplus is rendered by the same loop, so it is a true continuation of filters and
    // flutter. At 2 seconds the flutter makes 10.6 and 3.4 turns, and the crossfade hides that
    // mismatch.
    const std::size_t total = frames + SeamFrames(frames, rate);
    WhiteNoise noise(11);
    BiquadFilter hiss = BiquadFilter::BandPass(3200.0f, 0.6f, rate);
    BiquadFilter fizz = BiquadFilter::HighPass(7000.0f, 0.7f, rate);
    BiquadFilter rush = BiquadFilter::LowPass(450.0f, 0.7f, rate);
    std::vector<float> samples(total);
    for (std::size_t i = 0; i < total; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float flutter = 1.0f + 0.15f * std::sin(kTwoPi * 5.3f * t) + 0.1f * std::sin(kTwoPi * 1.7f * t);
        const float n = noise.Next();
        samples[i] = flutter * (hiss.Process(n) + 0.4f * fizz.Process(n) + 0.5f * rush.Process(n));
    }
    JoinEnds(samples, frames);
    return Normalized("water spray", std::move(samples), rate);
}

std::shared_ptr<AudioClip> Synth::FireCrackle(float seconds, int frequency, std::uint32_t seed) {
    const int rate = SafeFrequency(frequency);
    const std::size_t frames = FrameCount(seconds, rate);
    const std::size_t total = frames + SeamFrames(frames, rate);
    WhiteNoise noise(seed);
    BiquadFilter roar = BiquadFilter::LowPass(260.0f, 0.7f, rate);
    BiquadFilter flutter = BiquadFilter::BandPass(900.0f, 0.5f, rate);
    BiquadFilter snap = BiquadFilter::HighPass(1500.0f, 0.7f, rate);
    // Chance of a pop per sample, giving about 14 pops a second on average at any rate.
    const float popsPerSample = 14.0f / static_cast<float>(rate);
    float pop = 0.0f;
    float popFade = 0.0f;
    std::vector<float> samples(total);
    for (std::size_t i = 0; i < total; ++i) {
        if (noise.NextUnit() < popsPerSample) {
            // A new pop starts between 0.4 and 1 but never cuts a louder one that is still
            // ringing.
            pop = std::max(pop, 0.4f + 0.6f * noise.NextUnit());
            const float timeConstant = 0.002f + 0.01f * noise.NextUnit();
            // Turns a time constant of 2 to 12 ms into a factor per sample; 2 ms at 44100 Hz gives
            // about 0.989. The new factor also governs what is left of an earlier pop.
            popFade = std::exp(-1.0f / (timeConstant * static_cast<float>(rate)));
        }
        const float n = noise.Next();
        // The snap filter takes its own noise value and runs even while `pop` is 0. Skipping it
        // then would shift every later draw and change the pattern a seed gives.
        samples[i] =
            1.6f * roar.Process(n) + 0.25f * flutter.Process(n) + 1.5f * pop * snap.Process(noise.Next());
        pop *= popFade;
    }
    JoinEnds(samples, frames);
    return Normalized("fire", std::move(samples), rate);
}

std::shared_ptr<AudioClip> Synth::Cough(float seconds, int frequency) {
    const int rate = SafeFrequency(frequency);
    const std::size_t frames = FrameCount(seconds, rate);
    const float length = static_cast<float>(frames) / static_cast<float>(rate);
    WhiteNoise noise(23);
    BiquadFilter throat = BiquadFilter::BandPass(850.0f, 1.2f, rate);
    BiquadFilter chest = BiquadFilter::LowPass(380.0f, 0.9f, rate);
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // The second cough starts at 45% of the clip with 0.8 of the strength; until then its time
        // is negative and Strike returns 0. In a 0.8-second clip it starts at 0.36 seconds, when
        // the first has all but died away.
        const float envelope =
            Strike(t, 0.008f, 0.07f * length) + 0.8f * Strike(t - 0.45f * length, 0.008f, 0.06f * length);
        const float n = noise.Next();
        const float voice = 0.25f * std::sin(kTwoPi * 170.0f * t);
        samples[i] = envelope * (throat.Process(n) + 0.7f * chest.Process(n) + voice);
    }
    return Normalized("cough", std::move(samples), rate);
}

std::shared_ptr<AudioClip> Synth::Scream(float seconds, int frequency) {
    const int rate = SafeFrequency(frequency);
    const std::size_t frames = FrameCount(seconds, rate);
    const float length = static_cast<float>(frames) / static_cast<float>(rate);
    WhiteNoise noise(31);
    BiquadFilter firstFormant = BiquadFilter::BandPass(900.0f, 2.0f, rate);
    BiquadFilter secondFormant = BiquadFilter::BandPass(2400.0f, 3.0f, rate);
    // The limit is 0.45 of the rate, a margin below half of it, and harmonics at or above it are
    // left out because they would fold back as false tones.
    const float nyquist = 0.45f * static_cast<float>(rate);
    double phase = 0.0;
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float u = t / length;
        // The pitch climbs from 480 Hz to 900 Hz at about 37% of the clip and falls back, since
        // the power of 0.7 brings the peak forward. A 3% vibrato at 6 Hz rides on top.
        const float pitch = (480.0f + 420.0f * std::sin(Mathf::Pi * std::pow(u, 0.7f))) *
                            (1.0f + 0.03f * std::sin(kTwoPi * 6.0f * t));
        // The changing pitch is summed step by step; multiplying the current pitch by `t` would
        // bend the tone. Dropping whole cycles afterwards keeps the float cast precise and leaves
        // whole-number harmonics unchanged.
        phase += pitch / static_cast<float>(rate);
        phase -= std::floor(phase);
        float voice = 0.0f;
        for (int k = 1; k <= 12 && pitch * static_cast<float>(k) < nyquist; ++k) {
            voice +=
                std::sin(kTwoPi * static_cast<float>(k) * static_cast<float>(phase)) / static_cast<float>(k);
        }
        voice += 0.1f * noise.Next();
        // Fades in over 60 ms and out over 250 ms, so both ends are near silence and the clip can
        // loop. Clips shorter than 0.31 seconds never reach full level here.
        const float envelope = std::min({1.0f, t / 0.06f, (length - t) / 0.25f});
        samples[i] = std::max(envelope, 0.0f) *
                     (0.3f * voice + firstFormant.Process(voice) + 0.7f * secondFormant.Process(voice));
    }
    return Normalized("scream", std::move(samples), rate);
}

std::shared_ptr<AudioClip> Synth::Breath(float seconds, int frequency) {
    const int rate = SafeFrequency(frequency);
    const std::size_t frames = FrameCount(seconds, rate);
    WhiteNoise noise(47);
    BiquadFilter inhale = BiquadFilter::BandPass(1800.0f, 0.8f, rate);
    BiquadFilter exhale = BiquadFilter::BandPass(900.0f, 0.7f, rate);
    std::vector<float> samples(frames);
    // A squared sine that rises from 0 to 1 midway and returns to 0, with a flat slope at both
    // ends so that neither breath starts or stops abruptly.
    const auto swell = [](float u, float from, float to) {
        if (u < from || u > to) {
            return 0.0f;
        }
        const float s = std::sin(Mathf::Pi * (u - from) / (to - from));
        return s * s;
    };
    for (std::size_t i = 0; i < frames; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(frames);
        const float n = noise.Next();
        // In a 3-second clip the inhale lasts from 0.15 to 1.2 seconds and the exhale from 1.5 to
        // 2.85, leaving silence at both ends for the loop.
        samples[i] =
            0.6f * swell(u, 0.05f, 0.4f) * inhale.Process(n) + swell(u, 0.5f, 0.95f) * exhale.Process(n);
    }
    return Normalized("breath", std::move(samples), rate);
}

std::shared_ptr<AudioClip> Synth::Footstep(float seconds, int frequency) {
    const int rate = SafeFrequency(frequency);
    const std::size_t frames = FrameCount(seconds, rate);
    WhiteNoise noise(53);
    BiquadFilter heel = BiquadFilter::LowPass(2500.0f, 0.7f, rate);
    BiquadFilter grit = BiquadFilter::BandPass(3000.0f, 1.0f, rate);
    double phase = 0.0;
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // The thud drops from 90 Hz towards 55 Hz with a time constant of 30 ms.
        const float pitch = 55.0f + 35.0f * Decay(t, 0.03f);
        phase += pitch / static_cast<float>(rate);
        const float n = noise.Next();
        // The tone rises over 2 ms, while the two noise layers start at full level to give the
        // impact its edge. At the default half second all three have decayed to almost nothing.
        samples[i] = Strike(t, 0.002f, 0.04f) * static_cast<float>(std::sin(2.0 * std::numbers::pi * phase)) +
                     0.6f * Decay(t, 0.012f) * heel.Process(n) + 0.25f * Decay(t, 0.03f) * grit.Process(n);
    }
    return Normalized("footstep", std::move(samples), rate);
}

} // namespace engine
