/*
 * Checks how an Animation component plays its clips: wrap modes, speed, direction, switching
 * between clips and automatic start. The fixture builds a door with a default clip of two seconds
 * and a second clip of one, and turns automatic play off so that the tests decide when the door
 * moves. They adjust a clip's state, play it, simulate some time and read the state back.
 */
#include "support/TestWorld.h"

#include "engine/animation/Animation.h"
#include "engine/core/Errors.h"

using namespace engine;

namespace {

class AnimationTest : public testing_support::WorldTest {
protected:
    Animation* animation = nullptr;
    void SetUp() override {
        animation = Make("door")->AddComponent<Animation>();
        animation->playAutomatically = false;
        animation->SetClip(std::make_shared<AnimationClip>(AnimationClip{"Door_anim", 2.0f}));
        animation->AddClip(std::make_shared<AnimationClip>(AnimationClip{"DoorBack_anim", 1.0f}),
                           "DoorBack_anim");
    }
};

TEST_F(AnimationTest, WrapModesDecideWhatHappensAtTheEndOfTheClip) {
    struct Case {
        WrapMode mode;
        float speed, seconds, normalizedTime;
        bool playing;
    } cases[] = {
        {WrapMode::Once, 1.0f, 1.0f, 0.5f, true},    {WrapMode::Once, 1.0f, 2.5f, 0.0f, false},
        {WrapMode::Loop, 2.0f, 2.5f, 0.5f, true},    {WrapMode::ClampForever, 1.0f, 3.0f, 1.0f, true},
        {WrapMode::Default, 0.5f, 2.0f, 0.5f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        AnimationState& state = (*animation)["Door_anim"];
        state.wrapMode = c.mode;
        state.speed = c.speed;
        // The rows share one state, so the playback of the previous row is ended first.
        animation->Stop();
        ASSERT_TRUE(animation->Play("Door_anim"));
        Simulate(c.seconds);
        EXPECT_NEAR(state.normalizedTime(), c.normalizedTime, 0.01f);
        EXPECT_EQ(animation->isPlaying(), c.playing);
    }
}

TEST_F(AnimationTest, PlayingBackwardsFromTheEndClosesTheDoor) {
    AnimationState& state = (*animation)["Door_anim"];
    state.speed = -1.0f;
    // Backward play needs a start at the end of the clip. One second later half of it is left, and
    // a further 1.1 s runs past the beginning, where the time rests at exactly 0.
    state.SetNormalizedTime(1.0f);
    animation->Play("Door_anim");
    Simulate(1.0f);
    EXPECT_NEAR(state.normalizedTime(), 0.5f, 0.01f);
    Simulate(1.1f);
    EXPECT_FALSE(animation->IsPlaying("Door_anim"));
    EXPECT_FLOAT_EQ(state.time, 0.0f);
}

TEST_F(AnimationTest, PlayingOneClipStopsTheOthersAndUnknownNamesAreRefused) {
    animation->Play("Door_anim");
    Simulate(0.5f);
    animation->Play("DoorBack_anim");
    EXPECT_FALSE(animation->IsPlaying("Door_anim"));
    EXPECT_FLOAT_EQ((*animation)["Door_anim"].time, 0.0f);
    EXPECT_TRUE(animation->IsPlaying("DoorBack_anim"));

    LogCapture log;
    EXPECT_FALSE(animation->Play("DoorClose"));
    EXPECT_TRUE(log.Contains("'DoorClose' could not be played"));
    // Playing an unknown name only logs and returns false, but indexing it throws, as there is no
    // state to refer to.
    EXPECT_THROW((*animation)["DoorClose"], MissingReferenceError);
}

TEST_F(AnimationTest, TheDefaultClipPlaysOnEnableWhenAutomatic) {
    auto* fan = Make("fan")->AddComponent<Animation>();
    fan->SetClip(std::make_shared<AnimationClip>(AnimationClip{"Fan_head", 1.0f, WrapMode::Loop}));
    EXPECT_EQ(fan->clip()->name, "Fan_head");
    // The component was enabled before it had a clip, so it is switched off and on to be enabled
    // again with one.
    fan->SetEnabled(false);
    fan->SetEnabled(true);
    EXPECT_TRUE(fan->IsPlaying("Fan_head"));
}

} // namespace
