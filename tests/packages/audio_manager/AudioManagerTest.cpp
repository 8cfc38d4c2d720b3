/*
 * Plays registered sounds and music and listens to the mix itself as well as asking the manager
 * what is playing. Most checks use clips of one constant level, so an output sample is the sum of
 * level times volume times fade over the voices, and the different levels tell who is heard.
 * Simulate advances fades and playback; Heard then renders a single frame to measure.
 */
#include "packages/audio_manager/AudioManager.h"

#include "support/TestWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/SceneManager.h"

#include <vector>

using audio_manager::AudioManager;

namespace {

enum class Cue { SIREN = 0, COUGH = 3 };
enum class Track { CALM = 0, LOUD = 1 };

// A low rate keeps the sample buffers small; one rendered frame is 1 ms.
constexpr int kRate = 1000;

/// Lets the tests hear the mix without a device.
class ListeningOutput final : public engine::AudioOutput {
public:
    int sampleRate() const override { return kRate; }
    bool wantsSamples() const override { return true; }
    void Submit(const float*, std::size_t) override {}
};

std::shared_ptr<engine::AudioClip> Level(float value, float seconds = 2.0f) {
    return engine::AudioClip::FromSamples(
        "level", std::vector<float>(static_cast<std::size_t>(seconds * kRate), value), 1, kRate);
}

class AudioManagerTest : public testing_support::WorldTest {
protected:
    AudioManager& manager = AudioManager::Instance();

    void SetUp() override {
        world.Service<engine::Mixer>().SetOutput(std::make_unique<ListeningOutput>());
        manager.RegisterSound(Cue::SIREN, Level(0.4f));
        manager.RegisterSound(Cue::COUGH, Level(0.3f));
        manager.RegisterMusic(Track::CALM, Level(0.6f));
        manager.RegisterMusic(Track::LOUD, Level(0.2f));
    }

    /// The left channel of the next output frame.
    float Heard() {
        float stereo[2];
        world.Service<engine::Mixer>().Render(stereo, 1);
        return stereo[0];
    }
};

TEST_F(AudioManagerTest, IsPlayingFollowsLoopsAndAFadingLoopNoLongerCounts) {
    EXPECT_FALSE(manager.IsSoundPlaying(Cue::COUGH));
    manager.PlaySoundLoop(Cue::COUGH);
    // Longer than the 2 s clip, so only a loop can still be playing.
    Simulate(3.0f);
    EXPECT_TRUE(manager.IsSoundPlaying(Cue::COUGH));
    EXPECT_FALSE(manager.IsSoundPlaying(Cue::SIREN));

    manager.StopSoundLoop(Cue::COUGH);
    EXPECT_FALSE(manager.IsSoundPlaying(Cue::COUGH));
    // The default stop fades, so sound remains although the loop no longer counts as playing.
    EXPECT_GT(Heard(), 0.0f);
    manager.PlaySoundLoop(Cue::COUGH);
    EXPECT_TRUE(manager.IsSoundPlaying(Cue::COUGH));
    // Starting again during the fade must bring back the full level, not let the old fade silence
    // it.
    Simulate(1.0f);
    EXPECT_NEAR(Heard(), 0.3f, 1e-5f);

    manager.StopSoundLoopImmediately(Cue::COUGH);
    EXPECT_FALSE(manager.IsSoundPlaying(Cue::COUGH));
    EXPECT_FLOAT_EQ(Heard(), 0.0f);
}

TEST_F(AudioManagerTest, AFadingStopReachesSilenceInTheGivenTime) {
    manager.PlaySoundLoop(Cue::SIREN);
    manager.StopSoundLoop(Cue::SIREN, 1.0f);
    // Halfway through a linear fade, 0.4 is down to 0.2.
    Simulate(0.5f);
    EXPECT_NEAR(Heard(), 0.2f, 0.01f);
    // The additional frame keeps rounding of the time steps from leaving the fade just short of
    // its end.
    Simulate(0.5f + kFrame);
    EXPECT_FLOAT_EQ(Heard(), 0.0f);
    Simulate(1.0f);
    EXPECT_FLOAT_EQ(Heard(), 0.0f);
}

TEST_F(AudioManagerTest, SoundAndMusicVolumesScaleTheirOwnVoicesAndMuteSilencesBoth) {
    manager.PlaySoundLoop(Cue::SIREN);
    manager.PlayMusic(Track::CALM);
    // Levels add up: 0.4 + 0.6 = 1.0, then 0.4 * 0.5 + 0.6 = 0.8, then 0.2 + 0.6 * 0.25 = 0.35.
    // Muting leaves those volumes in place for the return.
    EXPECT_NEAR(Heard(), 1.0f, 1e-5f);
    manager.SetSoundVolume(0.5f);
    EXPECT_NEAR(Heard(), 0.8f, 1e-5f);
    manager.SetMusicVolume(0.25f);
    EXPECT_NEAR(Heard(), 0.35f, 1e-5f);
    manager.SetMasterMute(true);
    EXPECT_FLOAT_EQ(Heard(), 0.0f);
    manager.SetMasterMute(false);
    EXPECT_NEAR(Heard(), 0.35f, 1e-5f);
    // A volume above 1 is clamped to 1.
    manager.SetSoundVolume(7.0f);
    EXPECT_FLOAT_EQ(manager.soundVolume(), 1.0f);
}

TEST_F(AudioManagerTest, CrossfadeHandsOverFromOneTrackToTheOther) {
    manager.PlayMusic(Track::CALM, true);
    Simulate(0.5f);
    manager.CrossfadeMusic(Track::LOUD, 1.0f, true);
    // The hand-over counts at once, while the sound follows over 1 s: 0.6 at first, 0.3 + 0.1 =
    // 0.4 halfway, 0.2 at the end.
    EXPECT_TRUE(manager.IsMusicPlaying(Track::LOUD));
    EXPECT_FALSE(manager.IsMusicPlaying(Track::CALM));
    EXPECT_EQ(manager.currentMusic(), AudioManager::IndexOf(Track::LOUD));
    EXPECT_NEAR(Heard(), 0.6f, 0.02f);
    Simulate(0.5f);
    EXPECT_NEAR(Heard(), 0.4f, 0.02f);
    Simulate(0.5f + kFrame);
    EXPECT_NEAR(Heard(), 0.2f, 1e-5f);

    manager.FadeOutMusic(0.5f);
    EXPECT_FALSE(manager.IsMusicPlaying());
    Simulate(0.5f + kFrame);
    EXPECT_FLOAT_EQ(Heard(), 0.0f);
}

TEST_F(AudioManagerTest, StoppedMusicResumesWhereItWasAndATrackEndsUnlessLooped) {
    // Registering the same key replaces its clip, so the count stays at 2. Four samples at 4 Hz
    // last 1 s, and the level tells the position: 0.5 s in is the third sample, 0.3.
    manager.RegisterMusic(Track::CALM,
                          engine::AudioClip::FromSamples("steps", {0.1f, 0.2f, 0.3f, 0.4f}, 1, 4));
    EXPECT_EQ(manager.musicTrackCount(), 2);
    manager.PlayMusic(Track::CALM);
    Simulate(0.5f);
    manager.StopMusic();
    EXPECT_FALSE(manager.IsMusicPlaying(Track::CALM));
    EXPECT_FLOAT_EQ(Heard(), 0.0f);
    // Time spent stopped must not move the position.
    Simulate(2.0f);
    manager.ResumeMusic();
    EXPECT_TRUE(manager.IsMusicPlaying(Track::CALM));
    EXPECT_NEAR(Heard(), 0.3f, 0.01f);
    // 0.5 + 0.6 s passes the 1 s end of a track that does not loop.
    Simulate(0.6f);
    EXPECT_FALSE(manager.IsMusicPlaying(Track::CALM));
}

TEST_F(AudioManagerTest, StopAllSilencesLoopsOneShotsAndMusic) {
    manager.PlaySoundLoop(Cue::SIREN);
    manager.PlaySound(Cue::COUGH);
    manager.PlayMusic(Track::LOUD, true);
    EXPECT_TRUE(manager.IsSoundPlaying(Cue::COUGH));
    // 0.4 + 0.3 + 0.2: the loop, the one-shot and the music.
    EXPECT_NEAR(Heard(), 0.9f, 1e-5f);
    manager.StopAllSounds();
    EXPECT_FALSE(manager.IsSoundPlaying(Cue::SIREN));
    EXPECT_FALSE(manager.IsSoundPlaying(Cue::COUGH));
    EXPECT_FALSE(manager.IsMusicPlaying());
    EXPECT_FLOAT_EQ(Heard(), 0.0f);
}

TEST_F(AudioManagerTest, TheManagerAndItsPlaybackSurviveASceneLoad) {
    world.scenes().Register(1, "street", [](engine::Scene&) {});
    manager.PlaySoundLoop(Cue::SIREN);
    world.scenes().LoadScene(1);
    Frame();
    // Find must return the same object, so the load has not put another manager in its place.
    EXPECT_EQ(AudioManager::Find(), &manager);
    EXPECT_TRUE(manager.IsSoundPlaying(Cue::SIREN));
    EXPECT_NEAR(Heard(), 0.4f, 1e-5f);
}

TEST_F(AudioManagerTest, UnknownKeysAreLoggedAndIgnored) {
    engine::LogCapture log;
    manager.PlaySoundLoop(42);
    manager.PlayMusic(42);
    EXPECT_TRUE(log.Contains("no sound registered for key 42"));
    EXPECT_TRUE(log.Contains("no music registered for key 42"));
    EXPECT_FALSE(manager.IsSoundPlaying(42));
    // -1 means no current track; the unknown key is not stored.
    EXPECT_EQ(manager.currentMusic(), -1);
}

} // namespace
