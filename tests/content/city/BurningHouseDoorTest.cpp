/*
 * Opens the world with a mission chosen, puts the firefighter in front of the first door found and
 * then back again, and checks that the door's swing follows him: shut, almost fully open, shut.
 */
#include "content/models/DoorSwing.h"
#include "content/scenes/ShippedGameTest.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Find.h"
#include "game/firefighter/Abilities.h"
#include "game/missions/DoorIteraction.h"
#include "game/missions/GameManager.h"
#include "game/missions/Inventory.h"

#include <gtest/gtest.h>

namespace {

class BurningHouseDoorTest : public scene_testing::ShippedGameTest {};

TEST_F(BurningHouseDoorTest, OpensAsTheFirefighterComesToItAndShutsOnceHeHasGone) {
    content->HandToGame();
    game::Inventory::Instance()->selectedQuest = content->data.missions.quests.front();
    Open(game::GameManager::OPEN_WORLD);
    const auto doors = engine::Find::ObjectsOfType<game::DoorIteraction>();
    ASSERT_FALSE(doors.empty()) << "a burning house's door opens for whoever comes to it";
    const engine::Transform& door = *doors.front()->transform();
    const auto* swing = doors.front()->GetComponent<content::DoorSwing>();
    ASSERT_NE(swing, nullptr);
    engine::Transform& firefighter = *engine::Find::ObjectOfType<game::Abilities>()->transform();
    // A copy taken before anything moves, so it still holds the starting place when he is sent
    // back.
    const engine::Vector3 away = firefighter.position();

    Simulate(1.0f);
    EXPECT_EQ(swing->openShare(), 0.0f);
    // He is placed 1.2 in front of the door along its forward axis, so this holds whichever way
    // the house faces.
    firefighter.SetPosition(door.position() + door.forward() * 1.2f + engine::Vector3(0.0f, 1.0f, 0.0f));
    Simulate(1.5f);
    EXPECT_GT(swing->openShare(), 0.9f);
    firefighter.SetPosition(away);
    Simulate(1.5f);
    EXPECT_LT(swing->openShare(), 0.1f);
}

} // namespace
