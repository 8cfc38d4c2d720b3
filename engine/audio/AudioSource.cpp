/*
 * Keeps the playback state of one sound emitter: a main clip with a position in seconds, plus a
 * list of one-shots with their own positions. Enabling registers the source with the audio system,
 * whose tick calls Advance; disabling unregisters it and stops all sound. No samples are touched
 * here, only times and flags.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::SetVolume(float volume) {
    volume_ = Mathf::Clamp01(volume);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = Mathf::Clamp(pitch, -3.0f, 3.0f);
}

void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = Mathf::Clamp01(blend);
}

void AudioSource::Play() {
    paused_ = false;
    if (!clip) {
        Log::Warning("AudioSource on '{}' has no clip to play", name());
        playing_ = false;
        return;
    }
    playing_ = true;
    // Backward playback starts at the end, since from 0 the first Advance would go below zero and
    // stop it.
    time_ = pitch_ < 0.0f ? clip->length() : 0.0f;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::Pause() {
    paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource on '{}': PlayOneShot was given no clip", name());
        return;
    }
    // A negative scale becomes 0, but there is no upper limit, so a one-shot may be louder than
    // its source.
    oneShots_.push_back({std::move(oneShot), std::max(volumeScale, 0.0f), 0.0f});
}

bool AudioSource::isPlaying() const {
    return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioSource::SetTime(float seconds) {
    const float length = clip ? clip->length() : 0.0f;
    if (loop && length > 0.0f) {
        time_ = Mathf::Repeat(seconds, length);
    } else {
        time_ = Mathf::Clamp(seconds, 0.0f, length);
    }
}

void AudioSource::Advance(float seconds) {
    // Written as a negated comparison so that a NaN step is turned away too.
    if (paused_ || !(seconds > 0.0f)) {
        return;
    }
    // The clip is a public field and may be cleared during playback, so the flag alone is not
    // enough.
    if (playing_ && clip) {
        const float length = clip->length();
        time_ += seconds * pitch_;
        if (loop && length > 0.0f) {
            time_ = Mathf::Repeat(time_, length);
        } else if (time_ >= length || time_ < 0.0f) {
            playing_ = false;
            time_ = 0.0f;
        }
    }
    // One-shots run forwards even when the main clip plays backwards; only the size of the pitch
    // counts.
    const float rate = std::abs(pitch_);
    std::erase_if(oneShots_, [&](OneShot& shot) {
        shot.time += seconds * rate;
        return shot.time >= shot.clip->length();
    });
}

void AudioSource::OnEnable() {
    AudioSystem::Get().sources.Add(this);
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    if (auto* system = World::Current().FindService<AudioSystem>()) {
        system->sources.Remove(this);
    }
    Stop();
}

} // namespace engine
