#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class AudioClip;
}

namespace audio_manager {

/// One engine audio source the manager plays through, with a fade gain on top of the clip's own
/// volume and the category volume. A fade moves the gain linearly towards its target; a fade to
/// silence that was asked to stop stops the source when it arrives.
class AudioVoice {
public:
    /// Plays through `source` (which the manager owns; an empty one makes every call a no-op).
    explicit AudioVoice(engine::AudioSource* source = nullptr) : source_(source) {}

    /// Starts `clip` from its beginning at full fade gain.
    void Play(std::shared_ptr<engine::AudioClip> clip, bool loop, float clipVolume);
    /// Stops at once and forgets any fade.
    void Stop();
    /// Holds playback where it is (Resume goes on from there).
    void Pause();
    void Resume();

    /// Moves the fade gain to `target` (0..1) over `seconds`; 0 seconds jumps there. With
    /// `stopAtSilence` the source stops once the gain reaches 0.
    void FadeTo(float target, float seconds, bool stopAtSilence);
    /// Advances the fade by `seconds` of real time.
    void Step(float seconds);
    /// Writes clip volume × `categoryVolume` × fade gain and the mute flag to the source.
    void Apply(float categoryVolume, bool muted);

    /// The source plays (one-shots included) and is not paused.
    bool playing() const;
    /// A fade to silence that ends in a stop is under way.
    bool stopping() const { return stopAtSilence_; }
    bool paused() const { return paused_; }
    float fade() const { return fade_; }
    engine::AudioSource* source() const { return source_.Get(); }

private:
    engine::Ref<engine::AudioSource> source_;
    float clipVolume_ = 1.0f;
    float fade_ = 1.0f;
    float target_ = 1.0f;
    float rate_ = 0.0f; // gain per second while a fade runs
    bool stopAtSilence_ = false;
    bool paused_ = false;
};

} // namespace audio_manager
