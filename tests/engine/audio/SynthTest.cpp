/*
 * Checks generated sound effects and music loops against tables of expected lengths and rates.
 * Effects and Music pair each generator call with what its clip should look like, and
 * ExpectAudible builds the clip and tests its size, range, loudness and loop seam. The tests run
 * through these tables and also compare clips with each other, both for variety and for
 * repeatability.
 */
#include "engine/audio/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace engine;

namespace {

// One table row. The clip is generated only when make is called, and loops turns on the check of
// the seam between last and first sample.
struct Made {
    std::string name;
    std::function<std::shared_ptr<AudioClip>()> make;
    float seconds;
    int frequency;
    bool loops;
};

std::vector<Made> Effects() {
    return {
        {"siren", [] { return Synth::Siren(2.0f); }, 2.0f, Synth::kDefaultFrequency, true},
        {"spray", [] { return Synth::WaterSpray(1.5f, 22050); }, 1.5f, 22050, true},
        {"fire", [] { return Synth::FireCrackle(); }, 3.0f, Synth::kDefaultFrequency, true},
        {"cough", [] { return Synth::Cough(); }, 0.8f, Synth::kDefaultFrequency, false},
        {"scream", [] { return Synth::Scream(); }, 1.5f, Synth::kDefaultFrequency, true},
        {"breath", [] { return Synth::Breath(); }, 3.0f, Synth::kDefaultFrequency, true},
        {"step", [] { return Synth::Footstep(0.3f); }, 0.3f, Synth::kDefaultFrequency, true},
    };
}

std::vector<Made> Music() {
    std::vector<Made> loops;
    for (int style = 0; style < MusicSynth::kStyleCount; ++style) {
        // The style is captured by value because the function runs after this loop has moved on.
        loops.push_back({"music " + std::to_string(style), [style] { return MusicSynth::Loop(style); },
                         MusicSynth::LoopSeconds(style), MusicSynth::kDefaultFrequency, true});
    }
    return loops;
}

// Root mean square, a measure of average loudness. The sum is kept in double so that many small
// squares do not lose precision. An empty vector would divide 0 by 0, so at least one sample is
// needed.
float Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

/// Checks the clip `made` builds and hands it back for further checks.
std::shared_ptr<AudioClip> ExpectAudible(const Made& made) {
    SCOPED_TRACE(made.name);
    auto clip = made.make();
    const std::vector<float>& samples = clip->samples();
    // Rounding to the nearest count, not truncating, keeps a product a hair under a whole number
    // from losing a sample. For the spray, 1.5 s at 22050 is 33075 samples.
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::lround(made.seconds * made.frequency)));
    EXPECT_EQ(clip->frequency(), made.frequency);
    EXPECT_NEAR(clip->length(), made.seconds, 1e-3f);
    float biggestStep = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Both NaN and infinity fail isfinite. Returning at the first bad sample avoids one
        // failure per sample and skips the loudness and seam checks, whose results would then mean
        // little.
        if (!std::isfinite(samples[i]) || std::abs(samples[i]) > 1.0f) {
            ADD_FAILURE() << "sample " << i << " is " << samples[i];
            return clip;
        }
        if (i > 0) {
            biggestStep = std::max(biggestStep, std::abs(samples[i] - samples[i - 1]));
        }
    }
    // Catches a clip that has the right length and range but is close to silent.
    EXPECT_GT(Rms(samples), 0.02f);
    if (made.loops) {
        // Going round the loop must not jump further than the sound itself ever moves in one sample.
        EXPECT_LE(std::abs(samples.front() - samples.back()), biggestStep);
    }
    return clip;
}

TEST(Synth, EffectsAreAudibleBoundedAndOfTheRequestedLength) {
    for (const Made& made : Effects()) {
        ExpectAudible(made);
    }
}

TEST(Synth, MusicLoopsAreAudibleBoundedWholeBarsAndDifferFromEachOther) {
    std::vector<std::shared_ptr<AudioClip>> loops;
    for (const Made& made : Music()) {
        loops.push_back(ExpectAudible(made));
    }
    for (std::size_t a = 0; a < loops.size(); ++a) {
        for (std::size_t b = a + 1; b < loops.size(); ++b) {
            EXPECT_NE(loops[a]->samples(), loops[b]->samples()) << a << " vs " << b;
        }
    }
    // Style numbers wrap round, so kStyleCount + 2 gives the same music as style 2. The index
    // needs at least three styles to exist.
    EXPECT_EQ(MusicSynth::Loop(MusicSynth::kStyleCount + 2)->samples(), loops[2]->samples());
}

TEST(Synth, SameArgumentsGiveTheSameClipAndShortRequestsStillGiveASample) {
    EXPECT_EQ(Synth::FireCrackle(0.5f)->samples(), Synth::FireCrackle(0.5f)->samples());
    // Only the third argument differs between these two calls, so it alone must change the
    // samples.
    EXPECT_NE(Synth::FireCrackle(0.5f, Synth::kDefaultFrequency, 1)->samples(),
              Synth::FireCrackle(0.5f, Synth::kDefaultFrequency, 2)->samples());
    // Zero seconds would round to no samples at all, yet the clip must still hold one.
    EXPECT_EQ(Synth::Cough(0.0f)->samples().size(), 1u);
}

} // namespace
