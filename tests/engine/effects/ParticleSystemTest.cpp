/*
 * Covers the particle system's own behaviour: emission rates, stopping, looping, outside forces,
 * pausing and collision messages. Most expectations are small sums of rate, lifetime and elapsed
 * time, with a margin of one particle for how births fall on frames. The collision tests swap the
 * physics lookup for a simple ground plane, so hits depend on arithmetic alone. Listeners on both
 * the ground and the emitter then check that each side hears about the same hits.
 */
#include "support/TestWorld.h"

#include "engine/core/Clock.h"
#include "engine/effects/ParticleSimulation.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/QuaternionMath.h"
#include "engine/terrain/WindZone.h"

#include <glm/geometric.hpp>

#include <cmath>

using namespace engine;

namespace {

/// Records every particle collision it hears about, with that frame's events from `source`.
class CollisionListener : public Component {
public:
    // Holds the address of a pointer, so the system it names is looked up at the time of each
    // callback.
    explicit CollisionListener(ParticleSystem** source) : source_(source) {}

    void OnParticleCollision(SceneObject& other) override {
        heardFrom.push_back(other.name());
        std::vector<ParticleCollisionEvent> events;
        // Events are stored under the object that was hit. A listener on the emitter receives that
        // object as other, while a listener on the hit object has to pass its own.
        const SceneObject& hit = (*source_)->gameObject() == gameObject() ? other : *gameObject();
        counts.push_back((*source_)->GetCollisionEvents(hit, events));
        // A callback without events leaves last as it was.
        if (!events.empty()) {
            last = events.back();
        }
    }

    std::vector<std::string> heardFrom;
    // Grows in step with heardFrom, with one entry per callback.
    std::vector<int> counts;
    ParticleCollisionEvent last;

private:
    ParticleSystem** source_;
};

class ParticleSystemTest : public testing_support::WorldTest {
protected:
    // The long lifetime keeps age out of the counts; tests about dying particles set a shorter
    // one.
    ParticleSystem* MakeSystem(const std::string& name = "emitter") {
        auto* system = Make(name)->AddComponent<ParticleSystem>();
        system->main.startLifetime = 100.0f;
        return system;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToMaxParticles) {
    auto* system = MakeSystem();
    system->emission.rateOverTime = 20.0f;
    Simulate(1.0f);
    // One second at 20 per second. The system emits without a call to Play.
    EXPECT_NEAR(system->particleCount(), 20, 1);
    EXPECT_TRUE(system->isEmitting());

    // Lowering the limit below the live count must remove the surplus within one frame, not merely
    // block new births.
    system->main.maxParticles = 5;
    Frame();
    EXPECT_EQ(system->particleCount(), 5);
    Simulate(1.0f);
    EXPECT_EQ(system->particleCount(), 5);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndParticlesDieAfterTheirLifetime) {
    auto* system = MakeSystem();
    system->main.startLifetime = 0.5f;
    system->emission.rateOverTime = 30.0f;
    Simulate(1.0f);
    // Births and deaths balance at rate times lifetime: 30 * 0.5 = 15.
    EXPECT_NEAR(system->particleCount(), 15, 1);
    // A plain Stop ends emission at once but lets the living particles run out, so isStopped is
    // checked only after another full lifetime.
    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    const int left = system->particleCount();
    Frame();
    EXPECT_LE(system->particleCount(), left);
    Simulate(0.5f);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleSystemTest, ANonLoopingSystemEmitsOneCycleThenStopsPlaying) {
    auto* system = MakeSystem();
    system->main.loop = false;
    system->main.duration = 0.5f;
    system->main.startLifetime = 0.25f;
    system->emission.rateOverTime = 40.0f;
    Simulate(0.5f);
    // Only particles from the last 0.25 seconds are still alive: 40 * 0.25 = 10.
    EXPECT_NEAR(system->particleCount(), 10, 1);
    Simulate(0.1f);
    // At 0.6 seconds the cycle of 0.5 is over, yet particles born near its end still live, so the
    // system counts as playing. The last of them die by 0.5 + 0.25 = 0.75, before the check at
    // 0.9.
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying());
    Simulate(0.3f);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityAndWindAccelerateParticlesInWorldSpace) {
    auto* wind = Make("wind")->AddComponent<WindZone>();
    // A yaw of 90 makes the wind blow along +X. With turbulence and pulse at zero its push is
    // constant.
    wind->transform()->SetRotation(QuaternionMath::Euler(0, 90, 0));
    wind->windMain = 2.0f;
    wind->windTurbulence = 0.0f;
    wind->windPulseMagnitude = 0.0f;

    auto* system = MakeSystem();
    system->transform()->SetPosition({0, 10, 0});
    system->main.simulationSpace = ParticleSystemSimulationSpace::World;
    system->main.startSpeed = 0.0f;
    system->shape.enabled = false;
    system->main.gravityModifier = 1.0f;
    system->externalForces.enabled = true;
    system->emission.rateOverTime = 0.0f;
    system->Emit(1);

    std::vector<ParticleSystem::Particle> particles;
    ASSERT_EQ(system->GetParticles(particles), 1);
    // Emit places the particle at once, before any frame has run.
    EXPECT_EQ(particles[0].position, Vector3(0, 10, 0));
    Simulate(1.0f);
    system->GetParticles(particles);
    // Starting from rest, one second under a constant push of 2 gives a speed of 2, and gravity
    // likewise gives -9.81.
    EXPECT_NEAR(particles[0].velocity.x, 2.0f, 1e-3f);
    EXPECT_NEAR(particles[0].velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(particles[0].velocity.z, 0.0f, 1e-3f);

    // Reset the probe the way a wind reader does: read one frame's push, put it back at rest.
    particles[0].position = Vector3(0.0f);
    particles[0].velocity = Vector3(0.0f);
    system->SetParticles(particles, 1);
    system->main.gravityModifier = 0.0f;
    Frame();
    system->GetParticles(particles);
    EXPECT_NEAR(particles[0].velocity.x, 2.0f * kFrame, 1e-5f);
    // The velocity is updated first and then used for the move, so one frame from rest covers 2 *
    // kFrame * kFrame instead of nothing.
    EXPECT_NEAR(glm::length(particles[0].position), 2.0f * kFrame * kFrame, 1e-5f);
}

TEST_F(ParticleSystemTest, PausedSystemsFreezeAndChildrenFollowTheirParent) {
    auto* parent = MakeSystem("parent");
    auto* child = Make("child", parent->gameObject())->AddComponent<ParticleSystem>();
    // The first argument extends the stop to child systems. Play and Pause reach the child below
    // without being told to.
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    Simulate(0.5f);
    const int count = child->particleCount();
    parent->Pause();
    Simulate(0.5f);
    EXPECT_TRUE(child->isPaused());
    // Half a second of paused time must neither add particles nor age any away.
    EXPECT_EQ(child->particleCount(), count);
}

// Points a hose straight down at a made-up ground plane, so the place and time of a hit follow
// from the height and speed set here.
class ParticleCollisionTest : public ParticleSystemTest {
protected:
    ParticleSystem* system = nullptr;
    SceneObject* ground = nullptr;

    void SetUp() override {
        ground = Make("ground");
        // The ground is the plane y = 0: any step that crosses it hits it.
        ParticleSimulation::Get().SetCollisionQuery([this](const Vector3& from, const Vector3& to, float,
                                                           int) -> std::optional<ParticleCollisionHit> {
            // Only a step that starts above the plane and ends on or below it counts. This also
            // keeps the division below away from zero, since from.y is then larger than to.y.
            if (from.y <= 0.0f || to.y > 0.0f) {
                return std::nullopt;
            }
            // The share of the step travelled before reaching y = 0: from 0.2 to -0.3 it is 0.2 /
            // 0.5 = 0.4.
            const float t = from.y / (from.y - to.y);
            return ParticleCollisionHit{ground, nullptr, from + (to - from) * t, {0, 1, 0}};
        });
        system = MakeSystem("hose");
        // Falling 0.95 at 10 units a second takes 0.095 seconds, which the tests cover with six
        // frames.
        system->transform()->SetPosition({0, 0.95f, 0});
        system->transform()->SetRotation(QuaternionMath::Euler(90, 0, 0));
        system->main.simulationSpace = ParticleSystemSimulationSpace::World;
        system->main.startSpeed = 10.0f;
        system->shape.enabled = false;
        system->emission.rateOverTime = 0.0f;
        system->collision.enabled = true;
        system->collision.sendCollisionMessages = true;
        system->collision.bounce = 0.0f;
    }
};

TEST_F(ParticleCollisionTest, HitsReachTheHitObjectAndTheSystemWithTheirEvents) {
    auto* onGround = ground->AddComponent<CollisionListener>(&system);
    auto* onHose = system->gameObject()->AddComponent<CollisionListener>(&system);
    system->Emit(3);
    Frames(6);

    // Three particles land in the same frame, so each listener is called once and finds three
    // events.
    EXPECT_EQ(onGround->heardFrom, (std::vector<std::string>{"hose"}));
    EXPECT_EQ(onHose->heardFrom, (std::vector<std::string>{"ground"}));
    EXPECT_EQ(onGround->counts, (std::vector<int>{3}));
    EXPECT_EQ(onHose->counts, (std::vector<int>{3}));
    EXPECT_NEAR(onGround->last.intersection.y, 0.0f, 1e-5f);
    EXPECT_EQ(onGround->last.normal, Vector3(0, 1, 0));
    EXPECT_NEAR(onGround->last.velocity.y, -10.0f, 1e-3f);

    std::vector<ParticleSystem::Particle> particles;
    system->GetParticles(particles);
    ASSERT_EQ(particles.size(), 3u);
    // A resting particle has to stay above the plane, because the query ignores steps that start
    // at or below it.
    EXPECT_GT(particles[0].position.y, 0.0f);
    EXPECT_NEAR(particles[0].velocity.y, 0.0f, 1e-5f);
}

TEST_F(ParticleCollisionTest, WithoutCollisionMessagesParticlesBounceSilently) {
    auto* onGround = ground->AddComponent<CollisionListener>(&system);
    system->collision.sendCollisionMessages = false;
    system->collision.bounce = 1.0f;
    system->Emit(1);
    Frames(6);
    EXPECT_TRUE(onGround->heardFrom.empty());
    std::vector<ParticleCollisionEvent> events;
    // With messages off no events are kept either, yet the collision still acts: a bounce of 1
    // turns the speed of -10 into +10.
    EXPECT_EQ(system->GetCollisionEvents(*ground, events), 0);
    std::vector<ParticleSystem::Particle> particles;
    system->GetParticles(particles);
    EXPECT_NEAR(particles[0].velocity.y, 10.0f, 1e-3f);
}

} // namespace
