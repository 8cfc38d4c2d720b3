#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A sound: its length and format, and optionally its samples (clips are synthesised in code, so
/// samples are there whenever the mixer needs them). Shared by handle.
class AudioClip {
public:
    /// A clip of `lengthSeconds` without samples of its own (negative lengths count as 0).
    AudioClip(std::string name, float lengthSeconds, int channels = 1, int frequency = 44100);
    /// A clip holding `samples` (interleaved by channel, -1..1); its length follows from their number.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                  int channels = 1, int frequency = 44100);

    std::string name;

    float length() const { return length_; }
    int channels() const { return channels_; }
    /// Samples per second per channel.
    int frequency() const { return frequency_; }
    const std::vector<float>& samples() const { return samples_; }

private:
    float length_;
    int channels_;
    int frequency_;
    std::vector<float> samples_;
};

} // namespace engine
