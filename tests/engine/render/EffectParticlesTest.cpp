/*
 * Runs visual effects and particle systems in a small world and checks the billboards that
 * EffectParticles makes of them. Each pass advances the world, gathers its fires and particle
 * systems into the scene, and updates the particles from those lists under a budget. Scene and
 * particles live as long as the test, so a later pass shows how effects that were destroyed,
 * restarted or sent an event change what is drawn.
 */
#include "support/TestWorld.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/effects/VisualEffect.h"
#include "engine/render/EffectParticles.h"
#include "engine/render/FirePropertyNames.h"
#include "engine/render/RenderScene.h"
#include "engine/render/StandardEffects.h"

#include <algorithm>

using namespace engine;

namespace {

class EffectParticlesTest : public testing_support::WorldTest {
protected:
    VisualEffect* Fire(const Vector3& centre) {
        auto* effect = Make("fire")->AddComponent<VisualEffect>();
        effect->SetVisualEffectAsset(StandardEffects::Fire());
        effect->SetVector3(fire_effect::kBoxCenter, centre);
        effect->SetVector3(fire_effect::kBoxSize, Vector3(3.0f));
        return effect;
    }
    /// Runs the particles as the renderer does for `seconds`, with `budget`.
    void Burn(float seconds, int budget = 100000) {
        // The order matters: Gather has to see the world after its frame, and Update works from
        // what Gather collected. Burn(kFrame) makes exactly one pass, since t then equals the
        // limit.
        for (float t = 0.0f; t < seconds; t += kFrame) {
            Frame();
            scene.Gather(world);
            particles.Update(scene.fires, scene.particleSystems, kFrame, budget);
        }
    }

    RenderScene scene;
    EffectParticles particles;
};

TEST_F(EffectParticlesTest, OnlyGraphsWithTheFireContractBurn) {
    Fire({0, 0, 0});
    auto* other = Make("sparkles")->AddComponent<VisualEffect>();
    // It exposes one of the fire names but not the rest, which must not be enough to make it burn.
    other->SetVisualEffectAsset(std::make_shared<VisualEffectAsset>(
        "Sparkles", std::vector<VisualEffectAsset::Property>{{fire_effect::kBoxCenter, Vector3(0.0f)}}));
    Burn(0.5f);
    EXPECT_EQ(particles.emitterCount(), 1);
    EXPECT_FALSE(particles.billboards().empty());
}

TEST_F(EffectParticlesTest, DestroyedOrRestartedEffectsLoseTheirParticles) {
    VisualEffect* kept = Fire({0, 0, 0});
    VisualEffect* gone = Fire({20, 0, 0});
    Burn(1.0f);
    ASSERT_EQ(particles.emitterCount(), 2);
    Destroy(gone->gameObject());
    kept->Reinit();
    Burn(kFrame);
    EXPECT_EQ(particles.emitterCount(), 1);
    for (const Billboard& billboard : particles.billboards()) {
        // The kept fire's box ends at x = 1.5 and the destroyed one's began at 18.5, so a particle
        // beyond 5 would be a leftover.
        EXPECT_LT(billboard.position.x, 5.0f);
    }
    // One pass after Reinit leaves room for just a few new particles; a full second's worth would
    // exceed this.
    EXPECT_LT(particles.billboards().size(), 20u);
}

TEST_F(EffectParticlesTest, BudgetCapsFiresAndParticleSystemsTogether) {
    for (int i = 0; i < 4; ++i) {
        Fire({static_cast<float>(i) * 10.0f, 0, 0});
    }
    auto* jet = Make("jet")->AddComponent<ParticleSystem>();
    // Up to 2000 * 1.5 = 3000 particles are due, and a lifetime of 2 seconds outlasts the run, so
    // the jet alone can use up the budget of 300.
    jet->emission.rateOverTime = 2000.0f;
    jet->main.startLifetime = 2.0f;
    Burn(1.5f, 300);
    ASSERT_GT(jet->particleCount(), 300);
    EXPECT_LE(static_cast<int>(particles.billboards().size()), 300);
    // The lower bound shows that the budget is spent and not merely respected by drawing little.
    EXPECT_GT(static_cast<int>(particles.billboards().size()), 250);
}

TEST_F(EffectParticlesTest, SteamBurstEventsPuffAtTheSteamPosition) {
    VisualEffect* fire = Fire({0, 0, 0});
    // With the burn-out at 0 the flames stop, so billboards near y = 8 can be put down to the
    // steam. The fire's box ends at y = 1.5.
    fire->SetFloat(fire_effect::kBurnOutMultiplier, 0.0f);
    Burn(0.2f);
    fire->SetVector3(fire_effect::kSteamPos, {0, 8, 0});
    fire->SendEvent(fire_effect::kSteamBurst);
    // Gathers without a world frame in between, so the burst is picked up just as SendEvent left
    // it.
    scene.Gather(world);
    particles.Update(scene.fires, scene.particleSystems, kFrame, 100000);
    int high = 0;
    for (const Billboard& billboard : particles.billboards()) {
        high += billboard.position.y > 7.5f ? 1 : 0;
    }
    EXPECT_GT(high, 5);
}

TEST_F(EffectParticlesTest, AParticleSystemWithTrailsIsDrawnAsStreaks) {
    struct Case {
        bool trails;
        bool streaks;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        auto* jet = Make("jet")->AddComponent<ParticleSystem>();
        jet->main.startSpeed = 10.0f;
        jet->main.startLifetime = 1.0f;
        jet->main.simulationSpace = ParticleSystemSimulationSpace::World;
        jet->emission.rateOverTime = 100.0f;
        jet->shape.angle = 0.0f;
        jet->trails.enabled = c.trails;
        Burn(0.5f);
        const auto& drawn = particles.billboards();
        ASSERT_FALSE(drawn.empty());
        const bool streaks = std::all_of(drawn.begin(), drawn.end(), [](const Billboard& billboard) {
            return billboard.sprite == Billboard::Sprite::Streak;
        });
        EXPECT_EQ(streaks, c.streaks);
        Destroy(jet->gameObject());
        // One more pass lets the destroyed jet's particles go, so that they do not mix with the
        // next case.
        Burn(kFrame);
    }
}

} // namespace
