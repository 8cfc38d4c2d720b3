/*
 * Steps a FireEmitter by hand, without a world or renderer, and checks the flames, smoke and steam
 * it produces. Box gives parameters for a fully burning box, a test changes the few values it is
 * about, Burn advances the emitter frame by frame, and AppendBillboards hands out the result.
 * Comparisons use two emitters built with the same number and run for the same time, so that their
 * parameters are the only difference. Flames filters out smoke and steam where a test is about
 * flames alone.
 */
#include "engine/render/FireEmitter.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// 1 << 20 is 1,048,576, far more particles than these small boxes are expected to ask for.
constexpr int kNoLimit = 1 << 20;

FireEffectParams Box(Vector3 centre = Vector3(0.0f), Vector3 size = Vector3(2.0f)) {
    FireEffectParams params;
    params.boxCenter = centre;
    params.boxSize = size;
    params.spreadCenter = centre;
    // Far larger than the box, so the spread holds nothing back unless a test narrows it.
    params.spreadRadius = 100.0f;
    return params;
}

void Burn(FireEmitter& emitter, const FireEffectParams& params, float seconds, int allowance = kNoLimit) {
    for (float t = 0.0f; t < seconds; t += kFrame) {
        emitter.Advance(kFrame, params, allowance);
    }
}

std::vector<Billboard> Flames(const FireEmitter& emitter) {
    std::vector<Billboard> all, flames;
    emitter.AppendBillboards(all);
    for (const Billboard& billboard : all) {
        if (billboard.sprite == Billboard::Sprite::Flame) {
            flames.push_back(billboard);
        }
    }
    return flames;
}

TEST(FireEmitter, FlamesGrowOnlyInsideTheSpreadSphere) {
    // The fire has crawled over the +x half of the box only.
    FireEffectParams params = Box();
    // The sphere reaches from x = 0 to 2 and the box from -1 to 1, so flames can start between 0
    // and 1. The limit of -0.3 below leaves room for drift.
    params.spreadCenter = {1.0f, 0.0f, 0.0f};
    params.spreadRadius = 1.0f;
    FireEmitter emitter(7);
    Burn(emitter, params, 1.0f);
    const std::vector<Billboard> flames = Flames(emitter);
    ASSERT_GT(flames.size(), 20u);
    for (const Billboard& flame : flames) {
        // Flames drift and wobble a little, but none starts on the unburnt half.
        EXPECT_GT(flame.position.x, -0.3f);
    }
}

TEST(FireEmitter, PutOutSphereRemovesFlamesItCovers) {
    FireEffectParams params = Box();
    FireEmitter emitter(7);
    Burn(emitter, params, 1.0f);
    ASSERT_FALSE(Flames(emitter).empty());
    params.putOutCenter = params.boxCenter;
    // The box's corners are about 1.73 from its centre, so a radius of 5 also covers flames that
    // have risen out of it. A single step has to remove them.
    params.putOutRadius = 5.0f;
    emitter.Advance(kFrame, params, kNoLimit);
    EXPECT_TRUE(Flames(emitter).empty());
}

TEST(FireEmitter, BurnOutAndParticleMultipliersScaleTheFlames) {
    const FireEffectParams full = Box();
    FireEffectParams quarter = Box();
    // The two factors multiply: 0.5 * 0.5 leaves a quarter of the flames. The tolerance allows for
    // counts that are whole numbers and vary.
    quarter.burnOut = 0.5f;
    quarter.particleMultiplier = 0.5f;
    FireEmitter a(3), b(3);
    Burn(a, full, 3.0f);
    Burn(b, quarter, 3.0f);
    const float ratio = static_cast<float>(Flames(b).size()) / static_cast<float>(Flames(a).size());
    EXPECT_NEAR(ratio, 0.25f, 0.08f);

    FireEffectParams out = Box();
    out.burnOut = 0.0f;
    FireEmitter burntOut(3);
    Burn(burntOut, out, 3.0f);
    EXPECT_TRUE(Flames(burntOut).empty());
}

TEST(FireEmitter, WindBendsTheFlames) {
    FireEffectParams still = Box();
    FireEffectParams windy = Box();
    windy.wind = {6.0f, 0.0f, 0.0f};
    FireEmitter a(5), b(5);
    Burn(a, still, 1.0f);
    Burn(b, windy, 1.0f);
    // With no flames this is 0 / 0, a NaN, and a comparison with NaN is false, so the test fails
    // instead of passing on nothing.
    auto meanX = [](const std::vector<Billboard>& flames) {
        float sum = 0.0f;
        for (const Billboard& flame : flames) {
            sum += flame.position.x;
        }
        return sum / static_cast<float>(flames.size());
    };
    EXPECT_GT(meanX(Flames(b)), meanX(Flames(a)) + 0.3f);
}

TEST(FireEmitter, SteamBurstPuffsAtTheSteamPosition) {
    FireEffectParams params = Box();
    params.burnOut = 0.0f;
    params.steamPosition = {10.0f, 2.0f, 0.0f};
    // The burst is requested for a single step, and the puffs are read right after it, before they
    // can rise away.
    params.steamBursts = 1;
    FireEmitter emitter(9);
    emitter.Advance(kFrame, params, kNoLimit);
    std::vector<Billboard> puffs;
    emitter.AppendBillboards(puffs);
    ASSERT_GT(puffs.size(), 5u);
    for (const Billboard& puff : puffs) {
        EXPECT_LT(glm::distance(puff.position, params.steamPosition), 0.5f);
    }
}

TEST(FireEmitter, AllowanceCapsLiveParticles) {
    FireEmitter emitter(11);
    // A box of side 6 wants far more than 25 particles, so the allowance is what limits it. The
    // lower bound makes sure that it is used.
    Burn(emitter, Box(Vector3(0.0f), Vector3(6.0f)), 2.0f, 25);
    EXPECT_LE(emitter.liveCount(), 25);
    EXPECT_GT(emitter.liveCount(), 15);
}

} // namespace

namespace {

float MeanFlameSize(const std::vector<Billboard>& flames) {
    float sum = 0.0f;
    for (const Billboard& flame : flames) {
        sum += flame.size;
    }
    // Zero for an empty list avoids the division, but it would also pass as very small flames, so
    // callers check for flames first.
    return flames.empty() ? 0.0f : sum / static_cast<float>(flames.size());
}

TEST(FireEmitter, FlamesShrinkAndThinWithTheFireStrength) {
    const FireEffectParams full = Box();
    FireEffectParams weak = Box();
    weak.strength = 0.2f;
    FireEmitter a(4), b(4);
    Burn(a, full, 2.0f);
    Burn(b, weak, 2.0f);
    ASSERT_FALSE(Flames(b).empty());
    EXPECT_LT(MeanFlameSize(Flames(b)), 0.6f * MeanFlameSize(Flames(a)));
    // Multiplies before dividing because these are whole numbers: 50 * 3 / 4 is 37, whereas 3 / 4
    // alone would be 0.
    EXPECT_LT(Flames(b).size(), Flames(a).size() * 3 / 4);
}

TEST(FireEmitter, SteamBillowsUpWellAboveWhereItBurst) {
    FireEffectParams params = Box();
    params.burnOut = 0.0f;
    params.steamPosition = {0.0f, 1.0f, -1.0f};
    params.steamBursts = 1;
    FireEmitter emitter(9);
    emitter.Advance(kFrame, params, kNoLimit);
    // Left at 1, the parameters would ask for another burst on each step, and the fresh puffs
    // would pull the mean height down.
    params.steamBursts = 0;
    Burn(emitter, params, 0.8f);
    std::vector<Billboard> puffs;
    emitter.AppendBillboards(puffs);
    ASSERT_FALSE(puffs.empty());
    float meanHeight = 0.0f;
    for (const Billboard& puff : puffs) {
        meanHeight += puff.position.y / static_cast<float>(puffs.size());
        // White, not smoke-grey.
        EXPECT_GT(std::min({puff.color.r, puff.color.g, puff.color.b}), 0.9f);
    }
    EXPECT_GT(meanHeight, params.steamPosition.y + 1.0f);
}

TEST(FireEmitter, AFireBurningOutSmokesOffItsTopUntilItIsOut) {
    struct Case {
        float burnOut;
        bool smokes;
    };
    // Smoke of this kind belongs to the time between: a fire at full burn gives none, and neither
    // does one that is out.
    for (const Case& c : {Case{1.0f, false}, Case{0.5f, true}, Case{0.0f, false}}) {
        FireEffectParams params = Box();
        params.burnOut = c.burnOut;
        // No flames, so none of their smoke either: only a dying fire's own smoke is left.
        params.particleMultiplier = 0.0f;
        FireEmitter emitter(12);
        Burn(emitter, params, 2.0f);
        std::vector<Billboard> smoke;
        emitter.AppendBillboards(smoke);
        EXPECT_EQ(!smoke.empty(), c.smokes) << c.burnOut;
        for (const Billboard& puff : smoke) {
            // The top of the box is 0 + 0.5 * 2 = 1, so the puffs must lie above 0.99; the 0.01
            // absorbs rounding.
            EXPECT_GT(puff.position.y, params.boxCenter.y + 0.5f * params.boxSize.y - 0.01f);
        }
    }
}

} // namespace
