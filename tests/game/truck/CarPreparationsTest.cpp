/*
 * Tests the component that manages a fire truck: wiring up its parts at start, the siren, the
 * camera switch, coasting to a halt and the music for whoever sits in front. MakeTruck builds a
 * complete truck, a first step lets it start, and then a test sets door states, speed or input and
 * steps again. That first step has to come before any values are set, because the start picks its
 * own music track and siren state. Door occupancy is the shared input: the camera key and the
 * music both read partState from the same doors.
 */
#include "game/truck/CarPreparations.h"

#include "support/DevShortcutsOn.h"
#include "support/TestWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "game/missions/GameManager.h"
#include "packages/audio_manager/AudioManager.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using engine::Vector3;
using game::CarPartProperties;
using game::CarPreparations;
using Busy = CarPartProperties::PartState;

class CarPreparationsTest : public testing_support::WorldTest {
protected:
    // Plain pointers to objects that belong to the scene. They are for looking at parts of the
    // truck, and doors has the same order as the component's own list.
    struct Truck {
        SceneObject* root = nullptr;
        CarPreparations* car = nullptr;
        vehicle::VehicleController* controller = nullptr;
        engine::Rigidbody* body = nullptr;
        engine::AudioSource* siren = nullptr;
        game::CarLightAnimations* flashers = nullptr;
        SceneObject* tps = nullptr;
        SceneObject* fp = nullptr;
        std::vector<CarPartProperties*> doors;
    };

    Truck MakeTruck(int doorCount = 2) {
        Truck truck;
        truck.root = Make("truck");
        // Kept inactive while it is put together, so the components come to life with cameras,
        // doors and siren clip already in place.
        truck.root->SetActive(false);
        truck.body = truck.root->AddComponent<engine::Rigidbody>();
        // Without this the truck would fall during the steps and disturb the velocity checks.
        truck.body->SetUseGravity(false);
        truck.root->AddComponent<engine::BoxCollider>();
        truck.controller = truck.root->AddComponent<vehicle::VehicleController>();
        truck.siren = truck.root->AddComponent<engine::AudioSource>();
        truck.siren->clip = std::make_shared<engine::AudioClip>("siren", 5.0f);
        truck.siren->loop = true;
        // If the siren plays, it is then because the truck component started it, not the audio
        // source itself.
        truck.siren->playOnAwake = false;
        truck.flashers = truck.root->AddComponent<game::CarLightAnimations>();
        truck.car = truck.root->AddComponent<CarPreparations>();
        truck.tps = Make("tps camera", truck.root);
        truck.car->tpsCamera = truck.tps->AddComponent<camera_rig::OrbitCamera>();
        truck.fp = Make("fp camera", truck.root);
        truck.car->fpCamera = truck.fp->AddComponent<camera_rig::FixedCamera>();
        truck.fp->SetActive(false);
        for (int i = 0; i < doorCount; ++i) {
            SceneObject* door = Make("door" + std::to_string(i), truck.root);
            door->SetTag("Door");
            truck.doors.push_back(door->AddComponent<CarPartProperties>());
            truck.car->doors.emplace_back(door->transform());
        }
        truck.root->SetActive(true);
        return truck;
    }

    // Registers tracks under the numbers 0 to tracks - 1, the same range the truck steps through.
    // At 60 seconds each, none can run out during a test.
    audio_manager::AudioManager& MusicLibrary(int tracks) {
        audio_manager::AudioManager& audio = audio_manager::AudioManager::Instance();
        for (int i = 0; i < tracks; ++i) {
            audio.RegisterMusic(i, std::make_shared<engine::AudioClip>("track" + std::to_string(i), 60.0f));
        }
        return audio;
    }

    engine::ScriptedInput& script() { return world.Service<engine::InputSystem>().scripted(); }
};

// Doors must keep their order, because the position in the list decides who counts as sitting in
// front. For the music only the range is checked, so the test accepts any starting track.
TEST_F(CarPreparationsTest, CreationWiresTheTruckAndParksItSilently) {
    MusicLibrary(3);
    const Truck truck = MakeTruck(3);
    Frame();
    ASSERT_EQ(truck.car->doorsPart.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(truck.car->doorsPart[i].Get(), truck.doors[i]);
    }
    EXPECT_EQ(truck.car->activeCamera.Get(), truck.tps);
    EXPECT_EQ(truck.car->vehicleController.Get(), truck.controller);
    EXPECT_EQ(truck.car->carLights.Get(), truck.flashers);
    EXPECT_FALSE(truck.controller->engineRunning());
    EXPECT_GE(truck.car->currentMusicIndex, 0);
    EXPECT_LT(truck.car->currentMusicIndex, 3);
    EXPECT_FALSE(truck.car->sirenState); // not the open world
    EXPECT_FALSE(truck.siren->isPlaying());
}

TEST_F(CarPreparationsTest, TrucksInTheOpenWorldStartWithTheSirenOn) {
    world.scenes().Register(game::GameManager::OPEN_WORLD, "City", [](engine::Scene&) {});
    // Loaded before the truck is made, since the truck looks at the current scene when it starts.
    world.scenes().LoadScene(game::GameManager::OPEN_WORLD);
    const Truck truck = MakeTruck();
    Frame();
    EXPECT_TRUE(truck.car->sirenState);
    EXPECT_TRUE(truck.siren->isPlaying());
}

// A toggle flips the siren and ignores the state column, while a request sets it and may be
// repeated without effect. The siren goes on, off, on, on, off, off, and flag and sound must agree
// after each step.
TEST_F(CarPreparationsTest, SirenTogglesAndFollowsTheRequestedState) {
    const Truck truck = MakeTruck();
    Frame();
    struct Step {
        bool toggle;
        bool state;
        bool expected;
    };
    const std::vector<Step> steps = {
        {true, false, true}, {true, false, false},  {false, true, true},
        {false, true, true}, {false, false, false}, {false, false, false},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].toggle) {
            truck.car->ChangeSirenState();
        } else {
            truck.car->EnableDisableSiren(steps[i].state);
        }
        EXPECT_EQ(truck.car->sirenState, steps[i].expected) << "step " << i;
        EXPECT_EQ(truck.siren->isPlaying(), steps[i].expected) << "step " << i;
    }
}

// The doors are checked in order: empty ones are logged, and the first occupied one switches the
// camera and ends the search. With door 1 taken, door 0 is logged and door 1 is not.
TEST_F(CarPreparationsTest, KeyLSwitchesCamerasAtTheFirstOccupiedDoor) {
    const testing_support::DevShortcutsOn shortcuts;
    const Truck truck = MakeTruck(3);
    truck.doors[1]->partState = Busy::Busy;
    Frame();
    engine::LogCapture log;
    script().TapKey(engine::KeyCode::L);
    Frames(2);
    EXPECT_FALSE(truck.tps->activeSelf());
    EXPECT_TRUE(truck.fp->activeSelf());
    EXPECT_EQ(truck.car->activeCamera.Get(), truck.fp);
    EXPECT_EQ(log.Count("Index: 0 State: Empty"), 1);
    EXPECT_FALSE(log.Contains("Index: 1"));

    // The same key goes back to the outside camera, so each press swaps the two and exactly one of
    // them stays active.
    script().TapKey(engine::KeyCode::L);
    Frames(2);
    EXPECT_TRUE(truck.tps->activeSelf());
    EXPECT_FALSE(truck.fp->activeSelf());
    EXPECT_EQ(truck.car->activeCamera.Get(), truck.tps);
}

// With nobody inside, the search runs to the end of the list, logs each door and leaves the camera
// as it was.
TEST_F(CarPreparationsTest, KeyLWithEmptyDoorsOnlyLogsThem) {
    const testing_support::DevShortcutsOn shortcuts;
    const Truck truck = MakeTruck(2);
    Frame();
    engine::LogCapture log;
    script().TapKey(engine::KeyCode::L);
    Frames(2);
    EXPECT_TRUE(truck.tps->activeSelf());
    EXPECT_EQ(truck.car->activeCamera.Get(), truck.tps);
    EXPECT_TRUE(log.Contains("Index: 0 State: Empty"));
    EXPECT_TRUE(log.Contains("Index: 1 State: Empty"));
}

// Each step removes the share engineInertia * kFrame of the speed, limited to 1. For 500 the
// product is above 1, and without the limit the factor 1 - share would turn negative and send the
// truck backwards.
TEST_F(CarPreparationsTest, ReleasedTruckCoastsToAHaltWithoutOvershooting) {
    struct Case {
        float inertia;
        float expectedFactor;
    };
    const std::vector<Case> cases = {{0.15f, 0.15f * kFrame}, {30.0f, 30.0f * kFrame}, {500.0f, 1.0f}};
    for (const Case& c : cases) {
        engine::World local;
        const Truck truck = MakeTruck();
        truck.controller->settings.engineInertia = c.inertia;
        // Lets the truck start before it gets its speed, so that the next step shows the effect of
        // coasting alone.
        local.Step(kFrame);
        truck.body->SetVelocity({6.0f, 0.0f, -8.0f});
        local.Step(kFrame);
        const Vector3 expected = Vector3(6.0f, 0.0f, -8.0f) * (1.0f - c.expectedFactor);
        const Vector3 velocity = truck.body->velocity();
        EXPECT_NEAR(velocity.x, expected.x, 1e-3f) << c.inertia;
        EXPECT_NEAR(velocity.z, expected.z, 1e-3f) << c.inertia;
        if (c.expectedFactor == 1.0f) {
            // At the limit the truck must stand exactly still; a tiny leftover speed would pass
            // the tolerance above.
            EXPECT_EQ(velocity, Vector3(0.0f));
        }
    }
}

TEST_F(CarPreparationsTest, ThrottleKeepsTheTruckRolling) {
    const Truck truck = MakeTruck();
    // Full throttle from outside counts as a pressed input key, which is what holds off the
    // slowdown.
    truck.controller->SetExternalInput(1.0f, 0.0f, 0.0f, 0.0f);
    Frame();
    truck.body->SetVelocity({0.0f, 0.0f, 5.0f});
    Frame();
    EXPECT_TRUE(truck.car->isPressedAnInputKey);
    EXPECT_NEAR(truck.body->velocity().z, 5.0f, 1e-3f);
}

// One situation for the music check. trackIndex is the truck's own track before the step and
// expectedIndex the one after it; expectedPlaying uses -1 for silence, as playing does.
struct MusicCase {
    const char* what;
    std::vector<int> busyDoors;
    int trackIndex;
    int playing; ///< track playing before the physics step, -1 for none
    int expectedIndex;
    int expectedPlaying;
};

TEST_F(CarPreparationsTest, FrontDoorOccupantsKeepTheTrucksOwnMusicGoing) {
    // With door 0 or 1 occupied and the truck's own track not playing, the index moves on by one
    // and wraps around: from 2 with three tracks it becomes 0. If the truck's own track is already
    // playing, nothing changes. Occupants at door 2 and beyond do not start any music.
    const std::vector<MusicCase> cases = {
        {"driver moves on to the next track", {0}, 1, -1, 2, 2},
        {"passenger counts too", {1}, 0, -1, 1, 1},
        {"after the last track comes the first", {0}, 2, -1, 0, 0},
        {"another track is replaced by the next", {0}, 0, 2, 1, 1},
        {"the truck's own track plays on", {0}, 1, 1, 1, 1},
        {"rear doors do not count", {2}, 1, -1, 1, -1},
        {"nobody inside", {}, 1, -1, 1, -1},
    };
    for (const MusicCase& c : cases) {
        engine::World local;
        audio_manager::AudioManager& audio = MusicLibrary(3);
        const Truck truck = MakeTruck(3);
        local.Step(kFrame);
        // Set after the first step, since the start would otherwise overwrite it with its own
        // choice.
        truck.car->currentMusicIndex = c.trackIndex;
        if (c.playing >= 0) {
            audio.PlayMusic(c.playing);
        }
        for (int door : c.busyDoors) {
            truck.doors[static_cast<std::size_t>(door)]->partState = Busy::Busy;
        }
        // Longer than one frame, to make sure a physics step falls within it. A further one does
        // no harm, because by then the truck's own track is playing and the index stays put.
        local.Step(kFrame * 2);
        EXPECT_EQ(truck.car->currentMusicIndex, c.expectedIndex) << c.what;
        EXPECT_EQ(audio.IsMusicPlaying(), c.expectedPlaying >= 0) << c.what;
        if (c.expectedPlaying >= 0) {
            EXPECT_TRUE(audio.IsMusicPlaying(c.expectedPlaying)) << c.what;
        }
    }
}

// Two front doors are normally checked, so a list with a single door must not be read past its
// end.
TEST_F(CarPreparationsTest, OneDoorTruckPlaysForItsDriverWithoutFailing) {
    audio_manager::AudioManager& audio = MusicLibrary(2);
    const Truck truck = MakeTruck(1);
    Frame();
    truck.car->currentMusicIndex = 0;
    truck.doors[0]->partState = Busy::Busy;
    // Several frames show that the track moves from 0 to 1 once and then stays there; another
    // advance would wrap back to 0.
    Frames(3);
    EXPECT_TRUE(audio.IsMusicPlaying(1));
}

} // namespace
