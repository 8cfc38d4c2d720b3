/*
 * Checks how audio sources keep their position and playing state as frames pass. The source tests
 * share a one-second clip, so expected positions are simple remainders of the simulated time. Each
 * test makes calls such as Play or Pause, simulates some time where it matters, and reads the
 * source back; the listener's pause and volume are static and so apply across sources.
 */
#include "support/TestWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"

using namespace engine;

namespace {

class AudioSourceTest : public testing_support::WorldTest {
protected:
    std::shared_ptr<AudioClip> siren = std::make_shared<AudioClip>("siren", 1.0f);

    AudioSource* MakeSource(bool loop) {
        auto* source = Make("truck")->AddComponent<AudioSource>();
        source->clip = siren;
        source->loop = loop;
        return source;
    }
};

TEST_F(AudioSourceTest, PlaybackRunsOnRealTimeAndStopsAtTheEndUnlessLooping) {
    auto* once = MakeSource(false);
    auto* looping = MakeSource(true);
    once->Play();
    looping->Play();
    // With a time scale of 0 scaled time stands still, so any progress below must come from
    // unscaled time.
    Time::SetTimeScale(0.0f);
    Simulate(0.5f);
    EXPECT_NEAR(once->time(), 0.5f, 1e-3f);
    EXPECT_TRUE(once->isPlaying());
    // The total is now 1.25 s against a 1 s clip: the plain source has stopped and rewound to 0,
    // and the looping one has wrapped to 0.25.
    Simulate(0.75f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_FLOAT_EQ(once->time(), 0.0f);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_NEAR(looping->time(), 0.25f, 1e-3f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSourcesExceptThoseThatIgnoreIt) {
    auto* held = MakeSource(true);
    auto* menu = MakeSource(true);
    menu->ignoreListenerPause = true;
    held->Play();
    menu->Play();
    AudioListener::SetPause(true);
    Simulate(0.5f);
    EXPECT_FLOAT_EQ(held->time(), 0.0f);
    EXPECT_NEAR(menu->time(), 0.5f, 1e-3f);
    AudioListener::SetPause(false);
    held->Pause();
    // The listener runs again but the source is paused on its own, so this quarter second must not
    // count. Only the one after UnPause does, which gives 0.25 at the end.
    Simulate(0.25f);
    EXPECT_FALSE(held->isPlaying());
    held->UnPause();
    Simulate(0.25f);
    EXPECT_NEAR(held->time(), 0.25f, 1e-3f);
}

TEST_F(AudioSourceTest, SettingsAreClampedAndSeeksWrapForLoops) {
    auto* source = MakeSource(true);
    source->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    source->SetSpatialBlend(2.0f);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 1.0f);
    AudioListener::SetVolume(3.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);

    // Seeking to 7.25 s in a one-second loop leaves the remainder, 0.25. Without looping the
    // position is held at the clip's length instead.
    source->SetTime(7.25f);
    EXPECT_NEAR(source->time(), 0.25f, 1e-5f);
    source->loop = false;
    source->SetTime(7.25f);
    EXPECT_FLOAT_EQ(source->time(), 1.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEnableAndDisablingStops) {
    auto* object = Make("fire sound");
    // The object stays inactive while the clip and loop flag are set, because enabling it is what
    // starts playback; nothing here calls Play.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = siren;
    source->loop = true;
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipUntilTheirOwnEnd) {
    auto* source = MakeSource(false);
    source->PlayOneShot(std::make_shared<AudioClip>("cough", 0.5f), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(source->oneShots().size(), 1u);
    EXPECT_FLOAT_EQ(source->oneShots()[0].volumeScale, 0.5f);
    // Play was never called, so the 0.5 s one-shot alone made the source count as playing. After
    // 0.6 s it has ended and left the list.
    Simulate(0.6f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->oneShots().empty());
}

TEST(AudioClip, LengthFollowsFromTheSamples) {
    // 44100 samples over two channels are 22050 frames, which last one second at a rate of 22050.
    const auto clip = AudioClip::FromSamples("beep", std::vector<float>(44100, 0.0f), 2, 22050);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(clip->channels(), 2);
}

} // namespace
