/*
 * Opens the shipped scenes and checks that the objects the game relies on are in them: the loading
 * screen at startup, the burning object and truck in the tutorial, and the mission sites in the
 * city. These tests share the world and content that the base fixture provides, and each opens its
 * scene before searching it. The city test also hands the content over and picks a quest first,
 * since it expects that mission to be under way once the scene is open. The progress bar's formula
 * is checked without a scene, and the loading errors are checked against a damaged copy of the
 * data folder.
 */
#include "content/data/DataFolder.h"
#include "content/models/CityModels.h"
#include "content/scenes/GameContent.h"
#include "content/scenes/LoadingProgressBar.h"
#include "content/scenes/ShippedGameTest.h"
#include "content/templates/FireTemplates.h"
#include "content/templates/FirefighterTemplate.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "game/fire/FlammableObject.h"
#include "game/missions/FiredObject.h"
#include "game/missions/GameManager.h"
#include "game/missions/Inventory.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/missions/Tutorial.h"
#include "game/truck/CarPreparations.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace {

using content::GameContent;

class GameScenesTest : public scene_testing::ShippedGameTest {
protected:
    // Reads the index back from the scene manager, so a test can tell that the scene it asked for
    // really became the active one.
    int Active() { return world.scenes().GetActiveScene()->buildIndex(); }
};

// HandToGame is not called here, unlike in the city test, so the quests and the equipped truck
// compared below must have been passed on by the startup scene itself.
TEST_F(GameScenesTest, StartupHandsTheCatalogueToTheGameAndShowsTheLoadingBar) {
    world.scenes().LoadScene(0);
    Frame();
    const game::GameManager* manager = game::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->loadingScreen->gameObject()->activeSelf());
    ASSERT_NE(manager->loadingBar->GetComponent<engine::Slider>(), nullptr);
    EXPECT_EQ(game::QuestSystem::Instance()->quests.size(), content->data.missions.quests.size());
    EXPECT_EQ(game::Inventory::Instance()->equipedCar, content->data.trucks.trucks.front());
    EXPECT_TRUE(game::Inventory::Instance()->bootsTemplate);
}

TEST(LoadingProgressBar, FillsWithTheLoadThenWithTheHold) {
    // With no hold, 0.9 of the load reads 0.45, so loading counts for half the bar. A full load
    // held for 4 reads 0.75, a further quarter, and a hold of 30 must read exactly 1.0 instead of
    // running past the end.
    const struct {
        float load, held, value;
    } cases[] = {{0.0f, 0.0f, 0.0f}, {0.9f, 0.0f, 0.45f}, {1.0f, 4.0f, 0.75f}, {1.0f, 30.0f, 1.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(content::LoadingProgressBar::Value(c.load, c.held), c.value)
            << c.load << " " << c.held;
    }
}

TEST_F(GameScenesTest, EveryTemplateTheRecordsAndTheFireNameExists) {
    // Truck records refer to their template by name, so a record and the template registry can
    // drift apart; the failure message prints the name that was not found.
    for (const auto& truck : content->data.trucks.trucks) {
        EXPECT_TRUE(world.templates().Has(truck->truckTemplate.name())) << truck->truckTemplate.name();
    }
    using T = content::FireTemplates;
    for (const char* name :
         {T::kFireBox, T::kFireBoxLW, T::kFireBoxLWTextured, T::kFireBoxCustom, T::kFireTrigger,
          T::kFireSound, T::kFireIcon, content::FirefighterTemplate::kName}) {
        EXPECT_TRUE(world.templates().Has(name)) << name;
    }
}

TEST_F(GameScenesTest, TutorialBurnsOneObjectBesideATruckUnderTheHud) {
    Open(game::GameManager::TUTORIAL);
    ASSERT_EQ(Active(), game::GameManager::TUTORIAL);
    const game::Tutorial* tutorial = engine::Find::ObjectOfType<game::Tutorial>();
    ASSERT_NE(tutorial, nullptr);
    const auto* fire = tutorial->flamableObject->GetComponent<Cindral::FlammableObject>();
    EXPECT_TRUE(fire->onFire);
    // One and a half seconds leaves half a second of margin after the icon is due.
    Simulate(1.5f);
    EXPECT_TRUE(fire->fireIcon) << "the icon is handed over a second after the start";
    EXPECT_NE(engine::Find::ObjectOfType<game::UIManager>(), nullptr);
    const auto* truck = engine::Find::ObjectOfType<game::CarPreparations>();
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->doors.size(), 2u);
    EXPECT_TRUE(truck->hose);
    const engine::SceneObject* firefighter = engine::Find::WithTag("FireFighter");
    ASSERT_NE(firefighter, nullptr);
    // The player tag belongs to a direct child of the firefighter, not to the firefighter, so
    // searching by one tag or the other gives different objects.
    const engine::SceneObject* anchor = engine::Find::WithTag(content::FirefighterTemplate::kPlayerTag);
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->Parent(), firefighter);
    EXPECT_FALSE(tutorial->completeWindow->activeSelf());
}

TEST_F(GameScenesTest, CityHasASiteForEveryMissionAndStartsTheChosenOne) {
    content->HandToGame();
    const auto& quests = content->data.missions.quests;
    // The quest has to be set before the scene opens, because the checks at the end expect its
    // mission to be running already.
    game::Inventory::Instance()->selectedQuest = quests.at(1);
    Open(game::GameManager::OPEN_WORLD);
    ASSERT_EQ(Active(), game::GameManager::OPEN_WORLD);

    // A set drops repeated numbers, so this finds missions without a site but does not object to
    // two sites sharing a number or to spare sites.
    std::set<int> numbers;
    for (const game::FiredObject* site : engine::Find::ObjectsOfType<game::FiredObject>()) {
        // A site is tied to its mission through the number in its object's name, so renaming a
        // site object can leave a mission without one.
        numbers.insert(game::QuestSystem::SiteNumber(site->gameObject()->name()));
    }
    for (const auto& quest : quests) {
        EXPECT_TRUE(numbers.count(quest->questIndex)) << "no site for mission " << quest->questIndex;
    }
    const engine::SceneObject* spawn = engine::Find::ByName(content::CityModels::kSpawnPlace);
    ASSERT_NE(spawn, nullptr);
    EXPECT_NE(engine::Find::ObjectOfType<game::UIManager>(), nullptr);

    const game::QuestSystem& missions = *game::QuestSystem::Instance();
    ASSERT_EQ(missions.currentQuest, quests.at(1));
    ASSERT_TRUE(missions.tempFiredObject);
    // Quests are counted from 0 in the list and sites from 1: the quest at position 1 belongs to
    // site 2.
    EXPECT_EQ(game::QuestSystem::SiteNumber(missions.tempFiredObject->gameObject()->name()), 2);
    EXPECT_TRUE(missions.tempFiredObject->timerStart);
    // The truck is searched for beneath the spawn place, so it has to be parented there; standing
    // at the same position would not be enough.
    EXPECT_NE(spawn->GetComponentInChildren<game::CarPreparations>(), nullptr)
        << "truck spawned at the station";
}

/// A copy of the shipped data in a fresh folder, removed afterwards.
class BrokenDataTest : public ::testing::Test {
protected:
    // The test name and process id keep the folders of tests running side by side apart.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("ff-broken-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid()));

    void SetUp() override {
        // Clears what an interrupted run may have left, because copying with the default options
        // fails on files that already exist. Those options take the files directly in the folder,
        // not those in subfolders.
        std::filesystem::remove_all(folder);
        std::filesystem::copy(*content::DataFolder::Locate().value, folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(BrokenDataTest, StopsWithOneMessageNamingTheFile) {
    engine::World world;
    { std::ofstream(folder / "missions.json") << "{ \"missions\": [ {"; }
    // The stream that wrote the cut-off JSON was a temporary and is already closed, so the text is
    // on disk before loading starts.
    const auto truncated = GameContent::Load(folder);
    ASSERT_FALSE(truncated);
    EXPECT_NE(truncated.error.find("missions.json"), std::string::npos) << truncated.error;

    // The good file is put back first, so that the next failure can come only from trucks.json.
    // The damaged one must be deleted beforehand, as copy_file refuses to overwrite by default.
    std::filesystem::remove(folder / "missions.json");
    std::filesystem::copy_file(*content::DataFolder::Locate().value / "missions.json",
                               folder / "missions.json");
    std::filesystem::remove(folder / "trucks.json");
    const auto missing = GameContent::Load(folder);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error.find("trucks.json"), std::string::npos) << missing.error;
}

} // namespace
