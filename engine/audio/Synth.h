#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

/// Sound effects made in code, so the game ships no sound files. Every clip is mono, exactly
/// round(seconds × frequency) samples long (at least one), and scaled so its loudest sample sits just
/// under full scale. The same arguments always give the same samples. Clips meant to be looped (siren,
/// spray, fire, scream, breath, steps) join their end to their start without a click. Frequencies under
/// 1000 Hz are raised to 1000.
class Synth {
public:
    static constexpr int kDefaultFrequency = 44100;

    /// A siren wailing up and down between a low and a high pitch, two rounds per clip.
    static std::shared_ptr<AudioClip> Siren(float seconds = 4.0f, int frequency = kDefaultFrequency);
    /// The hiss of a hose jet: band-limited noise with a little flutter.
    static std::shared_ptr<AudioClip> WaterSpray(float seconds = 2.0f, int frequency = kDefaultFrequency);
    /// A fire's roar with random crackles; `seed` picks the crackle pattern.
    static std::shared_ptr<AudioClip> FireCrackle(float seconds = 3.0f, int frequency = kDefaultFrequency,
                                                  std::uint32_t seed = 7);
    /// Two harsh coughs.
    static std::shared_ptr<AudioClip> Cough(float seconds = 0.8f, int frequency = kDefaultFrequency);
    /// A voice crying out in pain, rising and falling.
    static std::shared_ptr<AudioClip> Scream(float seconds = 1.5f, int frequency = kDefaultFrequency);
    /// One breath in and out through a mask.
    static std::shared_ptr<AudioClip> Breath(float seconds = 3.0f, int frequency = kDefaultFrequency);
    /// One boot step at the start of the clip, silence after (looping gives a walking pace).
    static std::shared_ptr<AudioClip> Footstep(float seconds = 0.5f, int frequency = kDefaultFrequency);

    /// A mono clip of `samples` scaled so that the loudest one reaches `peak` (silence stays silent).
    static std::shared_ptr<AudioClip> Normalized(std::string name, std::vector<float> samples, int frequency,
                                                 float peak = 0.9f);
    /// Samples in a clip of `seconds` at `frequency`: round(seconds × frequency), at least 1.
    static std::size_t FrameCount(float seconds, int frequency);
};

} // namespace engine
