/*
 * Builds clips either from a stated length or from samples, whose count then sets the length.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name_, float lengthSeconds, int channels, int frequency)
    : name(std::move(name_)), length_(std::max(lengthSeconds, 0.0f)), channels_(std::max(channels, 1)),
      frequency_(std::max(frequency, 1)) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency) {
    // The constructor raises channels and frequency to at least 1, so the divisions below use its
    // stored values: 88200 samples over 2 channels at 44100 give 1 second.
    auto clip = std::make_shared<AudioClip>(std::move(name), 0.0f, channels, frequency);
    const double frames = static_cast<double>(samples.size()) / clip->channels_;
    clip->length_ = static_cast<float>(frames / clip->frequency_);
    clip->samples_ = std::move(samples);
    return clip;
}

} // namespace engine
