/*
 * Checks which props of the city are streamed block by block, and that they come and go with the
 * scene of their block. The first test tries the rule alone on hand-made props. The fixture then
 * builds the whole city, in which each marker carries the name of a block's scene and the props
 * that belong to it; the other tests compare the markers with the plan and load blocks by those
 * names.
 */
#include "content/city/CityChunks.h"

#include "support/ShippedData.h"

#include "content/city/ChunkContents.h"
#include "content/city/CityWorld.h"
#include "content/models/CityModels.h"
#include "content/templates/FireTemplates.h"
#include "engine/core/Lifecycle.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "game/fire/FireTestScene.h"
#include "game/missions/Chunk.h"
#include "game/missions/ChunkLoading.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using content::CityChunks;
using content::CityLayout;
using Kind = CityLayout::PropKind;

TEST(CityChunks, StandingSceneryStreamsWhileWhatBurnsOrServesTheMissionsStays) {
    const struct {
        Kind kind;
        // The site counts as well as the kind: a House streams with -1 but stays with site 3, and
        // for the PowerTransformer 0 is already a site.
        int site;
        bool streams;
    } cases[] = {
        {Kind::Building, -1, true}, {Kind::House, -1, true},        {Kind::ParkedCar, -1, true},
        {Kind::TrashBin, -1, true}, {Kind::Bollard, -1, true},      {Kind::PowerTransformer, -1, true},
        {Kind::Tree, -1, false},    {Kind::FireStation, -1, false}, {Kind::MissionBoard, -1, false},
        {Kind::Spider, -1, false},  {Kind::House, 3, false},        {Kind::PowerTransformer, 0, false},
    };
    for (const auto& c : cases) {
        CityLayout::Prop prop;
        prop.kind = c.kind;
        prop.site = c.site;
        EXPECT_EQ(CityChunks::Streams(prop), c.streams) << static_cast<int>(c.kind) << " site " << c.site;
    }
}

class CityChunksTest : public fire_testing::FireTestScene {
protected:
    void SetUp() override {
        content::FireTemplates::Register();
        // Lives to the end of SetUp, so it spans the whole building of the city.
        engine::ConstructionScope scope;
        city = content::CityWorld::Build(content::CityWorld::kSeed, testing_support::ShippedData(),
                                         *MakeFlameEngine());
    }

    // Counts by object name, so houses that stay and houses from loaded blocks are both included.
    // Callers compare with an earlier count instead of expecting a fixed number.
    int HousesBuilt() {
        int houses = 0;
        world.ForEachObject([&](engine::SceneObject& object) { houses += object.name() == "House" ? 1 : 0; });
        return houses;
    }

    content::CityHandles city;
};

TEST_F(CityChunksTest, EveryStreamedPropBelongsToTheOneMarkerOfItsBlockWithASceneOfThatName) {
    std::map<std::string, std::size_t> planned;
    std::size_t streamed = 0;
    for (const CityLayout::Prop& prop : city.layout.props) {
        if (CityChunks::Streams(prop)) {
            ++planned[CityChunks::ChunkOf(city.layout, prop)];
            ++streamed;
        }
    }
    ASSERT_GT(streamed, 0u);
    std::size_t held = 0;
    const auto markers = engine::Find::ObjectsOfType<game::Chunk>();
    ASSERT_EQ(markers.size(), planned.size());
    for (const game::Chunk* marker : markers) {
        const auto* contents = marker->GetComponent<content::ChunkContents>();
        ASSERT_NE(contents, nullptr);
        // A name the plan does not know gets a new entry of 0 from operator[], so a marker holding
        // props under such a name fails here.
        EXPECT_EQ(contents->props->size(), planned[marker->chunkName]) << marker->chunkName;
        held += contents->props->size();
        EXPECT_GE(world.scenes().BuildIndexOf(marker->chunkName), CityChunks::kFirstBuildIndex);
    }
    // The totals are compared too: if two markers shared a name and another block had none, each
    // single count could still match.
    EXPECT_EQ(held, streamed);
    EXPECT_TRUE(game::ChunkLoading::Instance()->canRunChunk);
}

TEST_F(CityChunksTest, ABlockSceneBuildsItsHousesWithTheirDoorsAndTakesThemAwayAgain) {
    const int siteHouses = HousesBuilt();
    game::Chunk* withHouses = nullptr;
    std::size_t houses = 0;
    for (game::Chunk* marker : engine::Find::ObjectsOfType<game::Chunk>()) {
        // Restarts for each marker, so after the break it holds the count of the chosen block
        // alone. A block without houses would make the checks below prove nothing.
        houses = 0;
        for (const CityLayout::Prop& prop : *marker->GetComponent<content::ChunkContents>()->props) {
            houses += prop.kind == Kind::House ? 1 : 0;
        }
        if (houses > 0) {
            withHouses = marker;
            break;
        }
    }
    ASSERT_NE(withHouses, nullptr);
    world.scenes().LoadScene(withHouses->chunkName, engine::LoadSceneMode::Additive);
    // No frame runs in between, so the load has to have built the houses by the time it returns.
    EXPECT_EQ(HousesBuilt(), siteHouses + static_cast<int>(houses));
    const engine::Scene* block = world.scenes().GetSceneByName(withHouses->chunkName);
    ASSERT_NE(block, nullptr);
    // The search covers the whole world, so houses outside the loaded block must not carry this
    // tag or the count would be too high.
    EXPECT_EQ(engine::Find::AllWithTag("HouseDoor").size(), houses) << "each street house has a tap door";

    // Although the call is named async, the houses have to be gone by the very next line, with no
    // frame in between.
    world.scenes().UnloadSceneAsync(world.scenes().GetSceneByName(withHouses->chunkName));
    EXPECT_EQ(HousesBuilt(), siteHouses);
    EXPECT_TRUE(engine::Find::AllWithTag("HouseDoor").empty());
}

TEST_F(CityChunksTest, ABlockAskedForAfterItsCityIsGoneBuildsNothing) {
    // The name is copied, so it stays usable whatever becomes of the marker.
    const std::string name = engine::Find::ObjectsOfType<game::Chunk>().front()->chunkName;
    engine::Destroy(city.root.Get());
    // Lets the destruction be carried out before the objects are counted, so that the comparison
    // below sees only what the load adds.
    Frame();
    const std::size_t before = world.objectCount();
    world.scenes().LoadScene(name, engine::LoadSceneMode::Additive);
    EXPECT_EQ(world.objectCount(), before);
}

} // namespace
