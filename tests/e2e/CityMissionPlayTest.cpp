/*
 * Plays the first city mission from the main menu to the win screen and back, then compares the
 * stored status, gold and experience with what the mission should pay. One test starts as a new
 * player, the other from a written history in which the mission was already won once. Saves and
 * mission statuses have to be stored before `OpenMainMenu`, which loads the start-up scene.
 */
#include "MissionSession.h"

#include "engine/ui/Button.h"
#include "game/progression/FireTruckSaves.h"

namespace {

using game::QuestSystem;

class CityMissionPlayTest : public testing_support::MissionSession {
protected:
    /// Mission 1, the one a new player is offered first.
    static constexpr int kFirstMission = 1;

    // The list counts from 0, so mission 1 is its front; `PickMissionOnMap` makes the same shift
    // by subtracting one from the number it is given.
    const game::Quest& FirstMission() { return *QuestSystem::Instance()->quests.front(); }
};

// An ASSERT inside a helper leaves only that helper. The wrapper round each call ends the test as
// well, so later steps do not run in the wrong scene.
TEST_F(CityMissionPlayTest, FirstMissionIsDrivenToFoughtAndPaidWithThePlayersHands) {
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
    const auto before = game::SaveSystem::CreateOrGetSaves();
    ASSERT_NO_FATAL_FAILURE(PickMissionOnMap(kFirstMission));
    const game::Quest& mission = FirstMission();
    ASSERT_NO_FATAL_FAILURE(WinRunningMission());

    // Won: the status is stored under the mission's key and the pay is in the save record.
    EXPECT_EQ(engine::PlayerPrefs::GetString(mission.name, ""),
              QuestSystem::QuestStatusName(QuestSystem::completedQuest));
    // The cast drops the fraction, so a product of 312.5 pays 312.
    const int pay = static_cast<int>(game::Inventory::Instance()->currentEarning * mission.moneyReward);
    // With a pay of zero the gold comparison below would pass even if nothing had been paid.
    ASSERT_GT(pay, 0);
    ASSERT_NO_FATAL_FAILURE(ReturnFromWinScreen());
    const auto saves = StoredSaves();
    ASSERT_TRUE(saves) << "the save record parses";
    EXPECT_EQ(saves->gold, before.gold + pay);
    // Experience is a plain sum only while the level stays the same. After a level-up only the
    // rise in level is checked.
    if (saves->lvl == before.lvl) {
        EXPECT_EQ(saves->experience, before.experience + mission.experienceReward);
    } else {
        EXPECT_GT(saves->lvl, before.lvl);
    }
}

TEST_F(CityMissionPlayTest, MissionWonBeforeIsWonAgainForGoldAndDoublePay) {
    // What a first win of mission 1 left behind, for a player who has since bought the second truck
    // and drives it.
    const float earning = content->data.trucks.earningValues.at(1);
    game::SaveData history(0, 900, 5, 1, 40);
    // Only the second truck has its last flag set, matching the earning value read above at
    // position 1.
    history.fireTruckSaves = {game::FireTruckSaves(0, true, false), game::FireTruckSaves(1, true, true)};
    game::SaveSystem::SaveData(history);
    for (const auto& quest : content->data.missions.quests) {
        // Every mission gets a stored status: mission 1 counts as won, the others keep the one
        // from the data.
        engine::PlayerPrefs::SetString(quest->name,
                                       QuestSystem::QuestStatusName(quest->questIndex == kFirstMission
                                                                        ? QuestSystem::completedQuest
                                                                        : quest->questStatus));
    }
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
    ASSERT_NO_FATAL_FAILURE(PickMissionOnMap(kFirstMission));
    const game::Quest& mission = FirstMission();
    ASSERT_NO_FATAL_FAILURE(WinRunningMission());

    EXPECT_EQ(engine::PlayerPrefs::GetString(mission.name, ""),
              QuestSystem::QuestStatusName(QuestSystem::goldCompletedQuest));
    // Doubled before the fraction is dropped: 100.5 pays 201, where cutting first would give 200.
    const int pay = static_cast<int>(earning * static_cast<float>(mission.moneyReward) * 2.0f);
    ASSERT_NO_FATAL_FAILURE(ReturnFromWinScreen());
    const auto saves = StoredSaves();
    ASSERT_TRUE(saves) << "the save record parses";
    EXPECT_EQ(saves->gold, history.gold + pay);
    // The doubling applies to gold only; experience is added once.
    EXPECT_EQ(saves->experience, history.experience + mission.experienceReward);

    // On the map the gold mission can no longer be chosen.
    ASSERT_TRUE(TapWhenShown("Start Button"));
    ASSERT_TRUE(TapWhenShown("Map Button"));
    const engine::SceneObject* marker = engine::Find::ByName("Marker " + mission.name);
    ASSERT_TRUE(marker);
    EXPECT_FALSE(marker->GetComponent<engine::Button>()->interactable);
}

} // namespace
