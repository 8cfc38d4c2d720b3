#pragma once

#include <memory>

namespace engine {

class AudioClip;

/// Music loops made in code: each style is a short chord progression with a pad, a bass line, an
/// arpeggio and a drum pattern, at its own tempo and key, so the styles are told apart by ear. A loop
/// is a whole number of bars and notes that ring past its end continue at its start, so it repeats
/// seamlessly. Mono, normalised like Synth's clips, the same samples for the same arguments.
class MusicSynth {
public:
    /// Lower than the effects: music is mostly low and mid tones, and the loops are long.
    static constexpr int kDefaultFrequency = 22050;
    /// Distinct styles; any style number is taken modulo this.
    static constexpr int kStyleCount = 6;

    /// The loop of `style`.
    static std::shared_ptr<AudioClip> Loop(int style, int frequency = kDefaultFrequency);
    /// Seconds one loop of `style` lasts.
    static float LoopSeconds(int style);
    /// Beats per minute of `style`.
    static float Tempo(int style);
};

} // namespace engine
