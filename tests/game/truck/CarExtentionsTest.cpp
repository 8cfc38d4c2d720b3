/*
 * Places tagged objects around an origin object and checks which one the search returns and how
 * far away it reports it. The search takes a tag and yields the object with its distance, while
 * the player lookup builds on that idea: it looks for a firefighter first and a door only after
 * that. Objects are made through one helper, so the cases differ only in tag, position and active
 * state.
 */
#include "game/truck/CarExtentions.h"

#include "support/TestWorld.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include "game/firefighter/MovementInput.h"

#include <string>
#include <vector>

namespace {

class CarExtentionsTest : public testing_support::WorldTest {
protected:
    engine::SceneObject* Tagged(const std::string& name, const std::string& tag,
                                const engine::Vector3& position) {
        engine::SceneObject* object = Make(name);
        object->SetTag(tag);
        object->transform()->SetPosition(position);
        return object;
    }
    engine::Transform* Origin() { return Make("origin")->transform(); }
};

struct ClosestCase {
    std::vector<engine::Vector3> doors;
    int expectedIndex;
    float expectedDistance;
};

// The distance is (|dx| + |dz|) / 2, so a door at (3, 25, 4) is (3 + 4) / 2 = 3.5 away. In the
// fourth case the doors score 5, 1.5 and 1, and the last one wins.
TEST_F(CarExtentionsTest, FindClosestObjectMeasuresHalfTheGroundManhattanDistance) {
    const std::vector<ClosestCase> cases = {
        {{{3, 0, 4}}, 0, 3.5f},
        {{{3, 25, 4}}, 0, 3.5f},                        // height ignored
        {{{-3, 0, -4}}, 0, 3.5f},                       // absolute differences
        {{{10, 0, 0}, {0, 0, -3}, {1, 0, 1}}, 2, 1.0f}, // the smallest wins, wherever it is found
        {{{4, 0, 0}, {0, 0, 4}, {2, 0, 2}}, 0, 2.0f},   // equals: the first found
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        // A new world for each case keeps the doors of earlier cases out of the search.
        engine::World local;
        std::vector<engine::SceneObject*> doors;
        for (const engine::Vector3& position : cases[c].doors) {
            doors.push_back(Tagged("door", "Door", position));
        }
        // At a distance of 0.05 the hose would beat every door if the tag were not respected.
        Tagged("hose", "FireHose", {0.1f, 0, 0});
        const auto info = game::CarExtentions::FindClosestObject(Origin(), "Door");
        EXPECT_EQ(info.closestObject.Get(), doors[static_cast<std::size_t>(cases[c].expectedIndex)])
            << "case " << c;
        EXPECT_FLOAT_EQ(info.distanceToClosestObject, cases[c].expectedDistance) << "case " << c;
    }
}

TEST_F(CarExtentionsTest, FindClosestObjectWithoutTaggedObjectsIsInfinitelyFar) {
    // An inactive object must not be found, even though it carries the right tag.
    Tagged("door", "Door", {1, 0, 1})->SetActive(false);
    const auto info = game::CarExtentions::FindClosestObject(Origin(), "Door");
    EXPECT_FALSE(info.closestObject);
    EXPECT_EQ(info.distanceToClosestObject, engine::Mathf::Infinity);
    // Infinity fails a "closer than" comparison, so a caller can test the range without checking
    // for an object first.
    EXPECT_FALSE(info.distanceToClosestObject < 1000.0f);
}

TEST_F(CarExtentionsTest, FindClosestObjectFromAMissingNodeRaisesTheEnginesError) {
    Tagged("door", "Door", {1, 0, 1});
    EXPECT_THROW(game::CarExtentions::FindClosestObject(nullptr, "Door"), engine::MissingReferenceError);
}

TEST_F(CarExtentionsTest, FindClosestPlayerPrefersTheFirefighterOverDoors) {
    Tagged("near door", "Door", {1, 0, 0});
    // The player has no tag of its own, so it can be found only through its component. At 20
    // against 0.5 for the door it also shows that distance plays no part in this choice.
    engine::SceneObject* player = Tagged("player", "Untagged", {40, 0, 0});
    // The lookup only needs the controller to be there; switched off, it does not drive the player.
    player->AddComponent<game::MovementInput>()->SetEnabled(false);
    EXPECT_EQ(game::CarExtentions::FindClosestPlayer(Origin()), player->transform());
}

TEST_F(CarExtentionsTest, FindClosestPlayerFallsBackToTheClosestDoor) {
    Tagged("far door", "Door", {9, 0, 0});
    engine::SceneObject* nearDoor = Tagged("near door", "Door", {2, 0, 1});
    // The doors score 4.5 and 1.5, and the farther one was created first, so creation order cannot
    // explain the result.
    EXPECT_EQ(game::CarExtentions::FindClosestPlayer(Origin()), nearDoor->transform());
}

TEST_F(CarExtentionsTest, FindClosestPlayerIsEmptyWithoutPlayerOrDoor) {
    EXPECT_EQ(game::CarExtentions::FindClosestPlayer(Origin()), nullptr);
}

} // namespace
