/*
 * Checks that the render system follows the current quality level and draws nothing in a headless
 * world. The tests change the level or the list of level names through QualitySettings, then read
 * the quality again from the one RenderSystem.
 */
#include "support/TestWorld.h"

#include "engine/app/QualitySettings.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

using RenderSystemTest = testing_support::WorldTest;

TEST_F(RenderSystemTest, QualityLevelsChangeResolutionShadowsAndParticleBudget) {
    RenderSystem& renderer = RenderSystem::Get();
    // Held by value, so later level changes cannot alter it. No level is set beforehand: the test
    // relies on starting at the lowest.
    const RenderQuality low = renderer.quality();
    QualitySettings::SetQualityLevel(1);
    const RenderQuality medium = renderer.quality();
    QualitySettings::SetQualityLevel(2);
    const RenderQuality high = renderer.quality();

    EXPECT_LT(low.resolutionScale, high.resolutionScale);
    EXPECT_FALSE(low.shadows);
    EXPECT_TRUE(medium.shadows);
    EXPECT_LT(medium.shadowMapSize, high.shadowMapSize);
    EXPECT_LT(low.particleBudget, medium.particleBudget);
    EXPECT_LT(medium.particleBudget, high.particleBudget);
}

TEST_F(RenderSystemTest, ContentWithOtherLevelCountsMapsByPosition) {
    RenderSystem& renderer = RenderSystem::Get();
    QualitySettings::SetNames({"Phone", "Tablet", "Desktop", "Ultra", "Cinema"});
    QualitySettings::SetQualityLevel(4);
    // Five levels are spread over three presets: the last one, 4, gets the top preset, and 1 still
    // falls to one without shadows.
    EXPECT_EQ(renderer.quality().particleBudget, RenderQuality::ForLevel(2, 3).particleBudget);
    QualitySettings::SetQualityLevel(1);
    EXPECT_FALSE(renderer.quality().shadows);
    QualitySettings::SetNames({"Only"});
    // A lone level is not treated as the lowest, since shadows are on.
    EXPECT_TRUE(renderer.quality().shadows);
}

TEST_F(RenderSystemTest, HeadlessWorldsDrawNothing) {
    RenderSystem& renderer = RenderSystem::Get();
    // A step is run first, so the zero width below describes a world that has been simulated.
    Simulate(0.1f);
    EXPECT_FALSE(renderer.attached());
    EXPECT_EQ(renderer.lastFrame().sceneWidth, 0);
}

} // namespace
