/*
 * Checks the sound a mixer produces, sample by sample, and the order and limits of the ring
 * buffer. Output reaches the tests in two ways: Render fills a buffer on demand from the sources
 * made so far, while simulated frames push samples through an output that appends them to a vector
 * in the fixture. Samples are interleaved stereo, left then right, so frame i starts at index 2 *
 * i. The rate of 1000 makes one frame a millisecond, which keeps expected values easy to work out.
 */
#include "support/TestWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRingBuffer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

constexpr int kRate = 1000;

/// Keeps every submitted sample so tests can listen to the mix.
class CaptureOutput final : public AudioOutput {
public:
    // The vector is borrowed, not owned, so it must stay alive for as long as Submit can be
    // called.
    explicit CaptureOutput(std::vector<float>* sink) : sink_(sink) {}
    int sampleRate() const override { return kRate; }
    bool wantsSamples() const override { return true; }
    void Submit(const float* stereo, std::size_t frames) override {
        // A frame is a left and right pair, so twice as many floats as frames are copied.
        sink_->insert(sink_->end(), stereo, stereo + 2 * frames);
    }

private:
    std::vector<float>* sink_;
};

// Ten samples rising from 0 to 0.9, 10 ms at kRate, so the value heard tells which position in the
// clip was read.
std::shared_ptr<AudioClip> Ramp() {
    std::vector<float> samples;
    for (int i = 0; i < 10; ++i) {
        samples.push_back(0.1f * static_cast<float>(i));
    }
    return AudioClip::FromSamples("ramp", samples, 1, kRate);
}

// The level never varies within the clip, so a change in the output comes from the mixer's gains
// or from the clip ending, not from the playback position.
std::shared_ptr<AudioClip> Constant(float value, float seconds = 1.0f) {
    return AudioClip::FromSamples(
        "tone", std::vector<float>(static_cast<std::size_t>(seconds * kRate), value), 1, kRate);
}

class MixerTest : public testing_support::WorldTest {
protected:
    std::vector<float> heard;
    Mixer& mixer = world.Service<Mixer>();

    void SetUp() override { mixer.SetOutput(std::make_unique<CaptureOutput>(&heard)); }

    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool loop = true,
                            const std::string& name = "speaker") {
        auto* source = Make(name)->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        source->loop = loop;
        source->Play();
        return source;
    }

    // Draws frames straight from the mixer without running a world frame; the buffer holds two
    // floats per frame.
    std::vector<float> Render(std::size_t frames) {
        std::vector<float> stereo(frames * 2);
        mixer.Render(stereo.data(), frames);
        return stereo;
    }
};

TEST_F(MixerTest, PlaysTheClipFromTheSourcePositionAtItsPitchAndWrapsOnlyWhenLooping) {
    struct Case {
        bool loop;
        float pitch;
        float startSeconds;
        std::vector<float> expected; // left channel, one value per output frame
    };
    // The clip and output rates are equal, so pitch is the step through the clip per output frame.
    // Pitch 2 from 0.005 s reads samples 5, 7 and 9, then wraps to 1. Pitch 0.5 from 0.008 s reads
    // between samples: 0.85 lies between 0.8 and 0.9, and 0.45 between the last sample, 0.9, and
    // the first, 0, so interpolation has to cross the loop seam.
    const std::vector<Case> cases{
        {true, 1.0f, 0.0f, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.0f, 0.1f}},
        {false, 1.0f, 0.0f, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.0f, 0.0f}},
        {true, 2.0f, 0.005f, {0.5f, 0.7f, 0.9f, 0.1f, 0.3f, 0.5f}},
        {true, 0.5f, 0.008f, {0.8f, 0.85f, 0.9f, 0.45f, 0.0f, 0.05f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " pitch " << c.pitch);
        auto* source = MakeSource(Ramp(), c.loop);
        source->SetPitch(c.pitch);
        source->SetTime(c.startSeconds);
        const std::vector<float> stereo = Render(c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(stereo[2 * i], c.expected[i], 1e-4f) << "frame " << i;
            EXPECT_FLOAT_EQ(stereo[2 * i + 1], stereo[2 * i]);
        }
        // The source lives on in the world after its case, so it is stopped to keep it out of the
        // next mix.
        source->Stop();
    }
}

TEST_F(MixerTest, EachFrameSubmitsItsShareOfSamplesAndSoundStopsWhereTheClipEnds) {
    MakeSource(Constant(0.5f, 0.25f), false);
    Simulate(0.5f);
    // Half a second at kRate is 500 stereo frames, give or take one for rounding. The 0.25 s tone
    // ends near frame 250, and frames 240 and 260 lie on either side of that point.
    ASSERT_NEAR(static_cast<double>(heard.size()) / 2.0, 0.5 * kRate, 1.0);
    EXPECT_FLOAT_EQ(heard[0], 0.5f);
    EXPECT_FLOAT_EQ(heard[2 * 240], 0.5f);
    EXPECT_FLOAT_EQ(heard[2 * 260], 0.0f);
    EXPECT_FLOAT_EQ(heard.back(), 0.0f);
}

TEST_F(MixerTest, SourceVolumeMasterVolumeMuteAndListenerPauseScaleTheMix) {
    auto* quiet = MakeSource(Constant(0.4f));
    quiet->SetVolume(0.5f);
    auto* menu = MakeSource(Constant(0.1f));
    menu->ignoreListenerPause = true;
    // Sources add up: 0.4 * 0.5 + 0.1 = 0.3. The master volume then halves this to 0.15, and the
    // listener pause removes the quiet source, leaving 0.1 * 0.5 = 0.05.
    EXPECT_NEAR(Render(1)[0], 0.3f, 1e-5f);

    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(Render(1)[0], 0.15f, 1e-5f);
    AudioListener::SetPause(true);
    EXPECT_NEAR(Render(1)[0], 0.05f, 1e-5f);
    menu->mute = true;
    EXPECT_FLOAT_EQ(Render(1)[0], 0.0f);
}

TEST_F(MixerTest, PositionedSourcesFadeWithDistanceAndPanToTheirSide) {
    Make("ears")->AddComponent<AudioListener>();
    auto* siren = MakeSource(Constant(0.8f));
    siren->SetSpatialBlend(1.0f);
    siren->minDistance = 2.0f;

    // Beyond minDistance the gain here is minDistance over distance: 2 / 4 halves 0.8 to 0.4.
    // Straight ahead, both ears get the same.
    siren->transform()->SetPosition({0, 0, 4});
    std::vector<float> ahead = Render(1);
    EXPECT_NEAR(ahead[0], 0.4f, 1e-5f);
    EXPECT_NEAR(ahead[1], 0.4f, 1e-5f);

    // A distance of 1 is inside minDistance, so nothing fades, and a source fully to the right
    // leaves the left channel silent.
    siren->transform()->SetPosition({1, 0, 0});
    std::vector<float> right = Render(1);
    EXPECT_FLOAT_EQ(right[0], 0.0f);
    EXPECT_FLOAT_EQ(right[1], 0.8f);

    // Without spatial blend the position is ignored, so the full 0.8 arrives even from 100 units
    // away.
    siren->SetSpatialBlend(0.0f);
    siren->transform()->SetPosition({100, 0, 0});
    EXPECT_FLOAT_EQ(Render(1)[0], 0.8f);
}

TEST_F(MixerTest, LoudMixesAreClampedToFullScale) {
    MakeSource(Constant(0.9f));
    MakeSource(Constant(0.9f));
    // The two tones add up to 1.8, which has to be cut to 1.
    EXPECT_FLOAT_EQ(Render(1)[0], 1.0f);
}

TEST(AudioRingBuffer, KeepsOrderAcrossTheWrapAndRefusesWhatDoesNotFit) {
    AudioRingBuffer ring(4);
    const float first[] = {1, 2, 3};
    EXPECT_EQ(ring.Write(first, 3), 3u);
    float out[4] = {};
    EXPECT_EQ(ring.Read(out, 2), 2u);
    const float second[] = {4, 5, 6, 7};
    // One value is still unread, so three of the four slots are free: the write takes 4, 5 and 6,
    // returns 3 and leaves 7 out. The stored values now run across the end of the buffer.
    EXPECT_EQ(ring.Write(second, 4), 3u);
    EXPECT_EQ(ring.space(), 0u);
    EXPECT_EQ(ring.Read(out, 4), 4u);
    EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{3, 4, 5, 6}));
    EXPECT_EQ(ring.Read(out, 4), 0u);
}

} // namespace
