/*
 * Checks the text and the whole-metre number that DistanceText makes from a distance, including
 * rounding, the change to kilometres, negative values and NaN.
 */
#include "game/ui/DistanceText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using game::DistanceText;

TEST(DistanceText, MetresUpToAKilometreThenTenthsOfKilometres) {
    struct Case {
        float metres;
        const char* shown;
    };
    // 1000.4 still rounds to 1000 and stays in metres, while 1000.6 would round to 1001 and moves
    // to kilometres.
    const std::vector<Case> cases = {
        {0.0f, "0 m"},           {0.4f, "0 m"},
        {192.4f, "192 m"},       {192.5f, "193 m"},
        {999.6f, "1000 m"},      {1000.4f, "1000 m"},
        {1000.6f, "1.0 km"},     {1250.0f, "1.3 km"},
        {307000.0f, "307.0 km"}, {2345678.0f, "2,345.7 km"},
        {-5.0f, "0 m"},          {std::numeric_limits<float>::quiet_NaN(), "0 m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DistanceText::Of(c.metres), c.shown) << c.metres;
    }
}

TEST(DistanceText, WholeMetresAreTheShownNumber) {
    // All of these stay below a kilometre, where the text is in metres.
    for (const float metres : {3.0f, 57.5f, 240.49f, 998.7f}) {
        EXPECT_EQ(DistanceText::Of(metres), std::to_string(DistanceText::WholeMetres(metres)) + " m")
            << metres;
    }
    EXPECT_EQ(DistanceText::WholeMetres(-1.0f), 0);
}

} // namespace
