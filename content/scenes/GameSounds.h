#pragma once

namespace audio_manager {
class AudioManager;
}

namespace content {

/// The game's sound library: every background cue and music track the game plays by key, made by
/// the synthesiser since the game ships no recordings.
class GameSounds {
public:
    /// Files every `GameManager::BackgroundSounds` cue and `GameManager::BackgroundMusic` track with
    /// `audio`. The clips are made on the first call of the run and shared afterwards.
    static void Register(audio_manager::AudioManager& audio);
};

} // namespace content
