/*
 * Checks the quest board: who may open the mission list, when, and what else changes on entering
 * and leaving its volume. The fixture builds the board with the checker as its child, a HUD and a
 * firefighter who holds the hose. The tests call the trigger and click handlers directly instead
 * of moving objects through the physics. A running mission is represented by the quest system's
 * currentQuest being set. The last test stands apart and covers the scene event holder in a world
 * of its own.
 */
#include "game/missions/QuestMap.h"
#include "game/firefighter/Abilities.h"
#include "game/firefighter/LimitCameraRotation.h"
#include "game/missions/GameEvents.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestMapChecker.h"
#include "game/missions/QuestSystem.h"
#include "game/truck/CarInteraction.h"
#include "game/ui/UIManager.h"

#include "support/TestWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/ui/PointerEventData.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class QuestMapTest : public testing_support::WorldTest {
protected:
    game::QuestSystem* quests = nullptr;
    game::UIManager* hud = nullptr;
    engine::SceneObject* questList = nullptr;
    engine::SceneObject* waterButton = nullptr;
    game::QuestMap* board = nullptr;
    game::QuestMapChecker* checker = nullptr;
    game::CarInteraction* hoseButton = nullptr;
    engine::Collider* firefighterCollider = nullptr;

    // The hose counts as held while the part state of its button is Busy.
    bool HoldsHose() const { return hoseButton->currentPart == game::CarPartProperties::PartState::Busy; }

    void SetUp() override {
        quests = Make("quests")->AddComponent<game::QuestSystem>();
        hud = Make("HUD")->AddComponent<game::UIManager>();
        questList = Make("quest list");
        questList->SetActive(false);
        hud->questList = questList;
        waterButton = Make("water button");
        hud->waterButton = waterButton;
        Make("look")->AddComponent<game::LimitCameraRotation>();
        engine::SceneObject* hoseObject = Make("hose button");
        hoseButton = hoseObject->AddComponent<game::CarInteraction>();
        hoseButton->currentInteraction = game::CarInteraction::InteractionType::Grab_Firehose;
        hud->hoseImage = hoseObject;
        engine::SceneObject* boardObject = Make("board");
        boardObject->AddComponent<engine::BoxCollider>();
        board = boardObject->AddComponent<game::QuestMap>();
        checker = Make("volume", boardObject)->AddComponent<game::QuestMapChecker>();
        engine::SceneObject* player = Make("firefighter");
        player->AddComponent<game::Abilities>();
        // The collider is on a child while Abilities is on its parent, so recognising the
        // firefighter takes a look up the hierarchy from the collider.
        firefighterCollider = Make("body", player)->AddComponent<engine::BoxCollider>();
        Frame();
        // Set after the first frame, so that nothing the components do on starting can overwrite
        // it.
        hoseButton->currentPart = game::CarPartProperties::PartState::Busy;
    }
};

TEST_F(QuestMapTest, BetweenMissionsTheFirefighterOpensTheList) {
    // The set-up does not assign the board; the checker has to find it by itself, being its child.
    EXPECT_EQ(checker->questMap.Get(), board);
    checker->OnTriggerEnter(*firefighterCollider);
    EXPECT_FALSE(checker->firstEntering);
    EXPECT_FALSE(HoldsHose());
    EXPECT_FALSE(waterButton->activeSelf());
    EXPECT_TRUE(questList->activeSelf());
    EXPECT_EQ(hud->questListPlayer.Get(), firefighterCollider->transform());
    checker->OnTriggerExit(*firefighterCollider);
    EXPECT_FALSE(questList->activeSelf());
}

TEST_F(QuestMapTest, NothingHappensWhileAMissionRunsOrForOthers) {
    engine::SceneObject* stranger = Make("stranger");
    // The stranger has a collider but no Abilities, so the list stays shut even though no mission
    // is running.
    checker->OnTriggerEnter(*stranger->AddComponent<engine::BoxCollider>());
    EXPECT_FALSE(questList->activeSelf());
    // An empty quest is enough, as only its presence marks a mission as running.
    quests->currentQuest = std::make_shared<game::Quest>();
    checker->OnTriggerEnter(*firefighterCollider);
    // A refused visit does not use up the first entry, which an accepted one sets to false.
    EXPECT_TRUE(checker->firstEntering);
    EXPECT_TRUE(HoldsHose());
    EXPECT_TRUE(waterButton->activeSelf());
    EXPECT_FALSE(questList->activeSelf());
}

TEST_F(QuestMapTest, TappingTheBoardSwitchesItsColliderOff) {
    // The fixture does not set col, so the board must have picked up the BoxCollider on its own
    // object.
    board->OnPointerClick(engine::PointerEventData{});
    EXPECT_FALSE(board->col->enabled());
}

TEST(GameEvents, KeepsSubscribersWithoutCallingThemAndForgetsADestroyedInstance) {
    engine::World world;
    auto* events = engine::SceneObject::Create("events")->AddComponent<game::GameEvents>();
    EXPECT_EQ(game::GameEvents::current, events);
    bool called = false;
    const int id = events->onSceneLoaded.AddListener([&] { called = true; });
    events->SceneLoaded();
    EXPECT_FALSE(called);
    EXPECT_TRUE(events->onSceneLoaded.RemoveListener(id));
    engine::Destroy(events->gameObject());
    // The step lets the destruction take effect, after which current must be null and not point at
    // the removed component.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(game::GameEvents::current, nullptr);
}

} // namespace
