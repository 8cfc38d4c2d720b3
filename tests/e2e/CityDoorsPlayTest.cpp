/*
 * Plays the city the way a person would, by walking, dragging the view, tapping and driving, to
 * check its doors and the streaming of its blocks. The tests go through the main menu and pick a
 * mission on the map first, since the firefighter, the station and the blocks are looked up in the
 * scene that follows. Door tests then watch how far a door stands open while he moves or taps. The
 * streaming test compares which block scenes are loaded before and after the drive to the site.
 */
#include "MissionSession.h"

#include "content/city/CityChunks.h"
#include "content/models/CityModels.h"
#include "content/models/DoorModels.h"
#include "content/models/DoorSwing.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/missions/Chunk.h"

#include <limits>
#include <optional>
#include <set>
#include <vector>

namespace {

using engine::Vector3;

// Adds the streaming checks to the mission session: a block counts as in when a scene with its
// chunk's name can be found.
class CityDoorsPlayTest : public testing_support::MissionSession {
protected:
    bool SceneIn(const game::Chunk& chunk) {
        return world.scenes().GetSceneByName(chunk.chunkName) != nullptr;
    }
    /// Every block near `player` is in and every block well past the streaming distance is out.
    void ExpectStreamedRound(const std::vector<game::Chunk*>& chunks, const Vector3& player) {
        for (const game::Chunk* chunk : chunks) {
            const float distance = FlatDistance(chunk->transform()->position(), player);
            // Between the two limits either state is accepted, because there a block may be in or
            // out depending on whether the player is coming or going. If the check distance were
            // 200 and the margin 50, a block at 180 must be in, one at 260 must be out, and one at
            // 220 is not checked.
            if (distance < content::CityChunks::kCheckDistance) {
                EXPECT_TRUE(SceneIn(*chunk)) << chunk->chunkName << " " << distance << " m away";
            } else if (distance > content::CityChunks::kCheckDistance + content::CityChunks::kUnloadMargin) {
                EXPECT_FALSE(SceneIn(*chunk)) << chunk->chunkName << " " << distance << " m away";
            }
        }
    }
};

TEST_F(CityDoorsPlayTest, TheStationsCrewDoorOpensForTheFirefighterWalkingUpAndShutsBehindHim) {
    // A failed ASSERT inside a helper only returns from that helper; this wrapper makes it end the
    // test as well, so nothing below runs without a mission.
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
    ASSERT_NO_FATAL_FAILURE(PickMissionOnMap(1));
    const engine::SceneObject* station = engine::Find::ByName("Fire Station");
    ASSERT_NE(station, nullptr);
    engine::Transform* crew = station->transform()->Find(content::CityModels::kSideDoor);
    ASSERT_NE(crew, nullptr);
    const content::DoorSwing& door = *crew->GetComponent<content::DoorSwing>();
    const engine::AudioSource& sound = *crew->GetComponent<engine::AudioSource>();
    EXPECT_EQ(door.openShare(), 0.0f) << "shut until someone comes";

    const engine::Transform& player = *Movement().transform();
    // Round the hall's front corner first, then up to the door's step.
    const Vector3 corner = crew->position() + crew->forward() * 2.5f + station->transform()->forward() * 4.0f;
    ASSERT_TRUE(WalkTo(player, corner, [&] { return FlatDistance(player.position(), corner) < 0.8f; }));
    EXPECT_LT(door.openShare(), 0.05f) << "still shut from round the corner";
    const Vector3 step = crew->position() + crew->forward() * 1.0f;
    bool creaked = false;
    ASSERT_TRUE(WalkTo(player, step, [&] {
        // One-shot sounds may be over by the time the door is open, so they are polled in both
        // waits and the finding is kept. The creak may start during the walk or only after he has
        // arrived.
        creaked = creaked || !sound.oneShots().empty();
        return FlatDistance(player.position(), step) < 0.6f;
    }));
    // He can reach the step while the door is still swinging, so it gets up to 3 s more to open.
    ASSERT_TRUE(PlayUntil(
        [&] {
            creaked = creaked || !sound.oneShots().empty();
            return door.openShare() > 0.95f;
        },
        3.0f))
        << "open for him";
    EXPECT_TRUE(creaked) << "it creaks as it opens";

    const Vector3 away = crew->position() + crew->forward() * 7.0f;
    ASSERT_TRUE(WalkTo(player, away, [&] { return FlatDistance(player.position(), away) < 0.8f; }));
    EXPECT_TRUE(PlayUntil([&] { return door.openShare() < 0.05f; }, 3.0f)) << "shut behind him";
}

TEST_F(CityDoorsPlayTest, AStreetHouseDoorOpensToATapFromItsStepAndShutsToTheNext) {
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
    ASSERT_NO_FATAL_FAILURE(PickMissionOnMap(1));
    const engine::Transform& player = *Movement().transform();
    // The house door nearest the station, in the block the firefighter starts in or beside it.
    const engine::SceneObject* doorway = nullptr;
    // Starting from infinity lets the first candidate win whatever its distance, and `doorway`
    // stays null only if no door was found.
    float best = std::numeric_limits<float>::infinity();
    for (const engine::SceneObject* candidate : engine::Find::AllWithTag("HouseDoor")) {
        const float distance = FlatDistance(candidate->transform()->position(), player.position());
        if (distance < best) {
            best = distance;
            doorway = candidate;
        }
    }
    ASSERT_NE(doorway, nullptr) << "a block of houses streamed in round the station";
    // The tagged object is the part that gets tapped; the swing sits on its parent, whose axes
    // also serve to place the step and the tap points.
    const engine::Transform& doorNode = *doorway->transform()->parent();
    const content::DoorSwing& door = *doorNode.GetComponent<content::DoorSwing>();
    // One out from the door and 0.8 to the side, so that he does not stand squarely between the
    // view and the door he has to tap.
    const Vector3 step = doorNode.position() + doorNode.forward() * 1.0f + doorNode.right() * 0.8f;
    ASSERT_TRUE(WalkTo(
        player, step, [&] { return FlatDistance(player.position(), step) < 0.5f; }, 60.0f));
    const Vector3 middle = doorway->transform()->position();
    // The view is dragged until the door's middle is less than 2 off to either side, hence the
    // absolute value.
    ASSERT_TRUE(PlayUntil([&] { return std::abs(TurnFromView(player.position(), middle)) < 2.0f; }, 8.0f,
                          [&] { DragViewToward(player.position(), middle); }));
    // The drag has to end before the taps, or the pointer would still be turning the view.
    ReleaseView();
    Step(10);
    // A player taps the part of the door he sees: the first point of it a ray from the view reaches.
    engine::Camera& view = *engine::Camera::main();
    std::optional<engine::Vector2> onScreen;
    // Tries a grid of points across the door, columns 0.1 apart and rows 0.2 apart. Testing
    // `onScreen` in both loop conditions ends the whole search at the first point that works.
    for (float x = -0.4f; x <= 0.4f && !onScreen; x += 0.1f) {
        for (float y = -0.8f; y <= 0.8f && !onScreen; y += 0.2f) {
            const Vector3 point = middle + doorNode.right() * x + Vector3(0.0f, y, 0.0f);
            const Vector3 screen = view.WorldToScreenPoint(point);
            engine::RaycastHit hit;
            // The point is projected to the screen and a ray is cast back through it. It counts
            // only if the first thing hit is the door itself, so a point hidden behind the
            // firefighter or a post is passed over.
            if (engine::Physics::Raycast(view.ScreenPointToRay(screen), hit) &&
                hit.collider->gameObject() == doorway) {
                onScreen = engine::Vector2(screen.x, screen.y);
            }
        }
    }
    ASSERT_TRUE(onScreen) << "some of the door shows past the firefighter";
    script.Click(*onScreen);
    EXPECT_TRUE(PlayUntil([&] { return door.openShare() > 0.95f; }, 3.0f)) << "a tap on it opens it";
    // The second tap is sent only after the wait above has seen the door open, so it meets an open
    // door and not one still moving.
    script.Click(*onScreen);
    EXPECT_TRUE(PlayUntil([&] { return door.openShare() < 0.05f; }, 3.0f)) << "a second tap shuts it";
}

TEST_F(CityDoorsPlayTest, BlocksStreamInAheadOfTheTruckAndOutBehindIt) {
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
    ASSERT_NO_FATAL_FAILURE(PickMissionOnMap(1));
    Step(5);
    // These pointers are used again after the drive, so the chunk objects have to outlive the
    // block scenes that they name.
    const std::vector<game::Chunk*> chunks = engine::Find::ObjectsOfType<game::Chunk>();
    ASSERT_FALSE(chunks.empty());
    const engine::Transform& player = *Movement().transform();
    ExpectStreamedRound(chunks, player.position());
    // Names are noted before the drive, because afterwards only the new state can be queried. At
    // least one block must be missing at this point, or none could arrive later.
    std::set<std::string> atTheStation;
    for (const game::Chunk* chunk : chunks) {
        if (SceneIn(*chunk)) {
            atTheStation.insert(chunk->chunkName);
        }
    }
    ASSERT_LT(atTheStation.size(), chunks.size()) << "the far side of the city is not there";

    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(DriveToSite());
    // Further frames after arrival give loads and unloads begun near the end of the drive time to
    // finish; the log capture covers them too.
    Step(90);
    EXPECT_FALSE(log.Contains("MissingReferenceError")) << "blocks that came in while he drove work";
    ExpectStreamedRound(chunks, player.position());
    int arrived = 0;
    int left = 0;
    for (const game::Chunk* chunk : chunks) {
        const bool before = atTheStation.contains(chunk->chunkName);
        // A block that was out and is now in counts as arrived, one that was in and is now out
        // counts as left, and an unchanged block adds to neither. Requiring both above 0 shows
        // that streaming worked in both directions.
        arrived += !before && SceneIn(*chunk) ? 1 : 0;
        left += before && !SceneIn(*chunk) ? 1 : 0;
    }
    EXPECT_GT(arrived, 0) << "blocks came in ahead of the truck";
    EXPECT_GT(left, 0) << "blocks went out behind it";
    EXPECT_NE(engine::Find::ByName("Fire Station"), nullptr) << "the station itself never streams";
    EXPECT_TRUE(Site().gameObject()->activeInHierarchy()) << "the site never streams";
}

} // namespace
