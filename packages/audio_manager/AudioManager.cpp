/*
 * Plays effects and music through voices that are created on first use and kept for reuse.
 * One-shots share a single voice, each looping cue has its own, and music alternates between two
 * decks so that one track can fade out under the next. Calls set fades and playback state, Update
 * advances the fades in real time, and ApplyVolumes then writes the resulting gains to the
 * sources. Clips must be registered before they can be played.
 */
#include "packages/audio_manager/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"

namespace audio_manager {
namespace {

engine::Ref<AudioManager> cached;

} // namespace

AudioManager& AudioManager::Instance() {
    if (AudioManager* found = Find()) {
        return *found;
    }
    engine::SceneObject* object = engine::SceneObject::Create("[AudioManager]");
    auto* manager = object->AddComponent<AudioManager>();
    cached = manager;
    return *manager;
}

AudioManager* AudioManager::Find() {
    // The scene search runs only when the cached reference yields nothing, and its result is
    // cached for the next call.
    if (AudioManager* live = cached.Get()) {
        return live;
    }
    cached = engine::Find::ObjectOfType<AudioManager>();
    return cached.Get();
}

void AudioManager::Awake() {
    if (!transform()->parent()) {
        engine::SceneManager::Get().DontDestroyOnLoad(gameObject());
    }
    if (!cached) {
        cached = this;
    }
}

void AudioManager::Update() {
    const float seconds = engine::Time::unscaledDeltaTime();
    oneShots_.Step(seconds);
    for (auto& [key, cue] : sounds_) {
        cue.loop.Step(seconds);
    }
    for (Deck& deck : decks_) {
        deck.voice.Step(seconds);
    }
    ApplyVolumes();
}

void AudioManager::RegisterSoundAt(int key, std::shared_ptr<engine::AudioClip> clip, float volume) {
    // Only the entry changes. A loop already playing keeps the clip and volume it started with
    // until it is started again from a stop.
    sounds_[key].entry = {std::move(clip), engine::Mathf::Clamp01(volume)};
}

void AudioManager::RegisterMusicAt(int key, std::shared_ptr<engine::AudioClip> clip, float volume) {
    music_[key] = {std::move(clip), engine::Mathf::Clamp01(volume)};
}

AudioManager::Cue* AudioManager::FindCue(int key, const char* action) {
    auto found = sounds_.find(key);
    if (found == sounds_.end() || !found->second.entry.clip) {
        engine::Log::Warning("AudioManager: no sound registered for key {} to {}", key, action);
        return nullptr;
    }
    return &found->second;
}

AudioVoice AudioManager::NewVoice() {
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    return AudioVoice(source);
}

void AudioManager::PlaySoundAt(int key) {
    Cue* cue = FindCue(key, "play");
    if (!cue) {
        return;
    }
    if (!oneShots_.source()) {
        oneShots_ = NewVoice();
    }
    oneShots_.Apply(soundVolume_, muted_);
    // The shared source carries the category volume, so each shot brings its own clip volume here
    // and overlapping effects can differ.
    oneShots_.source()->PlayOneShot(cue->entry.clip, cue->entry.volume);
}

void AudioManager::PlaySoundLoopAt(int key) {
    Cue* cue = FindCue(key, "loop");
    if (!cue) {
        return;
    }
    if (!cue->loop.source()) {
        cue->loop = NewVoice();
    }
    // A loop on its way out climbs back from its present gain without restarting the clip: from
    // 0.4 with a fade time of 0.5 s it rises by 1.2 per second.
    if (cue->loop.playing() && cue->loop.stopping()) {
        cue->loop.FadeTo(1.0f, loopFadeSeconds, false);
    } else if (!cue->loop.playing()) {
        cue->loop.Play(cue->entry.clip, true, cue->entry.volume);
    }
    cue->loop.Apply(soundVolume_, muted_);
}

void AudioManager::StopSoundLoopAt(int key, float seconds) {
    auto found = sounds_.find(key);
    if (found == sounds_.end() || !found->second.loop.playing()) {
        return;
    }
    AudioVoice& loop = found->second.loop;
    loop.FadeTo(0.0f, seconds, true);
    loop.Apply(soundVolume_, muted_);
}

bool AudioManager::IsSoundPlayingAt(int key) const {
    auto found = sounds_.find(key);
    if (found == sounds_.end()) {
        return false;
    }
    const Cue& cue = found->second;
    if (cue.loop.playing() && !cue.loop.stopping()) {
        return true;
    }
    const engine::AudioSource* shots = oneShots_.source();
    if (!shots || !shots->isPlaying()) {
        return false;
    }
    for (const auto& shot : shots->oneShots()) {
        // The match is by clip, so two keys registered with the same clip both count as playing.
        if (shot.clip == cue.entry.clip) {
            return true;
        }
    }
    return false;
}

void AudioManager::PlayMusicAt(int key, bool loop, float fadeSeconds) {
    // Checked before any deck is touched, so an unknown key leaves the current music running.
    auto found = music_.find(key);
    if (found == music_.end() || !found->second.clip) {
        engine::Log::Warning("AudioManager: no music registered for key {}", key);
        return;
    }
    for (Deck& deck : decks_) {
        if (!deck.voice.source()) {
            deck.voice = NewVoice();
        }
    }
    Deck& outgoing = decks_[static_cast<std::size_t>(liveDeck_)];
    if (fadeSeconds > 0.0f) {
        if (outgoing.voice.playing()) {
            outgoing.voice.FadeTo(0.0f, fadeSeconds, true);
        } else {
            // A track held by StopMusic does not count as playing; stopping it clears the hold
            // instead of leaving it on the outgoing deck.
            outgoing.voice.Stop();
        }
        // The other deck may still be fading out from an earlier crossfade. Going from A to B and
        // then quickly to C puts C on A's deck, which cuts A off while B fades.
        liveDeck_ = 1 - liveDeck_;
    } else {
        for (Deck& deck : decks_) {
            deck.voice.Stop();
        }
    }
    Deck& incoming = decks_[static_cast<std::size_t>(liveDeck_)];
    incoming.voice.Play(found->second.clip, loop, found->second.volume);
    if (fadeSeconds > 0.0f) {
        // Play sets the gain to 1, so it must drop to 0 before the rise is timed: over 2 s the
        // second call then gets a rate of 0.5 per second. Passing false keeps the jump to silence
        // from stopping the voice.
        incoming.voice.FadeTo(0.0f, 0.0f, false);
        incoming.voice.FadeTo(1.0f, fadeSeconds, false);
    }
    incoming.track = key;
    currentMusic_ = key;
    // Sends the starting gain to the source now instead of at the next Update, so a fade-in does
    // not begin at an old volume.
    ApplyVolumes();
}

bool AudioManager::IsMusicPlayingAt(int key) const {
    for (const Deck& deck : decks_) {
        // A deck keeps its track key after it stops, so the key alone proves nothing. When a track
        // crossfades into itself, the stopping deck is skipped and the new one matches.
        if (deck.track == key && deck.voice.playing() && !deck.voice.stopping()) {
            return true;
        }
    }
    return false;
}

bool AudioManager::IsMusicPlaying() const {
    for (const Deck& deck : decks_) {
        if (deck.voice.playing() && !deck.voice.stopping()) {
            return true;
        }
    }
    return false;
}

void AudioManager::FadeOutMusic(float seconds) {
    for (Deck& deck : decks_) {
        if (deck.voice.playing()) {
            deck.voice.FadeTo(0.0f, seconds, true);
        }
    }
    ApplyVolumes();
}

void AudioManager::StopMusic() {
    Deck& live = decks_[static_cast<std::size_t>(liveDeck_)];
    decks_[static_cast<std::size_t>(1 - liveDeck_)].voice.Stop();
    // A track already fading out is ended, not held, which leaves ResumeMusic nothing to bring
    // back. Update still steps a held voice, so a fade-in runs on during the pause.
    if (live.voice.stopping()) {
        live.voice.Stop();
    } else {
        live.voice.Pause();
    }
}

void AudioManager::ResumeMusic() {
    decks_[static_cast<std::size_t>(liveDeck_)].voice.Resume();
}

void AudioManager::StopAllSounds() {
    oneShots_.Stop();
    for (auto& [key, cue] : sounds_) {
        cue.loop.Stop();
    }
    for (Deck& deck : decks_) {
        deck.voice.Stop();
    }
}

void AudioManager::SetSoundVolume(float volume) {
    soundVolume_ = engine::Mathf::Clamp01(volume);
    ApplyVolumes();
}

void AudioManager::SetMusicVolume(float volume) {
    musicVolume_ = engine::Mathf::Clamp01(volume);
    ApplyVolumes();
}

void AudioManager::SetMasterMute(bool muted) {
    muted_ = muted;
    ApplyVolumes();
}

void AudioManager::ApplyVolumes() {
    oneShots_.Apply(soundVolume_, muted_);
    for (auto& [key, cue] : sounds_) {
        cue.loop.Apply(soundVolume_, muted_);
    }
    for (Deck& deck : decks_) {
        deck.voice.Apply(musicVolume_, muted_);
    }
}

} // namespace audio_manager
