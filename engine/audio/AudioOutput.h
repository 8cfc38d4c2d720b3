#pragma once

#include <cstddef>

namespace engine {

/// Where the mixer's sound goes: a sound device, or nowhere. The mixer hands over interleaved stereo
/// floats (-1..1) on the game thread; an output that plays them on another thread does its own
/// hand-off.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    /// Frames per second the output plays.
    virtual int sampleRate() const = 0;
    /// False when mixed samples would be thrown away, so the mixer skips the work.
    virtual bool wantsSamples() const = 0;
    /// Takes `frames` stereo frames (2 × `frames` floats); the buffer is the caller's again on return.
    virtual void Submit(const float* stereo, std::size_t frames) = 0;
};

} // namespace engine
