/*
 * Combines clip volume, category volume and a fade gain into the volume of one audio source.
 * FadeTo sets a target and a rate, Step moves the gain, and Apply must follow for the change to be
 * heard. Play and Stop both reset the gain to 1, so a finished fade-out cannot silence the next
 * clip.
 */
#include "packages/audio_manager/AudioVoice.h"

#include "engine/audio/AudioClip.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace audio_manager {

void AudioVoice::Play(std::shared_ptr<engine::AudioClip> clip, bool loop, float clipVolume) {
    engine::AudioSource* source = source_.Get();
    if (!source) {
        return;
    }
    clipVolume_ = engine::Mathf::Clamp01(clipVolume);
    fade_ = target_ = 1.0f;
    rate_ = 0.0f;
    stopAtSilence_ = false;
    paused_ = false;
    source->clip = std::move(clip);
    source->loop = loop;
    source->Play();
}

void AudioVoice::Stop() {
    if (engine::AudioSource* source = source_.Get()) {
        source->Stop();
    }
    fade_ = target_ = 1.0f;
    rate_ = 0.0f;
    stopAtSilence_ = false;
    paused_ = false;
}

void AudioVoice::Pause() {
    if (engine::AudioSource* source = source_.Get(); source && source->isPlaying()) {
        source->Pause();
        paused_ = true;
    }
}

void AudioVoice::Resume() {
    if (engine::AudioSource* source = source_.Get(); source && paused_) {
        source->UnPause();
    }
    paused_ = false;
}

void AudioVoice::FadeTo(float target, float seconds, bool stopAtSilence) {
    target_ = engine::Mathf::Clamp01(target);
    // A fade to any other level clears a pending stop, which is how a voice on its way out is
    // rescued.
    stopAtSilence_ = stopAtSilence && target_ == 0.0f;
    if (seconds > 0.0f) {
        // The rate counts from the present gain, so the fade takes the full time even from midway:
        // 0.5 to 0 over 2 s gives 0.25 per second.
        rate_ = std::abs(target_ - fade_) / seconds;
        return;
    }
    fade_ = target_;
    rate_ = 0.0f;
    // Moves nothing, but carries out the stop when the jump landed on silence.
    Step(0.0f);
}

void AudioVoice::Step(float seconds) {
    if (rate_ > 0.0f) {
        fade_ = engine::Mathf::MoveTowards(fade_, target_, rate_ * seconds);
        // Float steps may stop a hair short of the target; that last hair is not audible.
        if (std::abs(fade_ - target_) < 1e-4f) {
            fade_ = target_;
        }
        if (fade_ == target_) {
            rate_ = 0.0f;
        }
    }
    if (stopAtSilence_ && fade_ == 0.0f) {
        Stop();
    }
}

void AudioVoice::Apply(float categoryVolume, bool muted) {
    if (engine::AudioSource* source = source_.Get()) {
        source->SetVolume(clipVolume_ * categoryVolume * fade_);
        source->mute = muted;
    }
}

bool AudioVoice::playing() const {
    const engine::AudioSource* source = source_.Get();
    return source && source->isPlaying();
}

} // namespace audio_manager
