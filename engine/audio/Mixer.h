#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/core/World.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;
class Transform;

/// Turns the world's playing audio sources into one stereo stream for the output. Each frame, just
/// before playback moves on, the audio system asks it to mix that frame's stretch of sound: every
/// audible source's clip (and one-shots) from its current time at its pitch and volume, looping where
/// it loops, scaled by the listener's master volume; positioned sources (spatial blend above 0) fade
/// with distance from the listener and pan by their side of it. Sources held by the listener's pause
/// are silent. The output defaults to the null output, which wants no samples, so headless runs mix
/// nothing.
class Mixer : public WorldService {
public:
    explicit Mixer(World& world);

    /// The current world's mixer.
    static Mixer& Get();

    /// Replaces the output; null installs the null output again.
    void SetOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput& output() { return *output_; }
    /// The output's frames per second.
    int sampleRate() const { return output_->sampleRate(); }

    /// Mixes the next `seconds` of sound and submits it, when the output wants samples. Whole frames
    /// only; the remainder carries over to the next call.
    void MixFrame(float seconds);
    /// Writes `frames` stereo frames (2 × `frames` floats, each clamped to -1..1) of what the sources
    /// play from their current positions, without moving them on.
    void Render(float* stereo, std::size_t frames) const;

private:
    struct Gains {
        float left = 0.0f;
        float right = 0.0f;
    };

    Gains GainsFor(const AudioSource& source, const Transform* listener, float master) const;
    void MixVoice(float* stereo, std::size_t frames, const AudioClip& clip, double startSeconds, double pitch,
                  bool loop, Gains gains) const;

    World& world_;
    std::unique_ptr<AudioOutput> output_;
    double carry_ = 0.0;
    std::vector<float> block_;
};

} // namespace engine
