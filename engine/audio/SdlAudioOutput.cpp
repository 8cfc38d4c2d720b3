/*
 * Plays mixed stereo through an SDL device that pulls its data from a callback. Open starts the
 * audio subsystem, opens the device and unpauses it; from then on Submit fills the ring on the
 * game's side while Pull empties it on the device's thread. The ring is the only state the two
 * share while playing.
 */
#include "engine/audio/SdlAudioOutput.h"

#include "engine/core/Log.h"
#include "engine/platform/SdlLibrary.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

// A fifth of a second of queued sound absorbs uneven frame times without audible lag.
constexpr double kQueueSeconds = 0.2;
constexpr int kDeviceFrames = 1024;

void DeviceCallback(void* user, Uint8* stream, int bytes) {
    static_cast<SdlAudioOutput*>(user)->Pull(reinterpret_cast<float*>(stream),
                                             static_cast<std::size_t>(bytes) / sizeof(float));
}

} // namespace

SdlAudioOutput::SdlAudioOutput(int sampleRate, std::size_t ringSamples)
    : sampleRate_(sampleRate), ring_(ringSamples) {}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(int sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("No sound: the audio driver did not start ({})", SDL_GetError());
        return nullptr;
    }
    const int rate = std::max(sampleRate, 8000);
    // Two floats per frame: at 44100 Hz this is 8820 frames, or 17640 samples.
    const auto ringSamples = static_cast<std::size_t>(rate * kQueueSeconds) * 2;
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(rate, ringSamples));

    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = DeviceCallback;
    // SDL keeps this raw pointer, so the object must stay in place until the device is closed.
    want.userdata = output.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device really plays.
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (output->device_ == 0) {
        Log::Warning("No sound: no audio device could be opened ({})", SDL_GetError());
        // The destructor skips its cleanup while `device_` is 0, so the subsystem is shut down
        // here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SdlLibrary::ReleaseIfUnused();
        return nullptr;
    }
    SDL_PauseAudioDevice(output->device_, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) {
        // Closing the device ends the callbacks before the ring is destroyed.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SdlLibrary::ReleaseIfUnused();
    }
}

void SdlAudioOutput::Submit(const float* stereo, std::size_t frames) {
    // Rounding down to an even count keeps left and right paired; a split frame would swap the
    // sides from then on.
    const std::size_t fitting = std::min(frames * 2, ring_.space() & ~std::size_t{1});
    ring_.Write(stereo, fitting);
}

void SdlAudioOutput::Pull(float* out, std::size_t count) {
    const std::size_t got = ring_.Read(out, count);
    std::fill(out + got, out + count, 0.0f);
}

} // namespace engine
