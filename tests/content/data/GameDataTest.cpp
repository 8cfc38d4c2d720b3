/*
 * Checks the loading of the game's JSON data from two directions. DataCopy tests damage a
 * temporary copy of the four files and compare the loader's error text, while ShippedData tests
 * load the real files once and check the balance and consistency of missions, clothing, trucks and
 * tips. Both find the files through ShippedFolder. The error texts are compared almost entirely
 * word for word, so rewording a loader message or changing a limit means changing the expectations
 * here too.
 */
#include "content/data/GameData.h"
#include "content/data/DataFile.h"
#include "content/data/DataFolder.h"
#include "engine/json/Json.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <string>

using namespace content;
using Cloth = game::CharacterPart_SO::Cloth;

namespace {

/// The shipped data: found the way the game finds it, else beside this source file (a build tree
/// outside the sources, which the compiler may have given a relative path to it).
std::filesystem::path ShippedFolder() {
    // A folder found by the game's own lookup wins; the paths below are tried only when that
    // fails.
    DataResult<std::filesystem::path> folder = DataFolder::Locate();
    if (folder) {
        return *folder.value;
    }
    // Three levels up from this source's folder is the root that holds content/data.
    const std::filesystem::path source(__FILE__);
    const std::filesystem::path relative = source.parent_path() / "../../../content/data";
    // The running program's path on Linux. Two parents up turns build/tests/program into build,
    // the folder a relative source path may start from.
    const std::filesystem::path buildRoot =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    // Joining an absolute path replaces the left side, so with an absolute source path all three
    // candidates are the same.
    for (const std::filesystem::path& candidate :
         {relative, buildRoot / relative, std::filesystem::current_path() / relative}) {
        if (std::filesystem::is_regular_file(candidate / MissionCatalogue::kFileName)) {
            return candidate;
        }
    }
    // Records the failure without stopping; the caller carries on with an empty path.
    ADD_FAILURE() << folder.error;
    return {};
}

/// A copy of the shipped data in a fresh temporary folder, removed afterwards.
class DataCopy : public ::testing::Test {
protected:
    // Belongs to one test: SetUp fills it and TearDown deletes it, so a test may leave its files
    // damaged.
    std::filesystem::path folder;

    void SetUp() override {
        std::random_device seed;
        // The random number keeps test processes running at the same time out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path() / ("ff-content-" + std::to_string(seed()));
        std::filesystem::create_directories(folder);
        for (const char* file : {MissionCatalogue::kFileName, ClothingCatalogue::kFileName,
                                 TruckCatalogue::kFileName, TipCatalogue::kFileName}) {
            std::filesystem::copy_file(ShippedFolder() / file, folder / file);
        }
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Takes the parsed value without checking for an error, so it may only be used on a file that
    // still holds valid JSON.
    engine::Json Read(const char* file) { return *engine::Parse(Text(file)).value; }
    std::string Text(const char* file) {
        std::ifstream stream(folder / file);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }
    // The temporary stream truncates the file and is closed at the end of the statement, so a load
    // that follows sees the whole text.
    void Write(const char* file, const std::string& text) { std::ofstream(folder / file) << text; }
    void Write(const char* file, const engine::Json& json) { Write(file, json.dump()); }

    /// One data file damaged in one way, and the one-line error it must give.
    struct Breakage {
        const char* file;
        // A plain function pointer, so the lambdas given here cannot capture anything.
        void (*breakIt)(engine::Json&);
        // Starts with the file name; the folder and a slash are put in front before comparing,
        // because the copy's folder changes from run to run.
        const char* expected;
    };
    /// Each breakage in turn on the copy, which is restored after each.
    template <std::size_t N> void ExpectEachRefused(const Breakage (&cases)[N]) {
        for (const Breakage& c : cases) {
            // Keeps the raw text rather than the parsed JSON, so the restored file is the same as
            // before whatever layout dump writes.
            const std::string original = Text(c.file);
            engine::Json json = Read(c.file);
            c.breakIt(json);
            Write(c.file, json);
            DataResult<GameData> data = GameData::Load(folder);
            ASSERT_FALSE(data) << c.expected;
            // Compares the entire message, so a second complaint or extra detail fails the test.
            EXPECT_EQ(data.error, folder.string() + "/" + c.expected);
            Write(c.file, original);
        }
    }
};

TEST_F(DataCopy, MissingFileIsNamedInTheError) {
    std::filesystem::remove(folder / TruckCatalogue::kFileName);
    DataResult<GameData> data = GameData::Load(folder);
    ASSERT_FALSE(data);
    // The file name is spelled out instead of taken from the constant, which pins the name itself
    // as well.
    EXPECT_EQ(data.error, (folder / "trucks.json").string() + ": file is missing");
}

TEST_F(DataCopy, MalformedJsonIsNamedInTheError) {
    // The explicit std::string picks the overload that writes raw text; the text breaks off in the
    // middle of a record.
    Write(MissionCatalogue::kFileName, std::string("{\"missions\": [ {\"name\": "));
    DataResult<GameData> data = GameData::Load(folder);
    ASSERT_FALSE(data);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // What follows the prefix is left open.
    EXPECT_EQ(data.error.rfind((folder / "missions.json").string() + ": not valid JSON", 0), 0u)
        << data.error;
}

TEST_F(DataCopy, EachBrokenRecordGivesOneMessageWithFileAndField) {
    // Each case breaks a single rule, since only one message is compared. The second one shows the
    // numbering: the entry at index 1 must carry questIndex 2, so 5 is refused.
    const Breakage cases[] = {
        {"missions.json", [](engine::Json& j) { j["missions"][2]["iterations"] = 0; },
         "missions.json: missions[2].iterations: expected a whole number from 1 to 50, found 0"},
        {"missions.json", [](engine::Json& j) { j["missions"][1]["questIndex"] = 5; },
         "missions.json: missions[1].questIndex: expected 2 (missions are numbered in list order from 1), "
         "found 5"},
        {"missions.json", [](engine::Json& j) { j["missions"][0]["type"] = "volcano"; },
         "missions.json: missions[0].type: expected one of \"tree\", \"trash\", \"car\", \"branch\", "
         "\"house\", "
         "\"building\", \"energy\", found \"volcano\""},
        {"missions.json", [](engine::Json& j) { j["missions"][3].erase("timeToSolve"); },
         "missions.json: missions[3].timeToSolve: missing"},
        {"missions.json", [](engine::Json& j) { j["missions"][4]["name"] = j["missions"][0]["name"]; },
         "missions.json: missions[4].name: \"Quest01\" is used twice; it is the mission's save key"},
        {"clothing.json", [](engine::Json& j) { j["GLOVES"][1]["price"] = "cheap"; },
         "clothing.json: GLOVES[1].price: expected a whole number from 0 to 2147483647, found \"cheap\""},
        {"clothing.json", [](engine::Json& j) { j["HELMETS"][1]["refTitle"] = "helmet05"; },
         "clothing.json: HELMETS[1].refTitle: helmets from slot 3 on, and only those, are texture variants "
         "named "
         "\"helmet05\""},
        {"clothing.json", [](engine::Json& j) { j.erase("BOOTS"); }, "clothing.json: BOOTS: missing"},
        {"clothing.json",
         [](engine::Json& j) {
             // Every category has to be zeroed: the rule adds up the weakest item of each, and one
             // category left with a positive minimum would keep the total above 0.
             for (auto& [category, items] : j.items()) {
                 items[0]["oxygenReserve"] = 0;
             }
         },
         "clothing.json: oxygenReserve: the weakest item of every category adds up to 0; every set of worn "
         "items "
         "needs a positive total"},
        {"trucks.json", [](engine::Json& j) { j["trucks"][1]["carSteernig"] = 300; },
         "trucks.json: trucks[1].carSteernig: expected a whole number from 1 to 255, found 300"},
        {"trucks.json", [](engine::Json& j) { j["trucks"][2]["earning"] = 0; },
         "trucks.json: trucks[2].earning: expected a number from 0.01 to 100, found 0"},
        {"tips.json", [](engine::Json& j) { j["tips"][1] = ""; },
         "tips.json: tips[1]: expected a non-empty text"},
    };
    ExpectEachRefused(cases);
    // Shows that the undamaged copy loads, so the refusals above came from the damage and not from
    // the copy itself.
    EXPECT_TRUE(GameData::Load(folder)) << "the copy was restored";
}

TEST_F(DataCopy, OversizedListsAndFilesAreNamedInTheError) {
    const Breakage cases[] = {
        {"clothing.json",
         [](engine::Json& j) {
             // Repeats a valid entry, so the length is what is wrong with the list. The count must
             // end at exactly 1000 because the message quotes it.
             while (j["MASK"].size() < 1000) {
                 j["MASK"].push_back(j["MASK"][1]);
             }
         },
         "clothing.json: MASK: has 1000 entries, at most 64 are allowed"},
        {"trucks.json",
         [](engine::Json& j) {
             while (j["trucks"].size() < 300) {
                 j["trucks"].push_back(j["trucks"][0]);
             }
         },
         "trucks.json: trucks: has 300 entries, at most 256 are allowed"},
        {"tips.json",
         [](engine::Json& j) {
             while (j["tips"].size() < 1000) {
                 j["tips"].push_back("Stay low under smoke");
             }
         },
         "tips.json: tips: has 1000 entries, at most 256 are allowed"},
    };
    ExpectEachRefused(cases);
    // One byte over the limit. Blanks are not valid JSON either, so the expected message also
    // shows that the size is checked before parsing.
    Write(TipCatalogue::kFileName, std::string(DataFile::kMaxFileBytes + 1, ' '));
    DataResult<GameData> data = GameData::Load(folder);
    ASSERT_FALSE(data);
    EXPECT_EQ(data.error, (folder / "tips.json").string() + ": file is " +
                              std::to_string(DataFile::kMaxFileBytes + 1) + " bytes, over the limit of " +
                              std::to_string(DataFile::kMaxFileBytes));
}

TEST_F(DataCopy, LoadsGiveFreshRecords) {
    DataResult<MissionCatalogue> first = MissionCatalogue::Load(folder);
    ASSERT_TRUE(first);
    // Marks a mission as completed in the first catalogue only. If loads shared their records, the
    // second would show gold instead of new.
    first.value->quests[0]->questStatus = game::QuestSystem::goldCompletedQuest;
    DataResult<MissionCatalogue> second = MissionCatalogue::Load(folder);
    ASSERT_TRUE(second);
    EXPECT_EQ(second.value->quests[0]->questStatus, game::QuestSystem::newQuest);
}

// A folder named by the environment variable is binding: when it has no data, Locate reports an
// error rather than falling back to another place.
TEST(DataFolder, EnvironmentNamingAFolderWithoutDataIsAnError) {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "ff-content-empty";
    std::filesystem::create_directories(empty);
    const char* previous = std::getenv(DataFolder::kEnvironmentVariable);
    // Copied because setenv may invalidate the pointer getenv returned. From here on that pointer
    // only tells whether the variable was set.
    const std::string saved = previous ? previous : "";
    setenv(DataFolder::kEnvironmentVariable, empty.c_str(), 1);
    DataResult<std::filesystem::path> found = DataFolder::Locate();
    // Restored before the assertions, since a fatal one would leave the test early and later tests
    // in the process would inherit the empty folder.
    if (previous) {
        setenv(DataFolder::kEnvironmentVariable, saved.c_str(), 1);
    } else {
        // A variable that was not set is removed again, as an empty value is not the same as none.
        unsetenv(DataFolder::kEnvironmentVariable);
    }
    std::filesystem::remove_all(empty);
    ASSERT_FALSE(found);
    EXPECT_NE(found.error.find("holds no missions.json"), std::string::npos) << found.error;
}

// Loads the data once for the whole suite and shares it between the tests, which should therefore
// only read it.
class ShippedData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        DataResult<GameData> loaded = GameData::Load(ShippedFolder());
        // A failure here returns before data is set, and the null pointer is then caught in SetUp.
        ASSERT_TRUE(loaded) << loaded.error;
        data = new GameData(std::move(*loaded.value));
    }
    static void TearDownTestSuite() {
        delete data;
        data = nullptr;
    }
    // A fatal failure in SetUp keeps the test body from running, so the tests can use data without
    // checking it.
    void SetUp() override { ASSERT_NE(data, nullptr); }
    static GameData* data;
};
GameData* ShippedData::data = nullptr;

TEST_F(ShippedData, MissionsCoverEveryKindAndComplexity) {
    const auto& quests = data->missions.quests;
    ASSERT_GE(quests.size(), 12u);
    // Sets drop duplicates, so their sizes count the distinct kinds and levels in use.
    std::set<int> types;
    std::set<int> complexities;
    for (const auto& quest : quests) {
        types.insert(quest->type);
        complexities.insert(quest->complexity);
    }
    EXPECT_EQ(types.size(), 7u);
    EXPECT_EQ(complexities.size(), 3u);
    EXPECT_TRUE(std::any_of(quests.begin(), quests.end(), [](const auto& q) {
        return q->questStatus == game::QuestSystem::newQuest;
    })) << "the map needs a new mission to offer on a first run";
}

TEST_F(ShippedData, HarderMissionsAskMoreAndPayMore) {
    // Compares neighbouring levels only. As each level is used by some mission, the order carries
    // over from the easiest to the hardest.
    for (int lower = game::QuestSystem::easy; lower < game::QuestSystem::hard; ++lower) {
        for (const auto& easier : data->missions.quests) {
            for (const auto& harder : data->missions.quests) {
                if (easier->complexity != lower || harder->complexity != lower + 1) {
                    continue;
                }
                // Harder missions may ask for the same number of fires, but both rewards have to
                // rise strictly.
                EXPECT_LE(easier->iterations, harder->iterations) << easier->name << " vs " << harder->name;
                EXPECT_LT(easier->moneyReward, harder->moneyReward) << easier->name << " vs " << harder->name;
                EXPECT_LT(easier->experienceReward, harder->experienceReward)
                    << easier->name << " vs " << harder->name;
            }
        }
    }
    for (const auto& quest : data->missions.quests) {
        // A mission with 3 fires therefore needs at least 135 seconds.
        EXPECT_GE(quest->timeToSolve / static_cast<float>(quest->iterations), 45.0f)
            << quest->name << ": every fire needs time for the drive and the spraying";
    }
}

// An unweighted sum of the four protection values, used only to rank items within one category.
float Score(const game::CharacterPart_SO& item) {
    return item.fireResistance + item.oxygenFiltering + item.oxygenReserve + item.thermalInsulation;
}

TEST_F(ShippedData, BetterClothingCostsMoreAndProtectsMore) {
    for (int category = 0; category < ClothingCatalogue::kCategoryCount; ++category) {
        const auto& items = data->clothing.Items(static_cast<Cloth>(category));
        ASSERT_GE(items.size(), 4u) << ClothingCatalogue::CategoryName(static_cast<Cloth>(category));
        // Comparing each item with the one before it is enough to put the whole list in order. It
        // also means the items must be stored from cheapest to dearest.
        for (std::size_t i = 1; i < items.size(); ++i) {
            const auto& before = *items[i - 1];
            const auto& next = *items[i];
            EXPECT_GT(next.Price(), before.Price()) << next.Title();
            EXPECT_GT(Score(next), Score(before)) << next.Title();
            EXPECT_GE(next.fireResistance, before.fireResistance) << next.Title();
            // Fire damage scales with thermal insulation over fire resistance.
            EXPECT_LE(next.thermalInsulation / next.fireResistance,
                      before.thermalInsulation / before.fireResistance)
                << next.Title();
        }
    }
}

TEST_F(ShippedData, FullBestKitTakesLessDamageThanTheStartingKit) {
    // Totals over all categories, with the first item of each as the starting kit and the last as
    // the best. The slots are fire resistance, thermal insulation, oxygen filtering and oxygen
    // reserve, and the indices below rely on that order.
    float start[4] = {};
    float best[4] = {};
    for (const auto& items : data->clothing.categories) {
        const auto& first = *items.front();
        const auto& last = *items.back();
        const float firstStats[4] = {first.fireResistance, first.thermalInsulation, first.oxygenFiltering,
                                     first.oxygenReserve};
        const float lastStats[4] = {last.fireResistance, last.thermalInsulation, last.oxygenFiltering,
                                    last.oxygenReserve};
        for (int s = 0; s < 4; ++s) {
            start[s] += firstStats[s];
            best[s] += lastStats[s];
        }
    }
    // The starting totals are divisors in the comparisons below.
    for (float total : start) {
        EXPECT_GT(total, 0.0f);
    }
    // Insulation over resistance must fall below 80% of its starting value: from 10 / 10 = 1, a
    // best kit of 20 / 30 = 0.67 passes and 27 / 30 = 0.9 does not.
    EXPECT_LT(best[1] / best[0], 0.8f * start[1] / start[0]) << "fire damage factor";
    // Holds only when filtering times reserve more than doubles: from 10 * 10 = 100 the best kit
    // has to exceed 200.
    EXPECT_LT(1.0f / (best[2] * best[3]), 0.5f / (start[2] * start[3])) << "smoke damage factor";
}

TEST_F(ShippedData, ClothingNamesTheModelsTheCodeDresses) {
    const auto& helmets = data->clothing.Items(game::CharacterPart_SO::HELMETS);
    for (std::size_t i = 0; i < helmets.size(); ++i) {
        // Compares two truth values, so it fails both when a later helmet lacks this model and
        // when one of the first three uses it.
        EXPECT_EQ(helmets[i]->BodyModelName() == "helmet05", i >= 3) << helmets[i]->Title();
    }
    EXPECT_EQ(data->clothing.Items(game::CharacterPart_SO::TORSO)[0]->BodyModelName(),
              "Sk_Firefighter_Torso");
    EXPECT_EQ(data->clothing.Items(game::CharacterPart_SO::TORSO)[1]->BodyModelName(),
              "Sk_Firefighter_NewTorso");
    for (int category = 0; category < ClothingCatalogue::kCategoryCount; ++category) {
        for (const auto& item : data->clothing.Items(static_cast<Cloth>(category))) {
            // The type stored in the item has to agree with the list it was loaded into.
            EXPECT_EQ(item->clothType, category);
            // Fatal, because the next line looks inside the texture.
            ASSERT_TRUE(item->Texture());
            EXPECT_TRUE(item->Texture()->hasPixels());
            EXPECT_TRUE(item->Sprite());
        }
    }
}

TEST_F(ShippedData, TrucksGetBetterAndPayMore) {
    const auto& trucks = data->trucks.trucks;
    ASSERT_GE(trucks.size(), 4u);
    // Earnings sit in a list parallel to the trucks and are read below by the same index, so a
    // difference in length has to stop the test here.
    ASSERT_EQ(data->trucks.earningValues.size(), trucks.size());
    EXPECT_EQ(trucks[0]->price, 0) << "truck 0 is the starting truck";
    // Duplicates collapse in the set, so two trucks sharing a model would leave it smaller than
    // the truck list.
    std::set<int> models(data->trucks.models.begin(), data->trucks.models.end());
    EXPECT_EQ(models.size(), trucks.size()) << "every truck has its own body";
    // Price, earnings and hit points must each rise strictly from one truck to the next, so the
    // order of the list is the order of upgrades.
    for (std::size_t i = 1; i < trucks.size(); ++i) {
        EXPECT_GT(trucks[i]->price, trucks[i - 1]->price);
        EXPECT_GT(data->trucks.earningValues[i], data->trucks.earningValues[i - 1]);
        EXPECT_GT(trucks[i]->hp, trucks[i - 1]->hp);
        EXPECT_TRUE(!trucks[i]->truckTemplate.name().empty());
    }
}

TEST_F(ShippedData, TipsAreTheHudTips) {
    const game::UIManager hud;
    // Count, order and wording must all match the tips a newly constructed UIManager holds, so an
    // edit in one place needs the same edit in the other.
    EXPECT_EQ(data->tips.tips, std::vector<std::string>(hud.tips.begin(), hud.tips.end()));
}

} // namespace
