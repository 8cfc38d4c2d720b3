/*
 * Synthesises the game's sounds in code and registers them with the audio manager under the game's
 * own keys. The clips are made on first use and kept in function-local statics, so registering
 * again reuses them. The timer tick is not registered: callers fetch it directly.
 */
#include "content/scenes/GameSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicSynth.h"
#include "engine/audio/Synth.h"
#include "game/missions/GameManager.h"
#include "packages/audio_manager/AudioManager.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace content {

namespace {

using game::GameManager;
using Clip = std::shared_ptr<engine::AudioClip>;

// Ties a game key to its clip and playing volume, so adding a sound means one more row in Cues and
// a larger array size.
struct Cue {
    GameManager::BackgroundSounds key;
    float volume;
    Clip clip;
};

/// Loud cues (the siren, the spray) sit under the voice-like ones so the coughing still reads.
const std::array<Cue, 6>& Cues() {
    static const std::array<Cue, 6> cues{{
        {GameManager::SIREN, 0.6f, engine::Synth::Siren()},
        {GameManager::WATER_SPRAY, 0.7f, engine::Synth::WaterSpray()},
        {GameManager::FOOT_MOVEMENT, 0.8f, engine::Synth::Footstep()},
        {GameManager::COUGH, 1.0f, engine::Synth::Cough()},
        {GameManager::SCREAM, 1.0f, engine::Synth::Scream()},
        {GameManager::BREATH, 0.8f, engine::Synth::Breath()},
    }};
    return cues;
}

/// One synthesised style per track, in track order.
const std::array<Clip, engine::MusicSynth::kStyleCount>& Tracks() {
    // The lambda runs once, on the first call, and fills the array before it becomes const.
    static const std::array<Clip, engine::MusicSynth::kStyleCount> tracks = [] {
        std::array<Clip, engine::MusicSynth::kStyleCount> made;
        for (int style = 0; style < engine::MusicSynth::kStyleCount; ++style) {
            made[static_cast<std::size_t>(style)] = engine::MusicSynth::Loop(style);
        }
        return made;
    }();
    return tracks;
}

} // namespace

void GameSounds::Register(audio_manager::AudioManager& audio) {
    for (const Cue& cue : Cues()) {
        audio.RegisterSound(cue.key, cue.clip, cue.volume);
    }
    constexpr GameManager::BackgroundMusic kTracks[] = {
        GameManager::DANGEROUS_MUSIC,  GameManager::WILDROCKBAND,         GameManager::SPORT_ACTION,
        GameManager::ADRENALINE_SPORT, GameManager::ADRENALINE_BREAKBEAT, GameManager::ADRENALINE_HARDCORE,
    };
    // Keys and synthesised styles are paired by position, so the two counts must match or the loop
    // below would miss a track or read past the end. The order of the keys decides which style
    // each one plays.
    static_assert(std::size(kTracks) == engine::MusicSynth::kStyleCount);
    for (std::size_t i = 0; i < std::size(kTracks); ++i) {
        audio.RegisterMusic(kTracks[i], Tracks()[i], 0.6f);
    }
}

std::shared_ptr<engine::AudioClip> GameSounds::TimerTick() {
    static const Clip tick = [] {
        constexpr int kRate = engine::Synth::kDefaultFrequency;
        // One second of silence that the pings are mixed into, so the clip played in a loop keeps
        // time by its own length.
        std::vector<float> samples(engine::Synth::FrameCount(1.0f, kRate), 0.0f);
        // A short decaying wood-block ping: 1.9 kHz on the second, 1.4 kHz and quieter half a second on.
        const auto ping = [&samples](std::size_t from, float pitch, float level) {
            // Stops after 0.05 seconds, where the decay has fallen to exp(-0.05 / 0.012), about
            // 1.5 percent, so the cut is hard to hear. The second condition keeps a late ping
            // inside the buffer.
            for (std::size_t i = 0; i < static_cast<std::size_t>(0.05f * kRate) && from + i < samples.size();
                 ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(kRate);
                samples[from + i] += level * std::exp(-t / 0.012f) *
                                     static_cast<float>(std::sin(2.0 * std::numbers::pi * pitch * t));
            }
        };
        ping(0, 1900.0f, 1.0f);
        // Half the sample count is half a second at any rate, because the buffer lasts exactly one
        // second.
        ping(samples.size() / 2, 1400.0f, 0.6f);
        return engine::Synth::Normalized("timer tick", std::move(samples), kRate, 0.7f);
    }();
    return tick;
}

} // namespace content
