/*
 * Checks how a particle budget is shared among several demands, with a table of cases run through
 * one parameterised test. The shares are listed in the order of the demands.
 */
#include "engine/render/ParticleBudget.h"

#include <gtest/gtest.h>

#include <vector>

using engine::ParticleBudget;

namespace {

struct Case {
    std::vector<int> demands;
    int budget;
    std::vector<int> shares;
};

class ParticleBudgetShare : public testing::TestWithParam<Case> {};

TEST_P(ParticleBudgetShare, MeetsSmallDemandsAndSplitsTheRestEvenly) {
    EXPECT_EQ(ParticleBudget::Share(GetParam().demands, GetParam().budget), GetParam().shares);
}

// In the third case 50 is met in full, and the remaining 300 - 50 = 250 is split into 125 each.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleBudgetShare,
                         testing::Values(Case{{100, 200}, 1000, {100, 200}},        // everything fits
                                         Case{{10, 500, 500}, 310, {10, 150, 150}}, // small one in full
                                         Case{{400, 50, 900}, 300, {125, 50, 125}}, // order does not matter
                                         Case{{5, -3}, 100, {5, 0}},                // negative wants nothing
                                         Case{{100, 100}, 0, {0, 0}},               // no budget
                                         Case{{}, 50, {}}));

} // namespace
