/*
 * Computes three door sounds sample by sample from sine waves and smoothed noise, with no audio
 * files. Each function fills a buffer at the synth's default rate and hands it to
 * Synth::Normalized. The clip sits in a function-local static, so the first call pays for the
 * synthesis and later calls return the same object; a change made through one pointer is heard by
 * every holder.
 */
#include "content/art/DoorSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace content {

namespace {

constexpr int kRate = engine::Synth::kDefaultFrequency;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

/// Deterministic noise in -1..1, so a clip sounds the same on every run.
class Noise {
public:
    explicit Noise(unsigned seed) : state_(seed) {}
    float Next() {
        // The unsigned product wraps around at 32 bits, which the generator relies on.
        state_ = state_ * 1664525u + 1013904223u;
        // Dropping the 8 low bits, the least random ones, leaves 24, which a float holds exactly.
        // Dividing by 2^23 gives 0 to just under 2, and the subtraction centres that on zero.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    unsigned state_;
};

float Seconds(std::size_t frame) {
    return static_cast<float>(frame) / static_cast<float>(kRate);
}

} // namespace

std::shared_ptr<engine::AudioClip> DoorSounds::Creak() {
    static const auto clip = [] {
        std::vector<float> samples(engine::Synth::FrameCount(0.7f, kRate));
        Noise noise(11u);
        float phase = 0.0f;
        float rub = 0.0f;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const float t = Seconds(i);
            // The squeal wavers as the hinge sticks and slips.
            const float pitch =
                520.0f + 140.0f * std::sin(kTwoPi * 3.0f * t) + 60.0f * std::sin(kTwoPi * 11.0f * t);
            // The pitch moves between 320 and 720 Hz, so phase is summed step by step; computing
            // it from t times the current pitch would bend the tone wrongly.
            phase += kTwoPi * pitch / static_cast<float>(kRate);
            // Moves 8% of the way to each new noise value, which dulls the hiss and also weakens
            // it, hence the gain of 1.6 below.
            rub += 0.08f * (noise.Next() - rub);
            // Half a sine: zero at both ends, full at 0.35 s, so the clip starts and stops without
            // a click. The 0.7 must match the buffer's length.
            const float envelope = std::sin(std::numbers::pi_v<float> * t / 0.7f);
            samples[i] =
                envelope * (0.5f * std::sin(phase) * (0.6f + 0.4f * std::sin(phase * 0.5f)) + 1.6f * rub);
        }
        return engine::Synth::Normalized("door creak", std::move(samples), kRate, 0.6f);
    }();
    return clip;
}

std::shared_ptr<engine::AudioClip> DoorSounds::Shut() {
    static const auto clip = [] {
        std::vector<float> samples(engine::Synth::FrameCount(0.5f, kRate));
        Noise noise(23u);
        float air = 0.0f;
        constexpr float kKnock = 0.32f;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const float t = Seconds(i);
            air += 0.05f * (noise.Next() - air);
            // The air swells until the knock, at half strength by 0.16 s, then stops.
            float sample = t < kKnock ? 2.0f * air * (t / kKnock) : 0.0f;
            if (t >= kKnock) {
                // Counting from the knock starts both sines at zero. The 0.18 s left is 4.5 decay
                // times, so about 1% remains at the end.
                const float after = t - kKnock;
                sample += std::exp(-after / 0.04f) *
                          (std::sin(kTwoPi * 95.0f * after) + 0.4f * std::sin(kTwoPi * 240.0f * after));
            }
            samples[i] = sample;
        }
        return engine::Synth::Normalized("door shut", std::move(samples), kRate, 0.7f);
    }();
    return clip;
}

std::shared_ptr<engine::AudioClip> DoorSounds::Rattle() {
    static const auto clip = [] {
        std::vector<float> samples(engine::Synth::FrameCount(1.2f, kRate));
        Noise noise(37u);
        float body = 0.0f;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const float t = Seconds(i);
            body += 0.2f * (noise.Next() - body);
            // Each slat knocks as it rolls over the drum, 14 a second.
            const float slat = std::fmod(t * 14.0f, 1.0f);
            // slat is a fraction of one slat's turn, not seconds, so the knock decays in 0.08 / 14
            // s, about 6 ms.
            const float knock = std::exp(-slat / 0.08f);
            // Fades in over 0.1 s and out over the last 0.2 s; at 1.1 s the level is half.
            const float envelope = std::min(1.0f, t / 0.1f) * std::min(1.0f, (1.2f - t) / 0.2f);
            samples[i] = envelope * body * (0.35f + knock);
        }
        return engine::Synth::Normalized("door rattle", std::move(samples), kRate, 0.5f);
    }();
    return clip;
}

} // namespace content
