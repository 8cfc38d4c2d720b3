/*
 * Checks terrain trees, height sampling, the choice of the active terrain and the fading of wind.
 * TerrainData holds trees and a height grid and can be used without a scene, while Terrain and
 * WindZone are components whose static queries depend on which of them are enabled. Bad input is
 * logged instead of thrown, so those tests capture the log.
 */
#include "support/TestWorld.h"

#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/WindZone.h"

using namespace engine;

namespace {

class TerrainTest : public testing_support::WorldTest {};

TEST_F(TerrainTest, TreeInstancesRoundTripWholeAndOutOfRangeWritesAreRefused) {
    TerrainData data;
    data.treePrototypes = {{"Pine"}, {"Rock"}};
    TreeInstance pine;
    pine.position = {0.25f, 0.0f, 0.75f};
    pine.widthScale = 1.2f;
    pine.heightScale = 1.5f;
    pine.rotation = 1.0f;
    pine.prototypeIndex = 0;
    // A copy of the pine, so the two trees differ only in their prototype.
    TreeInstance rock = pine;
    rock.prototypeIndex = 1;
    data.SetTreeInstances({pine, rock});

    // This is a copy, so changes to it reach the terrain only through SetTreeInstance. Scaling to
    // zero hides the tree and must keep its position, rotation and neighbour.
    TreeInstance hidden = data.GetTreeInstance(0);
    hidden.widthScale = 0.0f;
    hidden.heightScale = 0.0f;
    data.SetTreeInstance(0, hidden);
    const TreeInstance back = data.GetTreeInstance(0);
    EXPECT_EQ(back.position, pine.position);
    EXPECT_FLOAT_EQ(back.widthScale, 0.0f);
    EXPECT_FLOAT_EQ(back.rotation, 1.0f);
    EXPECT_EQ(data.GetTreeInstance(1).prototypeIndex, 1);
    EXPECT_EQ(data.treePrototypes[1].prefab.name(), "Rock");

    LogCapture log;
    // With two trees, 2 is the first index past the end; the write is logged and does not append.
    data.SetTreeInstance(2, pine);
    EXPECT_TRUE(log.Contains("Terrain tree 2 is outside 0..1"));
    EXPECT_EQ(data.treeInstanceCount(), 2);
}

TEST_F(TerrainTest, HeightsAreSampledBetweenSamplesRelativeToTheTerrainCorner) {
    auto* terrain = Make("terrain")->AddComponent<Terrain>();
    terrain->transform()->SetPosition({100, 5, 100});
    terrain->terrainData = std::make_shared<TerrainData>();
    terrain->terrainData->size = {10, 20, 10};
    // Without any heights the answer is 0, although the terrain itself stands at y = 5.
    EXPECT_FLOAT_EQ(terrain->SampleHeight({105, 0, 105}), 0.0f);

    // Rising from 0 at x = 0 to 1 (20 m) at x = 10, flat along z.
    terrain->terrainData->SetHeights(2, {0.0f, 1.0f, 0.0f, 1.0f});
    // 2.5 m from the corner is a quarter of the 10 m width, so the height is 0.25 * 20 = 5.
    EXPECT_FLOAT_EQ(terrain->SampleHeight({102.5f, 0, 107}), 5.0f);
    // Beyond the edge the last sample applies. The result is 20 and not 25, since the terrain's
    // own y is not added.
    EXPECT_FLOAT_EQ(terrain->SampleHeight({150, 0, 100}), 20.0f);

    LogCapture log;
    // One value where 9 are needed. The resolution then reads 0, so the earlier 2 x 2 grid is not
    // kept either.
    terrain->terrainData->SetHeights(3, {0.0f});
    EXPECT_EQ(terrain->terrainData->heightmapResolution(), 0);
    EXPECT_TRUE(log.Contains("need 3 x 3 samples"));
}

TEST_F(TerrainTest, ActiveTerrainIsTheFirstEnabledOne) {
    EXPECT_EQ(Terrain::activeTerrain(), nullptr);
    auto* off = Make("off")->AddComponent<Terrain>();
    // Created first but disabled, so it is neither the active terrain nor part of the list of two.
    off->SetEnabled(false);
    auto* on = Make("on")->AddComponent<Terrain>();
    Make("second")->AddComponent<Terrain>();
    EXPECT_EQ(Terrain::activeTerrain(), on);
    EXPECT_EQ(Terrain::activeTerrains().size(), 2u);
}

TEST_F(TerrainTest, SphericalWindFadesToNothingAtItsRadius) {
    auto* zone = Make("gust")->AddComponent<WindZone>();
    zone->mode = WindZoneMode::Spherical;
    zone->radius = 10.0f;
    zone->windMain = 4.0f;
    // Without turbulence and pulses only the main wind and its falloff remain, which makes the
    // force predictable.
    zone->windTurbulence = 0.0f;
    zone->windPulseMagnitude = 0.0f;
    // Halfway to the radius half the strength is left, 4 * (1 - 5 / 10) = 2, pointing away from
    // the centre along x.
    const Vector3 half = zone->ForceAt({5, 0, 0}, 0.0f);
    EXPECT_NEAR(half.x, 2.0f, 1e-5f);
    EXPECT_NEAR(half.y, 0.0f, 1e-5f);
    EXPECT_EQ(zone->ForceAt({0, 0, 12}, 0.0f), Vector3(0.0f));
    EXPECT_TRUE(WindZone::AnyActive());
    zone->SetEnabled(false);
    // The same point had wind before, so the zero comes from the disabled zone being left out of
    // the sum.
    EXPECT_EQ(WindZone::TotalForceAt({5, 0, 0}, 0.0f), Vector3(0.0f));
}

} // namespace
