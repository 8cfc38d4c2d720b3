/*
 * Wind velocity is read from one of two sources: a published vegetation wind, or a particle in the
 * holder's own system that a wind zone pushes. The particle is used when both a zone and a
 * particle system are present. Otherwise the vegetation wind counts, and with no source at all the
 * result is zero. Sources are set up before the reader is added, then frames are run and the
 * velocity is read.
 */
#include "game/fire/WindRetrieve.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/math/VectorMath.h"
#include "engine/terrain/WindZone.h"
#include "packages/vegetation/VegetationWind.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector3;

class WindRetrieveTest : public testing_support::WorldTest {
protected:
    /// A steady wind zone blowing along +x (no gusts, no pulses), `strength` m/s².
    void MakeSteadyWindAlongX(float strength) {
        auto* zoneObject = Make("Wind Zone");
        // Turns the zone's forward axis from +z to +x.
        zoneObject->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
        auto* zone = zoneObject->AddComponent<engine::WindZone>();
        zone->windMain = strength;
        zone->windTurbulence = 0.0f;
        zone->windPulseMagnitude = 0.0f;
    }

    void PublishVegetationWind(engine::Vector2 noiseSpeed, float power) {
        auto* wind = Make("Vegetation Wind")->AddComponent<vegetation::VegetationWind>();
        wind->noiseSpeed = noiseSpeed;
        wind->windPower = power;
    }
};

TEST_F(WindRetrieveTest, ShaderWindBlowsAgainstTheNoiseScrollTenTimesAsFast) {
    PublishVegetationWind({0.1f, 0.2f}, 0.5f);
    auto* holder = Make("Wind");
    holder->AddComponent<engine::ParticleSystem>();
    auto* wind = holder->AddComponent<Cindral::WindRetrieve>();

    Frame();

    const Vector3 velocity = wind->GetCurrentWindVelocity();
    // Noise speed times power times -10: 0.1 * 0.5 * -10 = -0.5 on x, and the second noise
    // component gives 0.2 * 0.5 * -10 = -1 on z.
    EXPECT_NEAR(velocity.x, -0.5f, 1e-5f);
    EXPECT_EQ(velocity.y, 0.0f);
    EXPECT_NEAR(velocity.z, -1.0f, 1e-5f);
    EXPECT_EQ(holder->GetComponent<engine::ParticleSystem>(), nullptr)
        << "without a wind zone the probe system is not needed";
    EXPECT_TRUE(wind->OnUse());
}

TEST_F(WindRetrieveTest, ShaderWindIsUsedWhenThereIsNoParticleSystemEvenWithAWindZone) {
    MakeSteadyWindAlongX(3.0f);
    PublishVegetationWind({0.1f, 0.2f}, 0.5f);
    auto* wind = Make("Wind")->AddComponent<Cindral::WindRetrieve>();

    Frame();

    EXPECT_NEAR(wind->GetCurrentWindVelocity().x, -0.5f, 1e-5f);
    EXPECT_NEAR(wind->GetCurrentWindVelocity().z, -1.0f, 1e-5f);
}

TEST_F(WindRetrieveTest, StillAirWithoutAnySourceGivesNoWind) {
    auto* wind = Make("Wind")->AddComponent<Cindral::WindRetrieve>();
    Frames(3);
    EXPECT_EQ(wind->GetCurrentWindVelocity(), Vector3(0.0f));
}

TEST_F(WindRetrieveTest, ProbeParticleReadsOneFrameOfWindZonePushAndIsResetEveryFrame) {
    MakeSteadyWindAlongX(3.0f);
    PublishVegetationWind({0.1f, 0.2f}, 0.5f);
    auto* holder = Make("Wind");
    holder->transform()->SetPosition({50.0f, 2.0f, -7.0f});
    auto* probe = holder->AddComponent<engine::ParticleSystem>();
    probe->externalForces.enabled = true;
    auto* wind = holder->AddComponent<Cindral::WindRetrieve>();

    // A particle that was never reset would gather 120 pushes, 360 * kFrame in place of 3 *
    // kFrame, so the long run exposes a missing reset.
    Frames(120);

    const Vector3 velocity = wind->GetCurrentWindVelocity();
    EXPECT_NEAR(velocity.x, 3.0f * kFrame, 1e-4f) << "one frame of a 3 m/s² push";
    EXPECT_NEAR(velocity.y, 0.0f, 1e-5f);
    EXPECT_NEAR(velocity.z, 0.0f, 1e-4f);
    std::vector<engine::ParticleSystem::Particle> particles;
    ASSERT_EQ(probe->GetParticles(particles), 1);
    // Compared with the origin although the holder is at (50, 2, -7), because the particle's
    // position is relative to the holder.
    EXPECT_LT(engine::VectorMath::Distance(particles[0].position, Vector3(0.0f)), 0.01f)
        << "the probe must not drift with the wind";
}

TEST_F(WindRetrieveTest, ProbeThatLostItsParticleReadsCalmAndIsRestored) {
    MakeSteadyWindAlongX(3.0f);
    auto* holder = Make("Wind");
    auto* probe = holder->AddComponent<engine::ParticleSystem>();
    probe->externalForces.enabled = true;
    auto* wind = holder->AddComponent<Cindral::WindRetrieve>();
    Frames(2);

    // The next frame has no particle to read and gives zero, although the zone still blows. Two
    // more frames bring the particle back with one push to read.
    probe->Clear();
    Frame();
    EXPECT_EQ(wind->GetCurrentWindVelocity(), Vector3(0.0f));

    Frames(2);
    EXPECT_NEAR(wind->GetCurrentWindVelocity().x, 3.0f * kFrame, 1e-4f);
}

} // namespace
