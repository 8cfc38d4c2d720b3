/*
 * Checks which mission MainMenu offers when the mission map is opened, and how the QuestUIItem
 * markers show it. The fixture fills the QuestSystem catalogue with six quests and gives each a
 * marker under a closed map. A test sets statuses and calls QuestListFlagChange, which opens a
 * closed map and closes an open one; on opening, exactly one of the six ends up as newQuest.
 * Results are read back from the Quest objects, which the catalogue and the markers share.
 */
#include "support/TestWorld.h"

#include "engine/scene/Templates.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/missions/Inventory.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/ui/MainMenu.h"
#include "game/ui/QuestUIItem.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace {

using Status = QuestSystem::QuestStatus;

/// A map with two markers of each difficulty (missions 1-2 easy, 3-4 normal, 5-6 hard), all of
/// them in the catalogue.
class MainMenuMissionMapTest : public testing_support::WorldTest {
protected:
    MainMenu* menu = nullptr;
    SceneObject* map = nullptr;
    std::vector<QuestUIItem*> markers;

    void SetUp() override {
        // The menu finds its arrow by this name, so the template is registered before the map is
        // first opened.
        TemplateRegistry::Get().Register("map arrow", [] { return SceneObject::Create("arrow"); });
        menu = Make("main menu")->AddComponent<MainMenu>();
        menu->arrowTemplate = "map arrow";
        // The use differs from the field names: this sprite marks the newly offered mission, and
        // goldMissionSprite marks completed and gold missions alike, as the stored-status test
        // shows.
        menu->completedMissionSprite = Sprite{"new marker"};
        menu->goldMissionSprite = Sprite{"done marker"};
        menu->infoQuestMenu = Make("info card");
        menu->infoQuestMenu->SetActive(false);
        map = Make("map");
        // Closed at the start, so the first QuestListFlagChange opens it.
        map->SetActive(false);
        const QuestSystem::Complexity complexities[] = {QuestSystem::easy,   QuestSystem::easy,
                                                        QuestSystem::normal, QuestSystem::normal,
                                                        QuestSystem::hard,   QuestSystem::hard};
        auto& catalogue = QuestSystem::Instance()->quests;
        for (int i = 0; i < 6; ++i) {
            auto quest = std::make_shared<Quest>();
            quest->name = "Quest" + std::to_string(i + 1);
            quest->questIndex = i + 1;
            quest->complexity = complexities[i];
            quest->questStatus = QuestSystem::quest;
            catalogue.push_back(quest);
            SceneObject* object = Make("marker " + std::to_string(i + 1), map);
            object->AddComponent<Image>();
            object->AddComponent<Button>();
            auto* marker = object->AddComponent<QuestUIItem>();
            // The marker holds the same Quest as the catalogue, so a status set through one is
            // seen through the other.
            marker->currentQuest = quest;
            markers.push_back(marker);
            menu->firePointers.emplace_back(marker);
        }
    }

    // Sets statuses from the first marker on. The list may be shorter than `markers` but not
    // longer, since it is used to index them.
    void SetStatuses(std::vector<Status> statuses) {
        for (std::size_t i = 0; i < statuses.size(); ++i) {
            markers[i]->currentQuest->questStatus = statuses[i];
        }
    }
    // The index counts from zero: StatusOf(0) belongs to mission 1.
    Status StatusOf(int marker) const {
        return markers[static_cast<std::size_t>(marker)]->currentQuest->questStatus;
    }
    // Counts only the six markers of the fixture; missions a test adds on its own are not
    // included.
    int NewCount() const {
        int count = 0;
        for (const QuestUIItem* marker : markers) {
            count += marker->currentQuest->questStatus == QuestSystem::newQuest ? 1 : 0;
        }
        return count;
    }
    // A marker is created without children, so its one child is the arrow. Asking for exactly one
    // also catches arrows piling up when the map is opened again and again.
    bool HasArrow(int marker) const {
        return markers[static_cast<std::size_t>(marker)]->transform()->childCount() == 1;
    }
};

TEST_F(MainMenuMissionMapTest, AlwaysOffersAnEasyMissionFirst) {
    // One lucky pick would prove little, so the opening is repeated. Each run sets the statuses
    // back and closes the map, because a call on an open map would only close it.
    for (int run = 0; run < 20; ++run) {
        SetStatuses({Status::quest, Status::completedQuest, Status::quest, Status::quest, Status::quest,
                     Status::quest});
        map->SetActive(false);
        menu->QuestListFlagChange(map);
        ASSERT_TRUE(map->activeSelf());
        EXPECT_EQ(StatusOf(0), QuestSystem::newQuest) << "the only playable easy mission";
        EXPECT_EQ(NewCount(), 1);
    }
    EXPECT_TRUE(HasArrow(0));
    // Still six after twenty openings: the list must not grow each time.
    EXPECT_EQ(menu->questData.size(), 6u);
}

TEST_F(MainMenuMissionMapTest, FinishedEasyMissionsHandOverToNormalOnes) {
    // Missions 1 to 3 are finished, which leaves mission 4 as the only normal one to play, so the
    // result is certain despite the random pick.
    SetStatuses({Status::completedQuest, Status::goldCompletedQuest, Status::completedQuest, Status::quest,
                 Status::quest, Status::quest});
    menu->QuestListFlagChange(map);
    EXPECT_EQ(StatusOf(3), QuestSystem::newQuest);
    EXPECT_EQ(NewCount(), 1);
}

TEST_F(MainMenuMissionMapTest, TheLastUnplayedMissionIsFoundAmongManyFinishedOnes) {
    // Forty more finished easy missions: ten random picks almost always miss the one left.
    auto& catalogue = QuestSystem::Instance()->quests;
    for (int i = 0; i < 40; ++i) {
        auto quest = std::make_shared<Quest>();
        quest->name = "Done" + std::to_string(i);
        quest->questIndex = 7 + i;
        quest->complexity = QuestSystem::easy;
        quest->questStatus = QuestSystem::completedQuest;
        catalogue.push_back(quest);
        SceneObject* object = Make("done marker " + std::to_string(i), map);
        object->AddComponent<Image>();
        object->AddComponent<Button>();
        auto* marker = object->AddComponent<QuestUIItem>();
        marker->currentQuest = quest;
        // These markers go to the menu but not into `markers`, so the helpers keep looking at the
        // first six.
        menu->firePointers.emplace_back(marker);
    }
    for (int run = 0; run < 10; ++run) {
        // Only mission 2 is left to play among 46, so every run has to end with it.
        SetStatuses({Status::completedQuest, Status::quest, Status::completedQuest, Status::completedQuest,
                     Status::completedQuest, Status::completedQuest});
        map->SetActive(false);
        menu->QuestListFlagChange(map);
        EXPECT_EQ(StatusOf(1), QuestSystem::newQuest);
        EXPECT_EQ(NewCount(), 1);
        EXPECT_EQ(markers[1]->transform()->GetSiblingIndex(), map->transform()->childCount() - 1)
            << "the new marker is drawn over the pins of sites nearby";
    }
}

TEST_F(MainMenuMissionMapTest, WithEverythingDoneTheFirstMarkerIsNewAgain) {
    // No mission is left to play, and the first marker is offered again even though its mission
    // was gold.
    SetStatuses({Status::goldCompletedQuest, Status::completedQuest, Status::goldCompletedQuest,
                 Status::completedQuest, Status::completedQuest, Status::goldCompletedQuest});
    menu->QuestListFlagChange(map);
    EXPECT_EQ(StatusOf(0), QuestSystem::newQuest);
    EXPECT_EQ(NewCount(), 1);
    EXPECT_TRUE(HasArrow(0));
}

TEST_F(MainMenuMissionMapTest, AnOfferedNewMissionIsKept) {
    // Easy missions are playable here, but the hard mission 5 is already new, and an offer that
    // stands goes before the easy-first rule.
    SetStatuses(
        {Status::quest, Status::quest, Status::quest, Status::quest, Status::newQuest, Status::quest});
    menu->QuestListFlagChange(map);
    EXPECT_EQ(NewCount(), 1);
    EXPECT_EQ(StatusOf(4), QuestSystem::newQuest);
    EXPECT_TRUE(HasArrow(4));
}

TEST_F(MainMenuMissionMapTest, SecondOpeningClosesWithoutChangingStatuses) {
    menu->QuestListFlagChange(map);
    ASSERT_TRUE(map->activeSelf());
    // With everything finished, an opening would make the first mission new again, so a count of
    // zero shows that closing makes no choice.
    SetStatuses({Status::completedQuest, Status::completedQuest, Status::completedQuest,
                 Status::completedQuest, Status::completedQuest, Status::completedQuest});
    menu->QuestListFlagChange(map);
    EXPECT_FALSE(map->activeSelf());
    EXPECT_EQ(NewCount(), 0) << "closing the map offers nothing";
}

TEST_F(MainMenuMissionMapTest, StoredStatusesAreReadAndShown) {
    // Statuses are stored under the quest's name, as the name of the status. An unknown word such
    // as the fourth one leaves the mission at plain `quest`.
    PlayerPrefs::SetString("Quest1", "goldCompletedQuest");
    PlayerPrefs::SetString("Quest2", "completedQuest");
    PlayerPrefs::SetString("Quest3", "newQuest");
    PlayerPrefs::SetString("Quest4", "somethingElse");
    // Mission 5 has nothing stored; its marker is hidden to show that opening the map does not
    // switch it on.
    markers[4]->gameObject()->SetActive(false);
    menu->QuestListFlagChange(map);

    EXPECT_EQ(StatusOf(0), QuestSystem::goldCompletedQuest);
    EXPECT_EQ(StatusOf(1), QuestSystem::completedQuest);
    EXPECT_EQ(StatusOf(2), QuestSystem::newQuest);
    EXPECT_EQ(StatusOf(3), QuestSystem::quest);
    EXPECT_EQ(NewCount(), 1);

    EXPECT_EQ(markers[0]->GetComponent<Image>()->sprite, Sprite{"done marker"});
    EXPECT_FALSE(markers[0]->GetComponent<Button>()->interactable) << "gold missions are locked";
    EXPECT_EQ(markers[1]->GetComponent<Image>()->sprite, Sprite{"done marker"});
    EXPECT_TRUE(markers[1]->GetComponent<Button>()->interactable) << "completed missions stay playable";
    EXPECT_EQ(markers[2]->GetComponent<Image>()->sprite, Sprite{"new marker"});
    EXPECT_FALSE(markers[3]->GetComponent<Image>()->sprite);
    EXPECT_FALSE(markers[4]->gameObject()->activeSelf()) << "a plain mission's marker stays as it was";
    EXPECT_TRUE(HasArrow(2));
    EXPECT_FALSE(HasArrow(0));
}

TEST_F(MainMenuMissionMapTest, PressingAMarkerChoosesItsMissionAndFillsTheCard) {
    QuestUIItem* marker = markers[2];
    marker->currentQuest->questTitle = "Warehouse";
    marker->currentQuest->taskDescription = "Put out the crates";
    marker->currentQuest->moneyReward = 12500;
    marker->questName = Make("name")->AddComponent<TextLabel>();
    marker->questDescription = Make("description")->AddComponent<TextLabel>();
    marker->questComplexity = Make("complexity")->AddComponent<TextLabel>();
    marker->questDistance = Make("distance")->AddComponent<TextLabel>();
    marker->questMoney = Make("money")->AddComponent<TextLabel>();

    marker->stationPosition = {10, 0, 20};
    marker->sitePosition = {130.4f, 2, 180}; // 200.3 m over the ground

    marker->SetupQuest();
    EXPECT_EQ(Inventory::Instance()->selectedQuest, marker->currentQuest);
    EXPECT_EQ(marker->questIndex(), 3);
    // The site is 120.4 m and 160 m away along the two ground axes, a little over 200 m in a
    // straight line, and the mission keeps the whole metres.
    EXPECT_EQ(marker->currentQuest->distanceToQuest, 200.0f);
    EXPECT_EQ(marker->questName->text, "Warehouse");
    EXPECT_EQ(marker->questDescription->text, "Put out the crates");
    EXPECT_EQ(marker->questComplexity->text, "normal");
    EXPECT_EQ(marker->questDistance->text, "200 m");
    EXPECT_EQ(marker->questMoney->text, "12,500 $");
    EXPECT_TRUE(menu->infoQuestMenu->activeSelf());

    // This marker has had no labels assigned; selecting it still replaces the mission chosen
    // before.
    markers[5]->OnSelectQuest();
    EXPECT_EQ(Inventory::Instance()->selectedQuest, markers[5]->currentQuest);
}

} // namespace
