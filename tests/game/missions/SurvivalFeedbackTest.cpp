/*
 * Checks the warnings a player gets from falling health and air: an edge flash, a cough, a low-air
 * overlay and breathing. The tests write health and oxygen straight into the survival component,
 * step frames and read back overlay alphas and playing cues. The feedback reacts to changes
 * between frames, so the flash tests run one frame first to give it a level to compare with.
 */
#include "game/missions/SurvivalFeedback.h"

#include "game/missions/MissionRun.h"

#include "engine/audio/AudioClip.h"
#include "engine/ui/CanvasGroup.h"
#include "packages/audio_manager/AudioManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using game::GameManager;
using game::SurvivalFeedback;

class SurvivalFeedbackTest : public mission_testing::MissionRun {
protected:
    SurvivalFeedback* feedback = nullptr;

    void SetUp() override {
        MissionRun::SetUp();
        audio_manager::AudioManager::Instance().RegisterSound(
            GameManager::BREATH,
            engine::AudioClip::FromSamples("breath", std::vector<float>(4800, 0.2f), 1, 48000));
        engine::ConstructionScope scope;
        feedback = Make("feedback")->AddComponent<SurvivalFeedback>();
        feedback->survival = survival;
        feedback->edgeFlash = Make("edge")->AddComponent<engine::CanvasGroup>();
        feedback->lowAirWarning = Make("low air")->AddComponent<engine::CanvasGroup>();
    }
};

TEST_F(SurvivalFeedbackTest, AHealthLossFlashesTheEdgeAndCoughsThenTheFlashFades) {
    Frame();
    EXPECT_EQ(feedback->edgeFlash->alpha, 0.0f);
    EXPECT_FALSE(Playing(GameManager::COUGH));
    // The frame before has shown full health giving no flash and no cough, so this loss alone
    // accounts for both.
    survival->health -= 0.05f;
    Frame();
    EXPECT_EQ(feedback->edgeFlash->alpha, 1.0f);
    EXPECT_TRUE(Playing(GameManager::COUGH)) << "a loss of health draws a cough";
    // Half the fade should leave an alpha near 0.5, and the bounds leave room for the shape of the
    // curve. The second wait brings the total to 1.5 fades, past the end.
    Simulate(SurvivalFeedback::kFlashFade_s * 0.5f);
    EXPECT_GT(feedback->edgeFlash->alpha, 0.2f);
    EXPECT_LT(feedback->edgeFlash->alpha, 0.8f);
    Simulate(SurvivalFeedback::kFlashFade_s);
    EXPECT_EQ(feedback->edgeFlash->alpha, 0.0f);
}

TEST_F(SurvivalFeedbackTest, SteadyBurningFlashesEveryLossButCoughsOnlyAfterAGap) {
    Frame();
    std::vector<float> coughStarts;
    bool wasPlaying = false;
    for (float t = 0.0f; t < 2.0f; t += kFrame) {
        // Small enough that two seconds of steady loss come nowhere near killing the firefighter.
        survival->health -= 0.0001f;
        Frame();
        ASSERT_EQ(feedback->edgeFlash->alpha, 1.0f);
        const bool playing = Playing(GameManager::COUGH);
        // Counts the frames on which the cue goes from silent to playing. The cough clip lasts
        // 4800 / 48000 = 0.1 s, so it falls silent between coughs.
        if (playing && !wasPlaying) {
            coughStarts.push_back(t);
        }
        wasPlaying = playing;
    }
    ASSERT_EQ(coughStarts.size(), 2u);
    // Starts are seen only once a frame, hence the tolerance of one frame.
    EXPECT_GE(coughStarts[1] - coughStarts[0], SurvivalFeedback::kCoughGap_s - kFrame);
}

TEST_F(SurvivalFeedbackTest, AirBelowThirtyPercentWarnsAndBreathesUntilItRecovers) {
    struct Case {
        float oxygen;
        bool warned;
    };
    // The order matters: 0.31 and 0.29 sit either side of the threshold, and 0.6 comes last to
    // show a running warning being withdrawn.
    for (const Case& c : {Case{0.31f, false}, Case{0.29f, true}, Case{0.05f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.oxygen);
        survival->oxygen = c.oxygen;
        Simulate(0.2f);
        EXPECT_EQ(feedback->lowAir(), c.warned);
        EXPECT_EQ(Playing(GameManager::BREATH), c.warned);
        if (c.warned) {
            EXPECT_GT(feedback->lowAirWarning->alpha, 0.2f);
        } else {
            EXPECT_EQ(feedback->lowAirWarning->alpha, 0.0f);
        }
    }
}

TEST_F(SurvivalFeedbackTest, AnEndScreenSilencesTheBreathing) {
    survival->oxygen = 0.1f;
    Simulate(0.1f);
    ASSERT_TRUE(Playing(GameManager::BREATH));
    // Oxygen stays at 0.1, so the silence can come only from this flag.
    result->noSounds = true;
    Simulate(0.1f);
    EXPECT_FALSE(feedback->lowAir());
    EXPECT_FALSE(Playing(GameManager::BREATH));
}

} // namespace
