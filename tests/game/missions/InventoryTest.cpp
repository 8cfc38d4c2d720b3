/*
 * Sets up two inventories in one world and checks which is kept after a frame: a first one that
 * holds a mission outlasts the newcomer, and an empty one gives way to it.
 */
#include "game/missions/Inventory.h"
#include "game/missions/Quest.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class InventoryTest : public testing_support::WorldTest {};

TEST_F(InventoryTest, ASecondInventoryRemovesTheFirstOneWithoutAMission) {
    const struct {
        bool firstHoldsMission;
        bool firstSurvives;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        engine::SceneObject* firstObject = Make("first");
        auto* first = firstObject->AddComponent<game::Inventory>();
        if (c.firstHoldsMission) {
            first->selectedQuest = std::make_shared<game::Quest>();
        }
        engine::SceneObject* secondObject = Make("second");
        secondObject->AddComponent<game::Inventory>();
        Frame();
        EXPECT_EQ(firstObject->GetComponent<game::Inventory>() != nullptr, c.firstSurvives);
        EXPECT_EQ(secondObject->GetComponent<game::Inventory>() != nullptr, !c.firstSurvives);
        EXPECT_NE(firstObject->scene(), nullptr) << "only the component goes, not its object";
        // Both objects go and a frame passes, so the next case starts without a survivor that
        // would compete with its own pair.
        engine::Destroy(firstObject);
        engine::Destroy(secondObject);
        Frame();
    }
}

} // namespace
