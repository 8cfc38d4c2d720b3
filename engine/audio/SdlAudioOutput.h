#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioRingBuffer.h"

#include <cstdint>
#include <memory>

namespace engine {

/// The default sound device through SDL: the game thread queues mixed stereo frames, the device
/// thread drains them from a lock-free ring and plays silence whenever the game falls behind. A full
/// ring drops the newest frames, so latency stays bounded after a stall.
class SdlAudioOutput final : public AudioOutput {
public:
    /// Opens the default device for 32-bit float stereo at about `sampleRate`; null (with a log line)
    /// when there is no audio driver or device.
    static std::unique_ptr<SdlAudioOutput> Open(int sampleRate = 44100);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    int sampleRate() const override { return sampleRate_; }
    bool wantsSamples() const override { return true; }
    void Submit(const float* stereo, std::size_t frames) override;

    /// Device thread: fills `count` samples of `out`, silence past what was queued.
    void Pull(float* out, std::size_t count);

private:
    SdlAudioOutput(int sampleRate, std::size_t ringSamples);

    int sampleRate_;
    std::uint32_t device_ = 0;
    AudioRingBuffer ring_;
};

} // namespace engine
