#pragma once

#include "engine/core/Component.h"
#include "packages/audio_manager/AudioVoice.h"

#include <array>
#include <map>
#include <memory>
#include <type_traits>

namespace engine {
class AudioClip;
}

namespace audio_manager {

/// The game's sound desk: sound-effect cues and music tracks, each registered under a key of one of
/// the game's enumerations (or a plain int), played through engine audio sources on the manager's
/// own object, which survives scene loads. Effects and music have their own volume (0..1); the master
/// mute silences both. Fades and crossfades run on real time, so they finish while the game is
/// paused. Unknown keys are logged and ignored.
class AudioManager : public engine::Component {
public:
    /// Seconds a loop takes to fade out when it is stopped without a time of its own.
    float loopFadeSeconds = 0.5f;

    /// The live manager, made on a fresh persistent object "[AudioManager]" when there is none.
    static AudioManager& Instance();
    /// The live manager, or null when none exists yet.
    static AudioManager* Find();

    /// Files `clip` as the sound effect of `key` at `volume` (0..1), replacing an earlier one.
    template <typename Key>
    void RegisterSound(Key key, std::shared_ptr<engine::AudioClip> clip, float volume = 1.0f) {
        RegisterSoundAt(IndexOf(key), std::move(clip), volume);
    }
    /// Files `clip` as the music track of `key` at `volume` (0..1), replacing an earlier one.
    template <typename Key>
    void RegisterMusic(Key key, std::shared_ptr<engine::AudioClip> clip, float volume = 1.0f) {
        RegisterMusicAt(IndexOf(key), std::move(clip), volume);
    }

    /// Plays the effect once, over whatever plays.
    template <typename Key> void PlaySound(Key key) { PlaySoundAt(IndexOf(key)); }
    /// Plays the effect as a loop; a loop already playing goes on, one fading out comes back.
    template <typename Key> void PlaySoundLoop(Key key) { PlaySoundLoopAt(IndexOf(key)); }
    /// Fades the loop out over `loopFadeSeconds`, then stops it.
    template <typename Key> void StopSoundLoop(Key key) { StopSoundLoopAt(IndexOf(key), loopFadeSeconds); }
    /// Fades the loop out over `seconds` (0: at once), then stops it.
    template <typename Key> void StopSoundLoop(Key key, float seconds) {
        StopSoundLoopAt(IndexOf(key), seconds);
    }
    template <typename Key> void StopSoundLoopImmediately(Key key) { StopSoundLoopAt(IndexOf(key), 0.0f); }
    /// The effect plays, as a loop that is not fading out or as a one-shot.
    template <typename Key> bool IsSoundPlaying(Key key) const { return IsSoundPlayingAt(IndexOf(key)); }

    /// Starts the track at once from its beginning, ending any other music.
    template <typename Key> void PlayMusic(Key key, bool loop = false) {
        PlayMusicAt(IndexOf(key), loop, 0.0f);
    }
    /// Starts the track fading in over `seconds` while the current one fades out (with nothing playing,
    /// a plain fade-in).
    template <typename Key> void CrossfadeMusic(Key key, float seconds, bool loop = false) {
        PlayMusicAt(IndexOf(key), loop, seconds);
    }
    /// The track plays and is not on its way out.
    template <typename Key> bool IsMusicPlaying(Key key) const { return IsMusicPlayingAt(IndexOf(key)); }

    /// Some music plays and is not on its way out.
    bool IsMusicPlaying() const;
    /// Fades the current track out over `seconds`, then stops it.
    void FadeOutMusic(float seconds);
    /// Holds the current track where it is; ResumeMusic goes on from there.
    void StopMusic();
    /// Continues a track held by StopMusic; nothing otherwise.
    void ResumeMusic();
    /// Key of the track started last, -1 before any.
    int currentMusic() const { return currentMusic_; }
    /// Registered music tracks.
    int musicTrackCount() const { return static_cast<int>(music_.size()); }

    /// Stops every effect, loop and track at once.
    void StopAllSounds();

    float soundVolume() const { return soundVolume_; }
    /// Effects volume, clamped to 0..1; applies at once, to loops already playing too.
    void SetSoundVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    /// Music volume, clamped to 0..1; applies at once.
    void SetMusicVolume(float volume);
    bool masterMuted() const { return muted_; }
    /// Silences (or unsilences) effects and music alike; playback goes on underneath.
    void SetMasterMute(bool muted);

    void Awake() override;
    void Update() override;

    /// An enumeration value or integer as the key the manager files clips under.
    template <typename Key> static int IndexOf(Key key) {
        static_assert(std::is_enum_v<Key> || std::is_integral_v<Key>,
                      "keys are enumeration values or integers");
        return static_cast<int>(key);
    }

private:
    struct Entry {
        std::shared_ptr<engine::AudioClip> clip;
        float volume = 1.0f;
    };
    struct Cue {
        Entry entry;
        AudioVoice loop;
    };
    struct Deck {
        AudioVoice voice;
        int track = -1;
    };

    void RegisterSoundAt(int key, std::shared_ptr<engine::AudioClip> clip, float volume);
    void RegisterMusicAt(int key, std::shared_ptr<engine::AudioClip> clip, float volume);
    void PlaySoundAt(int key);
    void PlaySoundLoopAt(int key);
    void StopSoundLoopAt(int key, float seconds);
    bool IsSoundPlayingAt(int key) const;
    void PlayMusicAt(int key, bool loop, float fadeSeconds);
    bool IsMusicPlayingAt(int key) const;

    Cue* FindCue(int key, const char* action);
    AudioVoice NewVoice();
    void ApplyVolumes();

    std::map<int, Cue> sounds_;
    std::map<int, Entry> music_;
    AudioVoice oneShots_;
    std::array<Deck, 2> decks_;
    int liveDeck_ = 0;
    int currentMusic_ = -1;
    float soundVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    bool muted_ = false;
};

} // namespace audio_manager
