/*
 * Builds door models and plays their clips, then checks the pose, the sound and the playing state
 * that result. A clip drives the open share on DoorSwing, which shows as a turn of the leaf on a
 * hinged door and as a change of its height on a roll-up one. Make has to come first in a test,
 * since it fills the pointers the checks and HingeYaw rely on.
 */
#include "content/models/DoorModels.h"

#include "support/TestWorld.h"

#include "content/models/DoorSwing.h"
#include "content/models/Palette.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"
#include "engine/math/QuaternionMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using content::DoorModels;
using content::DoorSwing;

class DoorModelsTest : public testing_support::WorldTest {
protected:
    // These four point into the door made last and are replaced by the next call to Make.
    engine::SceneObject* door = nullptr;
    engine::Animation* animation = nullptr;
    DoorSwing* swing = nullptr;
    engine::AudioSource* audio = nullptr;

    // The frame at the end lets the new components start before a test plays a clip.
    void Make(bool hinged) {
        door = hinged ? DoorModels::Hinged("door", 1.0f, 2.0f, content::Palette::kWood)
                      : DoorModels::RollUp("door", 4.0f, 4.0f, content::Palette::kFireRed);
        animation = door->GetComponent<engine::Animation>();
        swing = door->GetComponent<DoorSwing>();
        audio = door->GetComponent<engine::AudioSource>();
        Frame();
    }
    /// Degrees the hinge stands turned about the vertical axis, signed.
    float HingeYaw() const {
        // Turns the local x axis with the leaf and measures where it lands. A quarter turn of +90
        // degrees takes (1, 0, 0) to (0, 0, -1), and negating z makes the result +90 instead of
        // -90.
        const engine::Vector3 along = swing->leaf->localRotation() * engine::Vector3(1, 0, 0);
        return std::atan2(-along.z, along.x) * 180.0f / 3.14159265f;
    }
};

TEST_F(DoorModelsTest, AHingedDoorStandsShutWithNoClipPlayingAndSilent) {
    Make(true);
    Simulate(1.0f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(swing->openShare(), 0.0f);
    EXPECT_NEAR(HingeYaw(), 0.0f, 0.01f);
    EXPECT_TRUE(audio->oneShots().empty());
}

TEST_F(DoorModelsTest, EachClipSwingsTheLeafItsWayAndHoldsItThere) {
    // The share is signed: 1 is fully open one way and -1 fully open the other, so the expected
    // yaw is the share times the opening angle.
    const struct {
        const char* clip;
        float share;
    } cases[] = {
        {DoorModels::kTapOpen, 1.0f}, {DoorModels::kWalkInFront, 1.0f}, {DoorModels::kWalkInBack, -1.0f}};
    for (const auto& c : cases) {
        Make(true);
        animation->Play(c.clip);
        Simulate(2.0f);
        EXPECT_NEAR(swing->openShare(), c.share, 1e-4f) << c.clip;
        EXPECT_NEAR(HingeYaw(), c.share * swing->openAngle, 0.1f) << c.clip;
        EXPECT_TRUE(animation->IsPlaying(c.clip)) << c.clip << " holds its last pose";
        // A fresh door is made for the next clip, so no pose carries over; the frame after this
        // lets the removal take place.
        engine::Destroy(door);
        Frame();
    }
}

TEST_F(DoorModelsTest, TheClosingClipAndAClipPlayedBackwardsShutTheDoorAgain) {
    Make(true);
    animation->Play(DoorModels::kTapOpen);
    Simulate(2.0f);
    animation->Play(DoorModels::kTapClose);
    Simulate(2.0f);
    EXPECT_NEAR(swing->openShare(), 0.0f, 1e-4f);

    engine::AnimationState& front = (*animation)[DoorModels::kWalkInFront];
    animation->Play(DoorModels::kWalkInFront);
    Simulate(2.0f);
    // The clip is holding its last pose, so a negative speed runs it back from there. After 0.4
    // seconds the door must be strictly between open and shut, and two more seconds bring it to 0.
    front.speed = -1.0f;
    Simulate(0.4f);
    EXPECT_GT(swing->openShare(), 0.0f);
    EXPECT_LT(swing->openShare(), 1.0f) << "halfway back";
    Simulate(2.0f);
    EXPECT_NEAR(swing->openShare(), 0.0f, 1e-4f);
}

TEST_F(DoorModelsTest, ItSoundsOnceAsItStartsToOpenAndOnceAsItStartsToShut) {
    Make(true);
    animation->Play(DoorModels::kTapOpen);
    Frames(3);
    // Asserted, not just expected, because the next line reads the first entry and needs the list
    // to have one.
    ASSERT_EQ(audio->oneShots().size(), 1u);
    EXPECT_EQ(audio->oneShots().front().clip, swing->openSound);
    Frames(5);
    EXPECT_EQ(audio->oneShots().size(), 1u) << "not again while it swings";
    Simulate(2.0f);
    animation->Play(DoorModels::kTapClose);
    Frames(3);
    // Only the newest sound is checked, so it does not matter whether the opening sound is still
    // listed.
    ASSERT_FALSE(audio->oneShots().empty());
    EXPECT_EQ(audio->oneShots().back().clip, swing->closeSound);
}

TEST_F(DoorModelsTest, ARollUpDoorShortensToItsDrumAndDropsBackDown) {
    Make(false);
    animation->Play(DoorModels::kWalkInFront);
    Simulate(3.0f);
    // Fully open, the leaf keeps only the rolled share of its height; a scale of 1 is the door
    // shut.
    EXPECT_NEAR(swing->leaf->localScale().y, swing->rolledShare, 1e-4f);
    EXPECT_NEAR(HingeYaw(), 0.0f, 0.01f) << "it does not turn";
    (*animation)[DoorModels::kWalkInFront].speed = -1.0f;
    Simulate(3.0f);
    EXPECT_NEAR(swing->leaf->localScale().y, 1.0f, 1e-4f);
}

} // namespace
