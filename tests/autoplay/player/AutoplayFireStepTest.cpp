/*
 * Checks a table of fire steps against their names and against whether they come before the water
 * is turned on.
 */
#include "autoplay/player/AutoplayFireStep.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

namespace {

using content::AutoplayFireStep;

TEST(AutoplayFireStep, EveryStepHasItsOwnNameAndKnowsWhetherTheWaterIsOn) {
    struct Case {
        AutoplayFireStep step;
        std::string_view name;
        bool beforeWater;
    };
    const std::vector<Case> cases{
        {AutoplayFireStep::PickFire, "pick fire", true},
        {AutoplayFireStep::FaceStand, "face stand", true},
        {AutoplayFireStep::WalkToStand, "walk to stand", true},
        {AutoplayFireStep::FaceDetour, "face detour", true},
        {AutoplayFireStep::WalkDetour, "walk detour", true},
        {AutoplayFireStep::Aim, "aim", true},
        {AutoplayFireStep::Settle, "settle", true},
        {AutoplayFireStep::Spray, "spray", false},
        {AutoplayFireStep::WaterOffToMove, "water off to move", false},
        {AutoplayFireStep::WaterOffDone, "water off done", false},
    };
    // A set drops duplicates, so ending with as many names as cases proves that no two steps share
    // one.
    std::set<std::string_view> names;
    for (const Case& c : cases) {
        EXPECT_EQ(content::AutoplayFireStepName(c.step), c.name);
        // Spray and both water-off steps answer false: the water has already been turned on by
        // then.
        EXPECT_EQ(content::AutoplayFireStepBeforeWater(c.step), c.beforeWater) << c.name;
        names.insert(content::AutoplayFireStepName(c.step));
    }
    EXPECT_EQ(names.size(), cases.size());
}

} // namespace
