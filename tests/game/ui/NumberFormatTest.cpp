/*
 * Checks the text that the number formatters return for fixed inputs: N0 and N1 group thousands,
 * F1 does not, and General gives the shortest form. The tables print the input when a row fails.
 */
#include "game/ui/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>

using game::NumberFormat;

namespace {

// Rounding comes before grouping, so 999.5 becomes 1000 and then gains its comma. Halves move away
// from zero (12.5 gives 13, not the even 12), and -0.4 loses its sign with its digits.
TEST(NumberFormat, WholeNumbersGroupThousands) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0, "0"},          {999, "999"},     {1000, "1,000"}, {1234567, "1,234,567"},
                 {-1234, "-1,234"}, {999.5, "1,000"}, {-0.4, "0"},     {2147483647, "2,147,483,647"},
                 {12.5, "13"}};
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::N0(c.value), c.text) << c.value;
    }
}

TEST(NumberFormat, OneDecimalRoundsHalfAwayFromZero) {
    EXPECT_EQ(NumberFormat::N1(1234.56), "1,234.6");
    EXPECT_EQ(NumberFormat::N1(0.25), "0.3");
    EXPECT_EQ(NumberFormat::N1(-0.25), "-0.3");
    // 0.35f is slightly under 0.35 once widened to double, so rounding that exact value would give
    // 0.3.
    EXPECT_EQ(NumberFormat::N1(0.35f), "0.4");
    EXPECT_EQ(NumberFormat::N1(9999.96), "10,000.0");
    EXPECT_EQ(NumberFormat::F1(1234.56), "1234.6");
    EXPECT_EQ(NumberFormat::F1(5.0f), "5.0");
    EXPECT_EQ(NumberFormat::F1(-0.04), "0.0");
}

TEST(NumberFormat, GeneralIsTheShortestExactText) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{35.0f, "35"}, {0.35f, "0.35"},  {12.5f, "12.5"},     {-3.0f, "-3"},
                 {0.0f, "0"},   {1e20f, "1E+20"}, {1.5e-7f, "1.5E-07"}};
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::General(c.value), c.text) << c.value;
    }
    EXPECT_EQ(NumberFormat::General(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(NumberFormat::General(0.1), "0.1");
    EXPECT_EQ(NumberFormat::General(70), "70");
    EXPECT_EQ(NumberFormat::N1(-3), "-3.0");
    EXPECT_EQ(NumberFormat::F1(12000), "12000.0");
}

} // namespace
