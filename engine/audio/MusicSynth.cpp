/*
 * Builds a music loop by adding short synthesised notes into one buffer that wraps at its end. A
 * style row gives tempo, key, chords and patterns; Loop walks its bars and adds pad, bass,
 * arpeggio and drums for each, then normalises the sum. Notes go from scale degree to MIDI number
 * to frequency. The drums share one seeded noise generator, so the order in which they are added
 * affects the samples.
 */
#include "engine/audio/MusicSynth.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WhiteNoise.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

enum class Wave { Sine, Square, Saw };

struct Style {
    const char* name;
    float bpm;
    int rootNote; // MIDI note number of the key's tonic
    bool minor;
    std::array<int, 4> chords; // scale degrees, one bar each
    int bars;
    Wave lead;
    int arpSteps;                   // arpeggio notes per bar: 8 or 16
    std::array<int, 8> arp;         // chord tones: 0..2 the triad, 3 the root an octave up
    std::uint16_t kick, snare, hat; // one bit per sixteenth of a bar, first sixteenth in the top bit
};

// Drum masks read from the left: 0x8888 strikes sixteenths 0, 4, 8 and 12, which is every beat,
// and 0x0808 strikes 4 and 12, the second and fourth beats. Arpeggio entries index the four chord
// tones in Loop, so they must stay within 0..3.
constexpr std::array<Style, MusicSynth::kStyleCount> kStyles{{
    {"brooding",
     92.0f,
     57,
     true,
     {0, 5, 2, 6},
     4,
     Wave::Sine,
     8,
     {0, 1, 2, 1, 3, 2, 1, 2},
     0x8020,
     0x0808,
     0xAAAA},
    {"rock",
     128.0f,
     52,
     true,
     {0, 6, 5, 6},
     8,
     Wave::Square,
     8,
     {0, 2, 3, 2, 0, 2, 3, 1},
     0xA0A0,
     0x0808,
     0xAAAA},
    {"upbeat",
     120.0f,
     60,
     false,
     {0, 4, 5, 3},
     8,
     Wave::Square,
     16,
     {0, 1, 2, 3, 2, 1, 0, 1},
     0x8888,
     0x0808,
     0x2222},
    {"drive",
     140.0f,
     62,
     true,
     {0, 3, 6, 2},
     8,
     Wave::Saw,
     16,
     {0, 2, 1, 3, 0, 2, 1, 2},
     0x8888,
     0x0808,
     0xFFFF},
    {"breakbeat",
     150.0f,
     55,
     true,
     {0, 0, 5, 4},
     8,
     Wave::Saw,
     8,
     {3, 2, 0, 1, 3, 1, 2, 0},
     0x8120,
     0x0809,
     0xAAAA},
    {"hardcore",
     170.0f,
     54,
     true,
     {0, 5, 6, 4},
     8,
     Wave::Saw,
     16,
     {0, 1, 2, 3, 3, 2, 1, 0},
     0x8888,
     0x0808,
     0x7777},
}};

// Semitones above the tonic for the seven degrees of each scale.
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr float kTwoPi = 2.0f * Mathf::Pi;

const Style& StyleOf(int style) {
    // The second remainder brings negative numbers into range: -1 gives -1 + 6 = 5, the last
    // style.
    const int count = MusicSynth::kStyleCount;
    return kStyles[static_cast<std::size_t>(((style % count) + count) % count)];
}

float NoteFrequency(int note) {
    // Note 69 is 440 Hz and twelve semitones double the frequency, so note 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

/// MIDI note of scale degree `degree` (any integer; 7 is the tonic an octave up).
int DegreeNote(const Style& style, int degree) {
    const auto& scale = style.minor ? kMinor : kMajor;
    // Division truncates towards zero, so negative degrees are shifted to round down. Degree -1
    // gives octave -1 and index 6; with root 57 in minor that is 57 - 12 + 10 = 55.
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return style.rootNote + 12 * octave + scale[static_cast<std::size_t>(degree - 7 * octave)];
}

// Takes the phase in cycles, not radians. Square and saw are sums of their first few harmonics, so
// the highest partial is only five or four times the note and aliases far less than a sharp-edged
// wave. The sums can go beyond 1.
float Oscillator(Wave wave, float phase) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(kTwoPi * phase);
    case Wave::Square:
        return std::sin(kTwoPi * phase) + std::sin(3.0f * kTwoPi * phase) / 3.0f +
               std::sin(5.0f * kTwoPi * phase) / 5.0f;
    case Wave::Saw:
        return std::sin(kTwoPi * phase) - std::sin(2.0f * kTwoPi * phase) / 2.0f +
               std::sin(3.0f * kTwoPi * phase) / 3.0f - std::sin(4.0f * kTwoPi * phase) / 4.0f;
    }
    return 0.0f;
}

/// Adds voice(t) for t in [0, seconds) from `startSeconds` on; what runs past the end wraps to the start.
class LoopBuffer {
public:
    LoopBuffer(std::size_t frames, int rate) : samples_(frames, 0.0f), rate_(rate) {}

    // Calls the voice once per sample in time order and finishes before returning. Voices may
    // therefore keep state between calls and capture the caller's locals by reference.
    template <typename Voice> void Add(float startSeconds, float seconds, Voice&& voice) {
        const auto start = static_cast<std::size_t>(std::lround(startSeconds * static_cast<float>(rate_)));
        const auto count = static_cast<std::size_t>(seconds * static_cast<float>(rate_));
        for (std::size_t i = 0; i < count; ++i) {
            // Adding rather than assigning lets voices overlap, and the remainder carries a drum
            // tail from the last bar into the first.
            samples_[(start + i) % samples_.size()] +=
                voice(static_cast<float>(i) / static_cast<float>(rate_));
        }
    }

    std::vector<float>& samples() { return samples_; }

private:
    std::vector<float> samples_;
    int rate_;
};

float Envelope(float t, float length, float attack, float timeConstant) {
    const float rise = std::min(1.0f, t / attack);
    // A linear fade over the last 20 ms brings the note to zero at its end and prevents a click:
    // in a note of 0.1 s, the factor at 0.09 s is 0.5. The attack must be above zero, as it
    // divides the time.
    const float release = std::clamp((length - t) / 0.02f, 0.0f, 1.0f);
    return rise * release * std::exp(-t / timeConstant);
}

void AddDrums(LoopBuffer& loop, const Style& style, float bar, int b, WhiteNoise& noise) {
    const float sixteenth = bar / 16.0f;
    for (int step = 0; step < 16; ++step) {
        const std::uint16_t bit = static_cast<std::uint16_t>(0x8000u >> step);
        const float at = static_cast<float>(b) * bar + static_cast<float>(step) * sixteenth;
        if (style.kick & bit) {
            loop.Add(at, 0.25f, [](float t) {
                // This is the integral of a frequency that falls from 120 Hz towards 50 Hz, 50 +
                // 70·exp(-t / 0.04). Multiplying the changing frequency by t instead would bend
                // the pitch wrongly.
                const float sweep = 50.0f * t + 70.0f * 0.04f * (1.0f - std::exp(-t / 0.04f));
                return 0.7f * std::exp(-t / 0.09f) * std::sin(kTwoPi * sweep);
            });
        }
        if (style.snare & bit) {
            loop.Add(at, 0.2f, [&noise](float t) {
                return std::exp(-t / 0.06f) * (0.35f * noise.Next() + 0.2f * std::sin(kTwoPi * 190.0f * t));
            });
        }
        if (style.hat & bit) {
            // Starts afresh for each hit, so no hat depends on the one before it.
            float last = 0.0f;
            loop.Add(at, 0.05f, [&noise, &last](float t) {
                const float n = noise.Next();
                const float high = n - last; // a first difference is enough of a high pass for a tick
                last = n;
                return 0.12f * std::exp(-t / 0.012f) * high;
            });
        }
    }
}

} // namespace

float MusicSynth::Tempo(int style) {
    return StyleOf(style).bpm;
}

float MusicSynth::LoopSeconds(int style) {
    const Style& s = StyleOf(style);
    // Four beats to a bar: 8 bars at 120 beats per minute last 16 seconds.
    return static_cast<float>(s.bars) * 4.0f * 60.0f / s.bpm;
}

std::shared_ptr<AudioClip> MusicSynth::Loop(int style, int frequency) {
    const Style& s = StyleOf(style);
    const int rate = std::max(frequency, 1000);
    const float bar = 4.0f * 60.0f / s.bpm;
    LoopBuffer loop(Synth::FrameCount(LoopSeconds(style), rate), rate);
    // The seed depends on the style alone, so repeated calls draw the same noise.
    WhiteNoise noise(static_cast<std::uint32_t>(s.rootNote * 131 + s.bars));

    for (int b = 0; b < s.bars; ++b) {
        const int degree = s.chords[static_cast<std::size_t>(b % 4)];
        // Root, third, fifth and the root an octave up, stacked in scale degrees. For root 57 in
        // minor, degree 5 gives notes 65, 69, 72 and 77.
        const std::array<int, 4> tones{DegreeNote(s, degree), DegreeNote(s, degree + 2),
                                       DegreeNote(s, degree + 4), DegreeNote(s, degree + 7)};
        const float barStart = static_cast<float>(b) * bar;

        for (int i = 0; i < 3; ++i) {
            const float f = NoteFrequency(tones[static_cast<std::size_t>(i)]);
            loop.Add(barStart, bar, [f, bar](float t) {
                // Fades in and out over 80 ms so that chords change at the bar line without a
                // click.
                const float swell = std::min({1.0f, t / 0.08f, (bar - t) / 0.08f});
                // The second, slightly sharp sine drifts against the first: at 220 Hz they beat
                // about 0.66 times a second.
                return 0.07f * swell * (std::sin(kTwoPi * f * t) + 0.5f * std::sin(kTwoPi * f * 1.003f * t));
            });
        }

        // Two octaves below the chord's root: note 57 becomes 33, which is 55 Hz.
        const float bassF = NoteFrequency(tones[0] - 24);
        for (int eighth = 0; eighth < 8; ++eighth) {
            const float length = bar / 8.0f;
            loop.Add(barStart + static_cast<float>(eighth) * length, length, [bassF, length](float t) {
                return 0.28f * Envelope(t, length, 0.005f, 0.18f) * Oscillator(Wave::Saw, bassF * t);
            });
        }

        // The second half of the loop plays the arpeggio an octave up for some movement.
        const int lift = b >= s.bars / 2 && s.bars > 4 ? 12 : 0;
        const float step = bar / static_cast<float>(s.arpSteps);
        for (int n = 0; n < s.arpSteps; ++n) {
            // The pattern has eight entries, so a style with 16 steps plays it twice per bar.
            const int tone = s.arp[static_cast<std::size_t>(n % 8)];
            const float f = NoteFrequency(tones[static_cast<std::size_t>(tone)] + 12 + lift);
            // Each note stops a tenth of a step early, leaving a small gap before the next.
            const float length = step * 0.9f;
            loop.Add(barStart + static_cast<float>(n) * step, length, [f, length, &s](float t) {
                return 0.12f * Envelope(t, length, 0.004f, 0.12f) * Oscillator(s.lead, f * t);
            });
        }

        AddDrums(loop, s, bar, b, noise);
    }
    // The voices have been summed without any limit, so the level is settled only here. The buffer
    // is moved out, so the loop must not be used afterwards.
    return Synth::Normalized(std::string("music ") + s.name, std::move(loop.samples()), rate, 0.85f);
}

} // namespace engine
