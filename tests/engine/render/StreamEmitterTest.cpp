/*
 * Feeds StreamEmitter hand-made water drops and collision events and checks the streaks, spray and
 * splashes it draws. Jet lays drops along a known arc and Draw turns them into billboards with a
 * fresh emitter, so the results can be measured against the arc's own formula. The last test keeps
 * one emitter across steps instead, because splashes are born in Advance, live on inside it and
 * are drawn by a later AppendBillboards.
 */
#include "engine/render/StreamEmitter.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kNoLimit = 1 << 20;

/// `count` drops along a jet leaving the origin along +x at 12 m/s and falling, oldest (furthest)
/// first, as a particle system lists them.
std::vector<ParticleSystem::Particle> Jet(int count) {
    std::vector<ParticleSystem::Particle> drops;
    // Counts down so that the oldest drop comes first. With 60 drops the first has an age of 0.59
    // and lies at x = 7.08, and the last is at the origin.
    for (int i = count - 1; i >= 0; --i) {
        const float age = 0.01f * static_cast<float>(i);
        ParticleSystem::Particle drop;
        drop.position = {12.0f * age, -2.45f * age * age, 0.0f};
        drop.startLifetime = 1.0f;
        drop.remainingLifetime = 1.0f - age;
        drop.size = 0.16f;
        drop.color = {0.6f, 0.8f, 1.0f, 0.9f};
        drops.push_back(drop);
    }
    return drops;
}

std::vector<Billboard> Draw(const std::vector<ParticleSystem::Particle>& drops, int allowance = kNoLimit) {
    // This emitter is never advanced, so it holds no splashes and what it draws comes from the
    // drops.
    const StreamEmitter emitter(1);
    ParticleSystem::TrailModule trails;
    trails.enabled = true;
    std::vector<Billboard> out;
    emitter.AppendBillboards(drops, trails, allowance, out);
    return out;
}

float StreakLength(const std::vector<Billboard>& billboards) {
    float length = 0.0f;
    for (const Billboard& billboard : billboards) {
        // A streak's axis spans its full length, from end to end. Other sprites add nothing.
        length += billboard.sprite == Billboard::Sprite::Streak ? glm::length(billboard.axis) : 0.0f;
    }
    return length;
}

TEST(StreamEmitter, DropsInFlightBecomeStreaksAlongTheirArc) {
    const std::vector<ParticleSystem::Particle> drops = Jet(60);
    const std::vector<Billboard> drawn = Draw(drops);
    ASSERT_FALSE(drawn.empty());
    // The straight line between the two ends stands in for the arc. The jet falls about 0.85 over
    // 7.08, so the two lengths differ by far less than the 10 percent allowed.
    const float arc = glm::distance(drops.front().position, drops.back().position);
    EXPECT_NEAR(StreakLength(drawn), arc, 0.1f * arc);
    for (const Billboard& streak : drawn) {
        ASSERT_EQ(streak.sprite, Billboard::Sprite::Streak);
        // Both ends lie on the arc the drops fly.
        for (const Vector3& end :
             {streak.position - 0.5f * streak.axis, streak.position + 0.5f * streak.axis}) {
            // Inverts x = 12 * t from Jet to get the age at this point. An end at x = 6 has t =
            // 0.5 and should lie at y = -0.6125.
            const float t = end.x / 12.0f;
            EXPECT_NEAR(end.y, -2.45f * t * t, 0.05f);
        }
    }
}

TEST(StreamEmitter, DropsThatHitSomethingAreSprayAndBreakTheStream) {
    std::vector<ParticleSystem::Particle> drops = Jet(60);
    for (int i = 20; i < 30; ++i) {
        drops[static_cast<std::size_t>(i)].collisions = 1;
    }
    // The nearest flying drops on either side of the hit ones. The list runs from far to near, so
    // index 30 is the lower end at x = 3.48 and index 19 the upper at 4.8. No streak may reach
    // into the gap between them.
    const float gapFrom = drops[30].position.x, gapTo = drops[19].position.x;
    int spray = 0;
    for (const Billboard& billboard : Draw(drops)) {
        if (billboard.sprite != Billboard::Sprite::Streak) {
            ++spray;
            continue;
        }
        const float low = billboard.position.x - 0.5f * std::abs(billboard.axis.x);
        const float high = billboard.position.x + 0.5f * std::abs(billboard.axis.x);
        EXPECT_TRUE(high <= gapFrom + 1e-3f || low >= gapTo - 1e-3f) << low << " .. " << high;
    }
    // Ten drops were marked as hit, and each becomes one spray billboard.
    EXPECT_EQ(spray, 10);
}

TEST(StreamEmitter, AShortAllowanceKeepsTheWholeStreamInFewerStreaks) {
    const std::vector<ParticleSystem::Particle> drops = Jet(120);
    const float full = StreakLength(Draw(drops));
    for (int allowance : {40, 12, 4}) {
        const std::vector<Billboard> drawn = Draw(drops, allowance);
        EXPECT_LE(static_cast<int>(drawn.size()), allowance);
        // Fewer streaks have to be longer ones: with an allowance of 4, each covers about 30 of
        // the 120 drops. Dropping the surplus streaks would lose most of the length.
        EXPECT_GT(StreakLength(drawn), 0.8f * full) << allowance;
    }
}

TEST(StreamEmitter, HitsSplashWithinTheAllowanceAndTheSplashDiesAway) {
    std::vector<ParticleCollisionEvent> hits(20);
    for (ParticleCollisionEvent& hit : hits) {
        hit.intersection = {5.0f, 1.0f, 0.0f};
        hit.normal = {-1.0f, 0.0f, 0.0f};
        hit.velocity = {12.0f, -1.0f, 0.0f};
    }
    StreamEmitter emitter(3);
    // The same 100 drops in both calls, so the difference comes from the 20 hits.
    EXPECT_GT(emitter.Demand(100, 20), emitter.Demand(100, 0));
    emitter.Advance(kFrame, hits, 15);
    // The hits ask for more than 15 splashes, so the count stops exactly at the allowance.
    EXPECT_EQ(emitter.splashCount(), 15);
    emitter.Advance(kFrame, hits, kNoLimit);
    ASSERT_GT(emitter.splashCount(), 15);
    std::vector<Billboard> drawn;
    // No drops are passed, so the billboards are the splashes alone.
    emitter.AppendBillboards({}, ParticleSystem::TrailModule{}, kNoLimit, drawn);
    for (const Billboard& splash : drawn) {
        // Thrown back off the wall, toward where the water came from.
        EXPECT_LT(splash.position.x, 5.0f);
        EXPECT_LT(glm::distance(splash.position, hits.front().intersection), 0.5f);
    }
    for (float t = 0.0f; t < 2.0f; t += kFrame) {
        // Without new hits the splashes can just age, and two seconds must outlast them all.
        emitter.Advance(kFrame, {}, kNoLimit);
    }
    EXPECT_EQ(emitter.splashCount(), 0);
}

} // namespace
