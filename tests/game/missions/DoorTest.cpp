/*
 * Checks three kinds of door: one toggled by tapping on the screen, one that plays animator states
 * as bodies enter and leave, and one that uses a key or opens by itself inside a trigger volume.
 * The tap tests go through a real camera ray and scripted clicks. The other two fixtures call the
 * trigger callbacks directly, so no physics contact is needed. Results are read from the door's
 * fields and from the clip or state that plays, which together show both the decision and its
 * visible effect.
 */
#include "game/missions/Door.h"
#include "game/firefighter/Abilities.h"
#include "game/missions/DoorIteraction.h"
#include "game/missions/QA_Door.h"

#include "support/TestWorld.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A clip without curves is enough, as the tests look at names and play times. With a length of 1
// s, normalised time equals seconds at normal speed.
std::shared_ptr<engine::AnimationClip> Clip(const std::string& name) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = 1.0f;
    return clip;
}

class DoorTest : public testing_support::WorldTest {
protected:
    engine::ScriptedInput& script = world.Service<engine::InputSystem>().scripted();
    engine::SceneObject* cameraObject = nullptr;
    engine::SceneObject* doorObject = nullptr;
    engine::SceneObject* player = nullptr;
    engine::Animation* animation = nullptr;
    game::Door* door = nullptr;

    /// A camera 5 m in front of a "Door"-tagged box, looking at it through the screen centre.
    void Build(float playerDistance) {
        cameraObject = Make("camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
        // The camera keeps its default facing along +z and shares x 0 and height 1 with the door,
        // so the ray through the screen centre meets the door 5 m away.
        cameraObject->transform()->SetPosition({0, 1, -5});
        doorObject = Make("door");
        doorObject->SetTag("Door");
        doorObject->transform()->SetPosition({0, 1, 0});
        doorObject->AddComponent<engine::BoxCollider>();
        animation = doorObject->AddComponent<engine::Animation>();
        animation->AddClip(Clip("DoorOpen"), "DoorOpen");
        animation->AddClip(Clip("DoorClose"), "DoorClose");
        door = doorObject->AddComponent<game::Door>();
        player = Make("player");
        player->SetTag("Player");
        // The player differs from the door in x alone, so playerDistance is the exact distance
        // between them.
        player->transform()->SetPosition({playerDistance, 1, 0});
        // Comes last so that the door starts with the tagged player already in the scene for it to
        // find.
        Frame();
    }

    void TapCentre() {
        script.Click({640, 360});
        Frames(2);
    }
};

TEST_F(DoorTest, TapTogglesOnlyFromCloserThanTwoMetres) {
    struct Case {
        float distance;
        bool toggles;
    };
    Build(1.0f);
    // The limit is strict: 1.99 toggles and 2.0 does not. The loop resets the door and its
    // animation for each row, otherwise an earlier toggle would decide the next result.
    for (const Case& c : std::vector<Case>{{1.0f, true}, {1.99f, true}, {2.0f, false}, {3.0f, false}}) {
        player->transform()->SetPosition({c.distance, 1, 0});
        door->opened = false;
        animation->Stop();
        TapCentre();
        EXPECT_FLOAT_EQ(door->distance, c.distance);
        EXPECT_EQ(door->opened, c.toggles) << "distance " << c.distance;
        EXPECT_EQ(animation->IsPlaying("DoorOpen"), c.toggles) << "distance " << c.distance;
    }
}

TEST_F(DoorTest, SecondTapPlaysTheClosingClip) {
    Build(1.0f);
    TapCentre();
    ASSERT_TRUE(door->opened);
    TapCentre();
    EXPECT_FALSE(door->opened);
    EXPECT_TRUE(animation->IsPlaying("DoorClose"));
    EXPECT_FALSE(animation->IsPlaying("DoorOpen"));
}

TEST_F(DoorTest, AnyDoorTaggedColliderTogglesTheCheckingDoor) {
    Build(1.0f);
    engine::SceneObject* other = Make("other door");
    other->SetTag("Door");
    // Sits between camera and door, so the ray strikes this box first. It has no Door component;
    // the door accepts the hit by its tag and does not ask whether the collider is its own.
    other->transform()->SetPosition({0, 1, -2});
    other->AddComponent<engine::BoxCollider>();
    TapCentre();
    EXPECT_TRUE(door->opened);
    EXPECT_TRUE(animation->IsPlaying("DoorOpen"));
}

TEST_F(DoorTest, TapOnAnUntaggedColliderDoesNothing) {
    Build(1.0f);
    // The wall takes the hit in front of the door, and the ray does not carry on to the tagged box
    // behind it.
    Make("wall")->AddComponent<engine::BoxCollider>()->transform()->SetPosition({0, 1, -2});
    TapCentre();
    EXPECT_FALSE(door->opened);
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(DoorTest, TapAimedAwayFromTheDoorDoesNothing) {
    Build(1.0f);
    // Near the corner of the screen the ray passes well clear of the door, although the player is
    // close enough.
    script.Click({10, 10});
    Frames(2);
    EXPECT_FALSE(door->opened);
}

TEST_F(DoorTest, APlayerTheSceneGaveIsKeptWhenNoActiveOneIsThereAtStart) {
    Build(1.0f);
    // Done before the late door exists, so its search at start comes up empty and must not
    // overwrite the player assigned below.
    player->SetActive(false);
    engine::SceneObject* late = Make("late door");
    late->transform()->SetPosition({0, 1, 0});
    auto* lateAnimation = late->AddComponent<engine::Animation>();
    lateAnimation->AddClip(Clip("DoorOpen"), "DoorOpen");
    auto* lateDoor = late->AddComponent<game::Door>();
    lateDoor->player = player;
    Frame();
    EXPECT_EQ(lateDoor->player.Get(), player) << "the search finds no active player";
    TapCentre();
    // The late door has no collider of its own; the tap hits the first door's box, whose tag is
    // enough. Its distance comes from the inactive player, who still has a position 1 m away.
    EXPECT_TRUE(lateDoor->opened);
    EXPECT_TRUE(lateAnimation->IsPlaying("DoorOpen"));
}

TEST_F(DoorTest, TheTagATapMustHitIsTheDoorsOwn) {
    Build(1.0f);
    door->doorTag = "HouseDoor";
    TapCentre();
    EXPECT_FALSE(door->opened) << "a \"Door\" is not its tag any more";
    // With object and field agreeing again the same tap works, so the field and not a fixed word
    // decides.
    doorObject->SetTag("HouseDoor");
    TapCentre();
    EXPECT_TRUE(door->opened);
}

TEST_F(DoorTest, MissingPlayerEndsTheUpdateWithTheEngineError) {
    Build(1.0f);
    engine::Destroy(player);
    Frame();
    // Capturing starts after the frame that removes the player, so the message found must come
    // from the frames of the tap.
    engine::LogCapture log;
    TapCentre();
    EXPECT_FALSE(door->opened);
    // The door still holds a reference to the destroyed player; using it raises the engine's
    // error, and the update ends before the door can toggle.
    EXPECT_TRUE(log.Contains("destroyed"));
}

class DoorIteractionTest : public testing_support::WorldTest {
protected:
    engine::Animator* animator = nullptr;
    game::DoorIteraction* door = nullptr;

    void SetUp() override {
        auto controller = std::make_shared<engine::AnimatorController>();
        engine::AnimatorController::Layer layer;
        layer.name = "Base";
        // No transitions are set up between the states, so a change of state comes from the door's
        // own call.
        layer.states = {{"Idle"}, {"DoorOpen"}, {"DoorClose"}};
        controller->layers.push_back(layer);
        engine::SceneObject* object = Make("door");
        animator = object->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        door = object->AddComponent<game::DoorIteraction>();
        Frame();
    }

    bool InState(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    /// The collider sits on a child, as on a character whose abilities live on its root.
    engine::Collider* Visitor(bool firefighter) {
        engine::SceneObject* visitor = Make(firefighter ? "firefighter" : "dog");
        if (firefighter) {
            visitor->AddComponent<game::Abilities>();
        }
        return Make("body", visitor)->AddComponent<engine::BoxCollider>();
    }
};

TEST_F(DoorIteractionTest, AnyEntryOpens) {
    // A visitor without Abilities is enough, since entering is not filtered.
    door->OnTriggerEnter(*Visitor(false));
    EXPECT_TRUE(InState("DoorOpen"));
}

TEST_F(DoorIteractionTest, OnlyTheFirefighterLeavingCloses) {
    engine::Collider* dog = Visitor(false);
    engine::Collider* firefighter = Visitor(true);
    door->OnTriggerEnter(*dog);
    // Leaving is filtered: the dog has no Abilities, so the door stays open. The firefighter's
    // collider is on a child, so the door has to look up the hierarchy to recognise him.
    door->OnTriggerExit(*dog);
    EXPECT_TRUE(InState("DoorOpen"));
    door->OnTriggerExit(*firefighter);
    EXPECT_TRUE(InState("DoorClose"));
}

class QA_DoorTest : public testing_support::WorldTest {
protected:
    engine::ScriptedInput& script = world.Service<engine::InputSystem>().scripted();
    engine::SceneObject* doorObject = nullptr;
    engine::Animation* animation = nullptr;
    game::QA_Door* door = nullptr;

    // Ends without running a frame, so a test can still choose automatic or double-sided behaviour
    // before the door starts.
    void SetUp() override {
        doorObject = Make("door");
        animation = doorObject->AddComponent<engine::Animation>();
        // Otherwise the default clip could start by itself, and IsPlaying would no longer prove
        // that the door played it.
        animation->playAutomatically = false;
        animation->SetClip(Clip("Door_anim"));
        animation->AddClip(Clip("DoorBack_anim"), "DoorBack_anim");
        door = doorObject->AddComponent<game::QA_Door>();
        // The two speeds differ, so the speed found on a clip tells opening from closing: 2 for
        // opening, -0.5 for closing.
        door->OpenSpeed = 2.0f;
        door->CloseSpeed = 0.5f;
    }

    engine::Collider* Visitor(const std::string& tag, const engine::Vector3& position) {
        engine::SceneObject* visitor = Make("visitor");
        visitor->SetTag(tag);
        visitor->transform()->SetPosition(position);
        return visitor->AddComponent<engine::BoxCollider>();
    }

    void PressE() {
        script.TapKey(engine::KeyCode::E);
        Frames(2);
    }
    engine::AnimationState& State(const std::string& name) { return (*animation)[name]; }
};

TEST_F(QA_DoorTest, StartsWithTheDefaultClip) {
    Frame();
    EXPECT_EQ(door->_animName, "Door_anim");
}

TEST_F(QA_DoorTest, DoubleSidedDoorPicksTheClipByTheEntrySide) {
    struct Case {
        float yaw;
        float worldZ;
        const char* clip;
    };
    // The side is judged in the door's own space. At yaw 180 a visitor at world z 1 has a local z
    // of -1 and gets the back clip, while one at world z -1 is in front.
    for (const Case& c : std::vector<Case>{{0, 1, "Door_anim"},
                                           {0, -1, "DoorBack_anim"},
                                           {180, 1, "DoorBack_anim"},
                                           {180, -1, "Door_anim"}}) {
        doorObject->transform()->SetEulerAngles({0, c.yaw, 0});
        door->DoubleSidesOpen = true;
        door->isAutomatic = true;
        Frame();
        door->OnTriggerEnter(*Visitor("Player", {0, 0, c.worldZ}));
        EXPECT_EQ(door->_animName, c.clip) << "yaw " << c.yaw << " z " << c.worldZ;
        EXPECT_TRUE(animation->IsPlaying(c.clip)) << "yaw " << c.yaw << " z " << c.worldZ;
        EXPECT_EQ(door->relativePos.z > 0.0f, std::string(c.clip) == "Door_anim");
    }
}

TEST_F(QA_DoorTest, KeyOpensForwardsAndClosesBackwardsFromWhereTheClipIs) {
    Frame();
    engine::Collider* player = Visitor("Player", {0, 0, 1});
    door->OnTriggerEnter(*player);
    ASSERT_TRUE(door->inTrigger);
    PressE();
    EXPECT_TRUE(door->isOpen);
    EXPECT_TRUE(animation->IsPlaying("Door_anim"));
    EXPECT_FLOAT_EQ(State("Door_anim").speed, 2.0f);
    // Records how far the clip has run, to compare with after the second key press.
    const float opened = State("Door_anim").normalizedTime();
    EXPECT_GT(opened, 0.0f);
    PressE();
    EXPECT_FALSE(door->isOpen);
    EXPECT_FLOAT_EQ(State("Door_anim").speed, -0.5f);
    EXPECT_TRUE(animation->IsPlaying("Door_anim"));
    // Closing reverses the same clip from where it stands, so its time has to fall below the
    // recorded one without first jumping to the end.
    EXPECT_LT(State("Door_anim").normalizedTime(), opened);
}

TEST_F(QA_DoorTest, ClosingAFinishedClipPlaysItBackFromTheEnd) {
    Frame();
    // The clip is not playing and stands at its start, where a negative speed would have nothing
    // to run back through. Close therefore moves it to the end, normalised time 1, first.
    door->Close();
    EXPECT_FLOAT_EQ(State("Door_anim").normalizedTime(), 1.0f);
    EXPECT_TRUE(animation->IsPlaying("Door_anim"));
}

TEST_F(QA_DoorTest, KeyIsIgnoredOutsideTheVolumeAndOnAutomaticDoors) {
    Frame();
    // No trigger entry has happened yet, so the key has no effect.
    PressE();
    EXPECT_FALSE(door->isOpen);
    door->isAutomatic = true;
    door->OnTriggerEnter(*Visitor("Player", {0, 0, 1}));
    PressE();
    // isOpen stays false even though entering an automatic door plays its opening clip, so do not
    // use the flag to tell whether such a door stands open.
    EXPECT_FALSE(door->isOpen);
}

TEST_F(QA_DoorTest, AutomaticDoorOpensOnEntryAndClosesOnExit) {
    door->isAutomatic = true;
    Frame();
    engine::Collider* player = Visitor("Player", {0, 0, 1});
    door->OnTriggerEnter(*player);
    EXPECT_FLOAT_EQ(State("Door_anim").speed, 2.0f);
    EXPECT_TRUE(animation->IsPlaying("Door_anim"));
    // The exit runs the same clip backwards at the closing speed; no key is involved.
    door->OnTriggerExit(*player);
    EXPECT_FLOAT_EQ(State("Door_anim").speed, -0.5f);
    EXPECT_TRUE(animation->IsPlaying("Door_anim"));
}

TEST_F(QA_DoorTest, AutoCloseShutsAKeyOpenedDoorWhenThePlayerLeaves) {
    // This door is not automatic: the key opens it, and leaving the volume closes it because of
    // this flag.
    door->AutoClose = true;
    Frame();
    engine::Collider* player = Visitor("Player", {0, 0, 1});
    door->OnTriggerEnter(*player);
    PressE();
    ASSERT_TRUE(door->isOpen);
    door->OnTriggerExit(*player);
    EXPECT_FALSE(door->isOpen);
    EXPECT_FALSE(door->inTrigger);
    EXPECT_FLOAT_EQ(State("Door_anim").speed, -0.5f);
}

TEST_F(QA_DoorTest, OtherTagsAreIgnored) {
    door->isAutomatic = true;
    door->DoubleSidesOpen = true;
    Frame();
    // Standing behind the door, this visitor would switch it to the back clip if the tag were
    // checked after the side, so the unchanged name shows that the tag comes first.
    door->OnTriggerEnter(*Visitor("Untagged", {0, 0, -1}));
    EXPECT_FALSE(door->inTrigger);
    EXPECT_EQ(door->_animName, "Door_anim");
    EXPECT_FALSE(animation->isPlaying());
}

} // namespace
