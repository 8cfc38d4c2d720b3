/*
 * Checks how a mission number leads to a site, how a mission starts there and how its completion
 * is recorded. The number is read from the site's name, GetFiredObjectOnMap picks the site, and
 * GetQuest uses it to set up the fires, timer, route and progress bar. MakeQuestCompleted works
 * from the inventory's selected quest instead, raises the status of the matching entry and stores
 * the whole list. The fixture supplies twelve quests but no site, so each test makes the sites it
 * needs.
 */
#include "game/missions/MissionScene.h"

#include "engine/store/PlayerPrefs.h"
#include "game/missions/Inventory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using game::QuestSystem;
using mission_testing::MissionScene;

// Positions count from 0, so in "Site_12a" the characters at 5 and 6 give 12. A single digit needs
// another character after it: "Site_3a" gives 3, but "Site_3" gives -1. A letter at position 5
// gives -1 even if a digit follows.
TEST(QuestSystem, SiteNumberReadsOneOrTwoDigitsAtPositionFive) {
    const struct {
        const char* name;
        int number;
    } cases[] = {{"Site_3a", 3}, {"Site_12a", 12}, {"Site_12", 12}, {"Site_99house", 99},
                 {"Site_3", -1}, {"Site_a1b", -1}, {"S", -1},       {"", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(QuestSystem::SiteNumber(c.name), c.number) << c.name;
    }
}

class QuestSystemTest : public MissionScene {
protected:
    QuestSystem* quests = nullptr;

    void SetUp() override {
        MissionScene::SetUp();
        quests = Make("quests")->AddComponent<QuestSystem>();
        // Quest i lands at position i - 1, and going up to 12 covers numbers with two digits as
        // well.
        for (int i = 1; i <= 12; ++i) {
            quests->quests.push_back(MakeQuest(i));
        }
    }
};

TEST_F(QuestSystemTest, FindsTheSiteCarryingTheMissionNumber) {
    game::FiredObject* first = MakeSite("Site_1a", 0);
    game::FiredObject* second = MakeSite("Site_3a", 0);
    game::FiredObject* twelfth = MakeSite("Site_12a", 0);
    EXPECT_EQ(quests->GetFiredObjectOnMap(3), second);
    // "Site_1a" was made first, so this also shows that 12 is not cut short to 1.
    EXPECT_EQ(quests->GetFiredObjectOnMap(12), twelfth);
    EXPECT_EQ(quests->tempFiredObject.Get(), twelfth);
    EXPECT_EQ(quests->GetFiredObjectOnMap(1), first);
}

TEST_F(QuestSystemTest, AnUnknownNumberFallsBackToTheSecondSiteAndKeepsTheLastMatch) {
    MakeSite("Site_1a", 0);
    game::FiredObject* second = MakeSite("Site_2a", 0);
    EXPECT_EQ(quests->GetFiredObjectOnMap(7), second);
    // The fallback is only returned, not remembered; with no match so far, the field is still
    // null.
    EXPECT_EQ(quests->tempFiredObject.Get(), nullptr);
}

TEST_F(QuestSystemTest, WithoutAUsableSiteThereIsNothingToStart) {
    MakeSite("Site_1a", 0);
    EXPECT_EQ(quests->GetFiredObjectOnMap(7), nullptr) << "no second site to fall back on";
    // This name has a letter at position 5, so it yields no number. The search then gives up,
    // although "Site_7a" would match.
    MakeSite("Fire_house", 0);
    MakeSite("Site_7a", 0);
    EXPECT_EQ(quests->GetFiredObjectOnMap(7), nullptr) << "a site without a number is a scene error";
}

TEST_F(QuestSystemTest, GetQuestLightsTheSiteStartsTheTimerAndTheRoute) {
    game::FiredObject* site = MakeSite("Site_2a", 2);
    Burnable(*site, 1).extinguished = true;
    engine::SceneObject* player = Make("firefighter");
    quests->quests[1]->iterations = 4;
    quests->quests[1]->timeToSolve = 90.0f;
    // A leftover count that the start must reset to 0.
    quests->currentIterations = 5;
    quests->GetQuest(2, player->transform());

    ASSERT_EQ(quests->currentQuest, quests->quests[1]);
    EXPECT_EQ(quests->currentQuest->firedObject.Get(), site);
    EXPECT_TRUE(site->fireFog->activeSelf());
    EXPECT_TRUE(site->fireList[0]->activeSelf());
    EXPECT_FALSE(site->fireList[1]->activeSelf()) << "put out before the start, it stays dark";
    EXPECT_TRUE(site->timerStart);
    EXPECT_EQ(site->timeMax, 90.0f);
    EXPECT_EQ(route->target.Get(), site->transform());
    EXPECT_EQ(route->player.Get(), player->transform());
    EXPECT_EQ(quests->currentIterations, 0);
    EXPECT_EQ(bar->maxValue(), 4.0f);
}

TEST_F(QuestSystemTest, AMissionWithoutASiteDoesNotCountAsRunning) {
    // The quest exists but the world has no site for it; below, 13 lies beyond the twelve quests.
    quests->GetQuest(2, Make("firefighter")->transform());
    EXPECT_EQ(quests->currentQuest, nullptr);
    quests->GetQuest(13, Make("firefighter")->transform());
    EXPECT_EQ(quests->currentQuest, nullptr);
}

TEST_F(QuestSystemTest, CompletionMovesNewToCompletedAndRepeatsToGold) {
    using Status = QuestSystem::QuestStatus;
    const struct {
        Status before;
        Status after;
    } cases[] = {{QuestSystem::newQuest, QuestSystem::completedQuest},
                 {QuestSystem::quest, QuestSystem::completedQuest},
                 {QuestSystem::completedQuest, QuestSystem::goldCompletedQuest},
                 {QuestSystem::goldCompletedQuest, QuestSystem::goldCompletedQuest}};
    game::Inventory* inventory = Make("inventory")->AddComponent<game::Inventory>();
    // This is a separate record with index 5, not the list's own object, yet the change must
    // arrive at quests[4].
    inventory->selectedQuest = MakeQuest(5);
    for (const auto& c : cases) {
        quests->quests[4]->questStatus = c.before;
        quests->MakeQuestCompleted();
        EXPECT_EQ(quests->quests[4]->questStatus, c.after) << QuestSystem::QuestStatusName(c.before);
    }
}

TEST_F(QuestSystemTest, CompletionStoresEveryMissionsStatus) {
    // Stored preferences are cleared here and again at the end, so that no status passes between
    // this test and others.
    engine::PlayerPrefs::DeleteAll();
    quests->quests[0]->questStatus = QuestSystem::goldCompletedQuest;
    quests->quests[2]->questStatus = QuestSystem::quest;
    game::Inventory* inventory = Make("inventory")->AddComponent<game::Inventory>();
    inventory->selectedQuest = quests->quests[1];
    quests->MakeQuestCompleted();
    EXPECT_EQ(engine::PlayerPrefs::GetString("Quest1"), "goldCompletedQuest");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Quest2"), "completedQuest");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Quest3"), "quest");
    // This quest was neither selected nor changed, which shows that untouched entries are written
    // too.
    EXPECT_EQ(engine::PlayerPrefs::GetString("Quest12"), "newQuest");
    engine::PlayerPrefs::DeleteAll();
}

} // namespace
