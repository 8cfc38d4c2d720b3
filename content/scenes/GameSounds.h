#pragma once

#include <memory>

namespace audio_manager {
class AudioManager;
}

namespace engine {
class AudioClip;
}

namespace content {

/// The game's sound library: every background cue and music track the game plays by key, made by
/// the synthesiser since the game ships no recordings.
class GameSounds {
public:
    /// Files every `GameManager::BackgroundSounds` cue and `GameManager::BackgroundMusic` track with
    /// `audio`. The clips are made on the first call of the run and shared afterwards.
    static void Register(audio_manager::AudioManager& audio);
    /// The mission timer's last-seconds tick: one second with a sharp tick and a softer tock, made
    /// to loop.
    static std::shared_ptr<engine::AudioClip> TimerTick();
};

} // namespace content
