/*
 * Fires particles at real box colliders and checks what the physics world reports back. SetUp
 * places the boxes and a silent emitter; a test then adjusts collision settings, calls Emit and
 * simulates one second. Hits reach the WetSurface listeners on the boxes, and FarthestZ tells
 * whether the particles were stopped or flew on. Settings have to be in place before Simulate,
 * since collisions are worked out while it runs.
 */
#include "support/TestWorld.h"

#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

/// Keeps the names of the particle systems that hit its object and that frame's events.
class WetSurface : public Component {
public:
    // Takes the address of the fixture's pointer rather than the system itself, because the
    // listeners are attached before the system exists. The pointer must be set by the time the
    // first collision arrives.
    explicit WetSurface(ParticleSystem** water) : water_(water) {}

    void OnParticleCollision(SceneObject& other) override {
        heardFrom.push_back(other.name());
        // Each callback fetches its events into a fresh list and appends them, so events gathers
        // hits over the whole run while heardFrom gains one name per callback.
        std::vector<ParticleCollisionEvent> frame;
        (*water_)->GetCollisionEvents(*gameObject(), frame);
        events.insert(events.end(), frame.begin(), frame.end());
    }

    std::vector<std::string> heardFrom;
    std::vector<ParticleCollisionEvent> events;

private:
    ParticleSystem** water_;
};

// A layer index, turned into a mask bit by shifting: 1 << 8 is 256.
constexpr int kTargetLayer = 8;

/// A hose at the origin spraying along +Z at a 1 m box 5 m away, with another box off to the side.
class ParticlePhysicsTest : public testing_support::WorldTest {
protected:
    ParticleSystem* water = nullptr;
    BoxCollider* target = nullptr;
    WetSurface* onTarget = nullptr;
    WetSurface* aside = nullptr;

    void SetUp() override {
        // Centred at z = 5 with a half size of 0.5, so the near face is at z = 4.5 and the far one
        // at 5.5.
        target = MakeBox("target", {0, 0, 5});
        target->gameObject()->SetLayer(kTargetLayer);
        onTarget = target->gameObject()->AddComponent<WetSurface>(&water);
        aside = MakeBox("aside", {3, 0, 5})->gameObject()->AddComponent<WetSurface>(&water);

        water = Make("water")->AddComponent<ParticleSystem>();
        water->main.simulationSpace = ParticleSystemSimulationSpace::World;
        // Far longer than the simulated second, so no particle dies of age during a test.
        water->main.startLifetime = 100.0f;
        water->main.startSpeed = 10.0f;
        water->main.startSize = 0.1f;
        // Without a shape the particles leave from the origin along +Z, and with a rate of zero
        // they come only from Emit. At 10 units a second they reach the near face after 0.45
        // seconds.
        water->shape.enabled = false;
        water->emission.rateOverTime = 0.0f;
        water->collision.enabled = true;
        water->collision.sendCollisionMessages = true;
        water->collision.bounce = 0.0f;
    }

    BoxCollider* MakeBox(const std::string& name, const Vector3& position) {
        SceneObject* object = Make(name);
        object->transform()->SetPosition(position);
        return object->AddComponent<BoxCollider>();
    }

    // Gives the largest z among the live particles, or -1e9 when there are none.
    float FarthestZ() const {
        std::vector<ParticleSystem::Particle> particles;
        water->GetParticles(particles);
        float farthest = -1e9f;
        for (const auto& particle : particles) {
            farthest = std::max(farthest, particle.position.z);
        }
        return farthest;
    }
};

TEST_F(ParticlePhysicsTest, SprayHitsTheBoxItIsAimedAtAndStopsOnItsFace) {
    water->Emit(4);
    Simulate(1.0f);

    // All four particles strike in the same frame, which yields one callback for the box but four
    // events.
    EXPECT_EQ(onTarget->heardFrom, (std::vector<std::string>{"water"}));
    EXPECT_TRUE(aside->heardFrom.empty());
    ASSERT_EQ(onTarget->events.size(), 4u);
    const ParticleCollisionEvent& hit = onTarget->events.front();
    EXPECT_NEAR(hit.intersection.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    // The event carries the speed on arrival, not the speed after the response, which is zero
    // without bounce.
    EXPECT_NEAR(hit.velocity.z, 10.0f, 1e-3f);
    EXPECT_EQ(hit.colliderComponent, target);
    // Without bounce the water rests against the near face instead of passing through.
    EXPECT_LT(FarthestZ(), 4.5f);
}

// One combination of mask and trigger settings, with hits telling whether the box should stop the
// spray.
struct FilterCase {
    const char* name;
    int collidesWith;
    bool trigger;
    bool queriesHitTriggers;
    bool hits;
};

class ParticlePhysicsFilterTest : public ParticlePhysicsTest,
                                  public testing::WithParamInterface<FilterCase> {};

TEST_P(ParticlePhysicsFilterTest, CollidesOnlyWithLayersOfItsMaskAndTriggersAsPhysicsSays) {
    const FilterCase& c = GetParam();
    water->collision.collidesWith = c.collidesWith;
    target->SetIsTrigger(c.trigger);
    // This switch belongs to the world's physics service, not to the particle system.
    world.Service<PhysicsWorld>().queriesHitTriggers = c.queriesHitTriggers;
    water->Emit(2);
    Simulate(1.0f);

    EXPECT_EQ(!onTarget->heardFrom.empty(), c.hits);
    // Checks the outcome by position too: a particle that is not stopped ends near z = 10.
    EXPECT_EQ(FarthestZ() < 4.5f, c.hits);
}

// The masks are the target's bit alone, every bit but the target's, and -1 for all bits. The two
// trigger cases differ only in queriesHitTriggers, so that flag alone decides between them.
INSTANTIATE_TEST_SUITE_P(Cases, ParticlePhysicsFilterTest,
                         testing::Values(FilterCase{"itsLayer", 1 << kTargetLayer, false, true, true},
                                         FilterCase{"otherLayers", ~(1 << kTargetLayer), false, true, false},
                                         FilterCase{"triggerHit", -1, true, true, true},
                                         FilterCase{"triggerIgnored", -1, true, false, false}),
                         [](const testing::TestParamInfo<FilterCase>& info) {
                             // Becomes part of the test's name, so case names must be unique and
                             // should keep to letters and digits.
                             return std::string(info.param.name);
                         });

TEST_F(ParticlePhysicsTest, FullLifetimeLossKillsParticlesThatHit) {
    // A loss of 1 takes the whole lifetime on the first hit. The events must still be delivered
    // although the particles are gone.
    water->collision.lifetimeLoss = 1.0f;
    water->Emit(3);
    Simulate(1.0f);

    EXPECT_EQ(onTarget->events.size(), 3u);
    EXPECT_EQ(water->particleCount(), 0);
}

TEST_F(ParticlePhysicsTest, ParticlesPassThroughWithTheCollisionModuleOff) {
    water->collision.enabled = false;
    water->Emit(2);
    Simulate(1.0f);

    EXPECT_TRUE(onTarget->heardFrom.empty());
    // Past the far face at 5.5, so the particles went through the box rather than stopping inside
    // it.
    EXPECT_GT(FarthestZ(), 5.5f);
}

} // namespace
