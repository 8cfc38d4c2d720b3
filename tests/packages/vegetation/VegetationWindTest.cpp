/*
 * Checks that wind settings on a component reach the values that are read globally: zero before
 * anything is published, the component's own once it is enabled, and later changes after the next
 * frame.
 */
#include "packages/vegetation/VegetationWind.h"

#include "support/TestWorld.h"

namespace {

class VegetationWindTest : public testing_support::WorldTest {};

TEST_F(VegetationWindTest, GlobalsReadZeroUntilPublished) {
    EXPECT_EQ(vegetation::VegetationWind::GlobalNoiseSpeed(), engine::Vector2(0.0f));
    EXPECT_EQ(vegetation::VegetationWind::GlobalWindPower(), 0.0f);
}

TEST_F(VegetationWindTest, PublishesWhenEnabledAndFollowsChangesWhileRunning) {
    auto* wind = Make("Vegetation Wind")->AddComponent<vegetation::VegetationWind>();
    wind->noiseSpeed = {0.1f, 0.2f};
    wind->windPower = 0.5f;
    // The fields were set after the component was added, so switching it off and on publishes them
    // at once, with no frame in between.
    wind->SetEnabled(false);
    wind->SetEnabled(true);
    EXPECT_EQ(vegetation::VegetationWind::GlobalNoiseSpeed(), engine::Vector2(0.1f, 0.2f));
    EXPECT_EQ(vegetation::VegetationWind::GlobalWindPower(), 0.5f);

    wind->windPower = 2.0f;
    // A change to a running component is picked up by the frame, not by the assignment.
    Frame();
    EXPECT_EQ(vegetation::VegetationWind::GlobalWindPower(), 2.0f);
}

} // namespace
