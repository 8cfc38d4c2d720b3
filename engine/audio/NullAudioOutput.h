#pragma once

#include "engine/audio/AudioOutput.h"

namespace engine {

/// The output of headless runs: no device, so nothing is mixed at all.
class NullAudioOutput final : public AudioOutput {
public:
    int sampleRate() const override { return 44100; }
    bool wantsSamples() const override { return false; }
    void Submit(const float* /*stereo*/, std::size_t /*frames*/) override {}
};

} // namespace engine
