/*
 * Plans cities from fixed seeds and checks what surrounds them: barriers at the street ends, the
 * guard rail on the edge of the play area, the street centre lines and the scenery further out.
 * The tests share no state. They take a fresh CityLayout from Plan and work on plain ground-plane
 * geometry, where x and z are the axes and height is ignored. Cross and Length serve the
 * street-end test, which walks straight lines out of the city and counts the barriers they hit.
 */
#include "content/city/CityOutskirts.h"

#include "support/ShippedData.h"

#include "content/city/CityLayout.h"
#include "content/city/CityWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using content::CityLayout;
using content::CityOutskirts;
using engine::Vector3;

namespace {

// The building requests come from the shipped data and stay the same, so within one run two plans
// can differ only through the seed.
CityLayout Plan(std::uint32_t seed) {
    return CityLayout::Generate(seed, content::CityWorld::Requests(testing_support::ShippedData()));
}

/// Whether the segments a-b and c-d cross on the ground plane.
bool Cross(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    // Twice the signed area of triangle p-q-r: the sign tells on which side of the line p-q the
    // point r lies, and zero means on it.
    const auto side = [](const Vector3& p, const Vector3& q, const Vector3& r) {
        return (q.x - p.x) * (r.z - p.z) - (q.z - p.z) * (r.x - p.x);
    };
    // Each segment must have the other's ends on opposite sides. With a (0, 0), b (0, 10), c (-1,
    // 5) and d (1, 5) as x and z, the first pair gives 10 and -10, the second -10 and 10, so they
    // cross. The strict comparison means that merely touching does not count.
    return side(a, b, c) * side(a, b, d) < 0.0f && side(c, d, a) * side(c, d, b) < 0.0f;
}

float Length(const CityLayout::Barrier& barrier) {
    return std::hypot(barrier.to.x - barrier.from.x, barrier.to.z - barrier.from.z);
}

TEST(CityOutskirts, EveryStreetEndHasABoardAcrossItAndTheRailBehind) {
    const CityLayout city = Plan(4);
    // Fatal, because the loop below would pass without checking anything if the list were empty.
    ASSERT_EQ(city.roadLines.size(), 2u * (CityLayout::kBlocksPerSide + 1));
    for (const CityLayout::RoadLine& road : city.roadLines) {
        const Vector3 along =
            (road.to - road.from) / std::hypot(road.to.x - road.from.x, road.to.z - road.from.z);
        // Both directions point away from the street: backwards at its start, forwards at its end.
        for (const auto& [end, out] : {std::pair(road.from, -along), std::pair(road.to, along)}) {
            // From the end crossing's middle out past the rail, once down the middle and once along
            // each kerb: a truck leaving the street this way meets a board, then the rail.
            const Vector3 across(-out.z, 0.0f, out.x);
            for (const float lane : {0.0f, -6.5f, 6.5f}) {
                const Vector3 from = end + across * lane;
                // Half a road width leaves the end crossing, the gap leads to the rail, and the
                // last 3 units carry the line clearly past it, since a line ending on the rail
                // would not cross it.
                const Vector3 to =
                    from + out * (CityLayout::kRoadWidth * 0.5f + CityOutskirts::kRailGap + 3.0f);
                int boards = 0;
                int rails = 0;
                for (const CityLayout::Barrier& barrier : city.barriers) {
                    if (Cross(from, to, barrier.from, barrier.to)) {
                        const bool rail = barrier.kind == CityLayout::BarrierKind::GuardRail;
                        (rail ? rails : boards) += 1;
                        // A barrier that is hit has to span the whole road; the 0.01 only absorbs
                        // rounding.
                        EXPECT_GE(Length(barrier), CityLayout::kRoadWidth - 0.01f);
                    }
                }
                // Exactly one, so a doubled or overlapping board fails just as a missing one does.
                EXPECT_EQ(boards, 1) << "street end at " << end.x << ", " << end.z;
                EXPECT_EQ(rails, 1) << "street end at " << end.x << ", " << end.z;
            }
        }
    }
}

TEST(CityOutskirts, TheRailRunsRoundThePlayAreaWithNoGap) {
    const CityLayout city = Plan(3);
    const CityLayout::Area& play = city.playArea;
    // Two opposite corners are enough for an axis-aligned rectangle. The areas are
    // two-dimensional, so their y is the world's z.
    for (const CityLayout::Area& road : city.roads) {
        EXPECT_TRUE(play.Contains({road.min.x, 0.0f, road.min.y}));
        EXPECT_TRUE(play.Contains({road.max.x, 0.0f, road.max.y}));
    }
    const auto onRail = [&city](const Vector3& point) {
        return std::any_of(
            city.barriers.begin(), city.barriers.end(), [&point](const CityLayout::Barrier& b) {
                if (b.kind != CityLayout::BarrierKind::GuardRail) {
                    return false;
                }
                const Vector3 d = b.to - b.from;
                // Projects the point onto the rail as a fraction of its length, clamped so that
                // points beyond an end measure to that end. The division needs rails of non-zero
                // length.
                const float t = std::clamp(((point.x - b.from.x) * d.x + (point.z - b.from.z) * d.z) /
                                               (d.x * d.x + d.z * d.z),
                                           0.0f, 1.0f);
                const Vector3 nearest = b.from + d * t;
                return std::hypot(point.x - nearest.x, point.z - nearest.z) < 0.05f;
            });
    };
    const engine::Vector2 size = play.Size();
    // 201 samples on each of the four sides, with both corners included, where two rails have to
    // meet.
    for (int s = 0; s <= 200; ++s) {
        const float t = static_cast<float>(s) / 200.0f;
        for (const Vector3& point : {Vector3(play.min.x + size.x * t, 0.0f, play.min.y),
                                     Vector3(play.min.x + size.x * t, 0.0f, play.max.y),
                                     Vector3(play.min.x, 0.0f, play.min.y + size.y * t),
                                     Vector3(play.max.x, 0.0f, play.min.y + size.y * t)}) {
            EXPECT_TRUE(onRail(point)) << point.x << ", " << point.z;
        }
    }
}

TEST(CityOutskirts, StreetCentreLinesRunOnTheRoadsFromEdgeToEdge) {
    const CityLayout city = Plan(5);
    for (const CityLayout::RoadLine& road : city.roadLines) {
        for (int s = 0; s <= 40; ++s) {
            const Vector3 at = road.from + (road.to - road.from) * (static_cast<float>(s) / 40.0f);
            EXPECT_TRUE(city.OnRoad(at)) << at.x << ", " << at.z;
            EXPECT_FALSE(city.InsideFootprint(at)) << at.x << ", " << at.z;
        }
    }
}

TEST(CityOutskirts, TheCountrysideLiesBetweenTheRailAndTheHorizonWithEveryKindOfScenery) {
    for (std::uint32_t seed : {1u, 2u, content::CityWorld::kSeed}) {
        const CityLayout city = Plan(seed);
        int kinds[4] = {0, 0, 0, 0};
        for (const CityLayout::Outskirt& item : city.outskirts) {
            kinds[static_cast<int>(item.kind)] += 1;
            // How far an item spreads from its position: a flat 3 for a tree, otherwise half the
            // longer side, so a 20 by 12 field counts as 10.
            const float reach = item.kind == CityLayout::OutskirtKind::Tree
                                    ? 3.0f
                                    : std::max(item.size.x, item.size.y) * 0.5f;
            EXPECT_GT(CityOutskirts::Outside(city, item.position), reach) << "seed " << seed;
            EXPECT_TRUE(city.horizon.Contains(item.position)) << "seed " << seed;
        }
        EXPECT_EQ(kinds[static_cast<int>(CityLayout::OutskirtKind::Water)], 1) << "seed " << seed;
        EXPECT_GT(kinds[static_cast<int>(CityLayout::OutskirtKind::Field)], 100) << "seed " << seed;
        EXPECT_GT(kinds[static_cast<int>(CityLayout::OutskirtKind::Tree)], 300) << "seed " << seed;
        EXPECT_GT(kinds[static_cast<int>(CityLayout::OutskirtKind::Hill)], 10) << "seed " << seed;
        // Index 0 is x and index 1 is the ground's z.
        for (int side = 0; side < 2; ++side) {
            EXPECT_LE(city.horizon.min[side], city.playArea.min[side] - CityOutskirts::kHorizonReach + 0.01f);
            EXPECT_GE(city.horizon.max[side], city.playArea.max[side] + CityOutskirts::kHorizonReach - 0.01f);
        }
    }
}

TEST(CityOutskirts, TheSameSeedPlansTheSameCountrysideAndAnotherSeedAnotherOne) {
    const CityLayout a = Plan(9);
    const CityLayout b = Plan(9);
    const CityLayout c = Plan(10);
    ASSERT_EQ(a.outskirts.size(), b.outskirts.size());
    // Starting from the sizes also guards the loop: if the counts differ this is already true, and
    // the short-circuit below never indexes c beyond its end.
    bool differs = a.outskirts.size() != c.outskirts.size();
    for (std::size_t i = 0; i < a.outskirts.size(); ++i) {
        EXPECT_EQ(a.outskirts[i].kind, b.outskirts[i].kind);
        EXPECT_EQ(a.outskirts[i].position, b.outskirts[i].position);
        EXPECT_EQ(a.outskirts[i].size, b.outskirts[i].size);
        differs = differs || a.outskirts[i].position != c.outskirts[i].position;
    }
    EXPECT_TRUE(differs);
}

} // namespace
