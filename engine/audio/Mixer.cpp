/*
 * Renders the playing sources into interleaved stereo blocks and hands them to an output. MixFrame
 * turns elapsed time into a whole number of frames, Render adds up the voices, GainsFor sets their
 * left and right levels, and MixVoice resamples each clip to the output rate. Playback times are
 * only read here; the audio system advances them afterwards.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

Mixer::Mixer(World& world) : world_(world), output_(std::make_unique<NullAudioOutput>()) {}

Mixer& Mixer::Get() {
    return World::Current().Service<Mixer>();
}

void Mixer::SetOutput(std::unique_ptr<AudioOutput> output) {
    output_ = output ? std::move(output) : std::make_unique<NullAudioOutput>();
    // The carry is a fraction of a frame at the old output's rate, so it means nothing to the new
    // one.
    carry_ = 0.0;
}

void Mixer::MixFrame(float seconds) {
    if (!output_->wantsSamples() || !(seconds > 0.0f)) {
        return;
    }
    // At 44100 Hz, 0.0101 s is about 445.41 frames: 445 are mixed now and 0.41 is added to the
    // next call. Without the carry the stream would slowly fall behind the clock.
    const double exact = static_cast<double>(seconds) * output_->sampleRate() + carry_;
    const auto frames = static_cast<std::size_t>(std::floor(exact));
    carry_ = exact - static_cast<double>(frames);
    block_.resize(frames * 2);
    Render(block_.data(), frames);
    output_->Submit(block_.data(), frames);
}

void Mixer::Render(float* stereo, std::size_t frames) const {
    std::fill(stereo, stereo + frames * 2, 0.0f);
    AudioSystem* system = world_.FindService<AudioSystem>();
    if (!system) {
        return;
    }
    const std::vector<AudioListener*> listeners = system->listeners.items();
    // Without a listener the pointer stays null, and GainsFor then treats every source as flat.
    const Transform* listener = listeners.empty() ? nullptr : listeners.front()->transform();
    system->sources.ForEach([&](AudioSource& source) {
        if ((system->paused && !source.ignoreListenerPause) || source.paused_ || source.mute) {
            return;
        }
        const Gains gains = GainsFor(source, listener, system->masterVolume);
        if (source.playing_ && source.clip) {
            MixVoice(stereo, frames, *source.clip, source.time_, source.pitch_, source.loop, gains);
        }
        for (const AudioSource::OneShot& shot : source.oneShots_) {
            const Gains scaled{gains.left * shot.volumeScale, gains.right * shot.volumeScale};
            // The absolute pitch and the false loop flag match how AudioSource::Advance moves
            // one-shots on.
            MixVoice(stereo, frames, *shot.clip, shot.time, std::abs(source.pitch_), false, scaled);
        }
    });
    // Clamping waits until all voices are added, as several together can pass full scale even when
    // each is within it.
    for (std::size_t i = 0; i < frames * 2; ++i) {
        stereo[i] = Mathf::Clamp(stereo[i], -1.0f, 1.0f);
    }
}

Mixer::Gains Mixer::GainsFor(const AudioSource& source, const Transform* listener, float master) const {
    float gain = source.volume() * master;
    float pan = 0.0f;
    const float blend = source.spatialBlend();
    if (listener && blend > 0.0f) {
        const Vector3 offset = source.transform()->position() - listener->position();
        const float distance = glm::length(offset);
        const float nearest = std::max(source.minDistance, 1e-3f);
        const float farthest = std::max(source.maxDistance, nearest);
        // With a minimum distance of 1, a source 4 away gets 0.25. At a blend of 0.5 the gain is
        // then scaled by 0.625, halfway between flat and fully positioned.
        const float attenuation = nearest / Mathf::Clamp(distance, nearest, farthest);
        gain *= Mathf::Lerp(1.0f, attenuation, blend);
        // At almost no distance the direction is undefined and the division unstable, so the sound
        // stays centred.
        if (distance > 1e-4f) {
            pan = blend * listener->InverseTransformDirection(offset).x / distance;
        }
    }
    // Balance rather than equal power: a flat sound keeps its full level on both sides.
    return {gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan)};
}

void Mixer::MixVoice(float* stereo, std::size_t frames, const AudioClip& clip, double startSeconds,
                     double pitch, bool loop, Gains gains) const {
    const std::vector<float>& samples = clip.samples();
    const std::size_t channels = static_cast<std::size_t>(clip.channels());
    const std::size_t clipFrames = samples.size() / channels;
    if (clipFrames == 0 || (gains.left == 0.0f && gains.right == 0.0f)) {
        return;
    }
    const double length = static_cast<double>(clipFrames);
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 into a 44100 Hz output moves by
    // 0.5.
    const double step = pitch * clip.frequency() / output_->sampleRate();
    double position = startSeconds * clip.frequency();
    if (!loop && step < 0.0) {
        // Backward playback starts at the clip's full length, one past the last frame, where the
        // range check below would end it at once. For 100 frames, 100 becomes 99.
        position = std::min(position, length - 1.0);
    }
    for (std::size_t i = 0; i < frames; ++i, position += step) {
        if (loop) {
            // Rounding down also wraps negative positions: -1 in a clip of 100 frames becomes 99.
            position -= std::floor(position / length) * length;
        } else if (position < 0.0 || position >= length) {
            break;
        }
        // Rounding in the wrap can yield exactly the length, so the index is held to the last
        // frame.
        const auto first = std::min(static_cast<std::size_t>(position), clipFrames - 1);
        // A looping clip blends its last frame into its first, which avoids a click at the seam;
        // otherwise the last frame is held.
        const std::size_t next = first + 1 < clipFrames ? first + 1 : (loop ? 0 : first);
        const auto blend = static_cast<float>(position - static_cast<double>(first));
        const float* a = &samples[first * channels];
        const float* b = &samples[next * channels];
        const float left = a[0] + (b[0] - a[0]) * blend;
        // A mono clip feeds both sides. Past two channels, the rest are ignored.
        const float right = channels > 1 ? a[1] + (b[1] - a[1]) * blend : left;
        stereo[2 * i] += left * gains.left;
        stereo[2 * i + 1] += right * gains.right;
    }
}

} // namespace engine
