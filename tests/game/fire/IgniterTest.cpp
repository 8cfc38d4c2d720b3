/*
 * Ray, sphere and particle igniters heat flammable crates in a small scene, and the resulting
 * progress or fire is compared with a computed dose. A test places crates and igniters, lets time
 * run, triggers the casts or particles and then reads the crates. An ignition time of 0 makes a
 * crate catch fire at its first dose, while 100 leaves it unlit so that its progress can be
 * measured. Repeating is off where single casts are counted, because further casts would add to
 * the sum.
 */
#include "game/fire/ParticleIgnite.h"
#include "game/fire/RaycastIgnite.h"
#include "game/fire/SphereIgnite.h"

#include "engine/effects/ParticleSimulation.h"
#include "engine/effects/ParticleSystem.h"
#include "game/fire/FireTestScene.h"

#include <functional>
#include <string>

namespace {

using engine::Vector3;

/// Ignition progress of one dose of power `power` in a frame of `frameSeconds`.
float Dose(float power, float frameSeconds) {
    // Power 5 in a frame of 0.02 s gives 2 * 5 * 0.02 = 0.2. Doses within one frame add up, so the
    // tests multiply this result by the number of hits.
    return 2.0f * power * frameSeconds;
}

class IgniterTest : public fire_testing::FireTestScene {
protected:
    void SetUp() override { MakeFlameEngine(); }

    /// A 1 m crate standing on the ground at `x`, its top face at y = 1.
    Cindral::FlammableObject* MakeCrateAt(float x, float ignitionTime) {
        return MakeCrate("Crate", {x, 0.5f, 0.0f}, [ignitionTime](Cindral::FlammableObject& crate) {
            crate.ignitionTime = ignitionTime;
        });
    }
};

/// An igniter kind: its cast operation, how high above the ground it sits and how it is added.
struct IgniterKind {
    // Serves as the name passed to CallOperation, the holder's object name and the trace label, so
    // it must match the igniter's operation exactly.
    const char* operation;
    float height;
    std::function<engine::Component*(engine::SceneObject&, bool repeating)> add;
};

TEST_F(IgniterTest, IgnitersWithoutRepeatingWaitForTheirCastAndDoseAtTheTopFace) {
    const IgniterKind kinds[] = {
        {"CastRayCastIgnite", 2.0f,
         [](engine::SceneObject& holder, bool repeating) {
             // The sweep direction is a world direction: turning the igniter must not turn it.
             holder.transform()->SetEulerAngles({180.0f, 0.0f, 0.0f});
             auto* igniter = holder.AddComponent<Cindral::RaycastIgnite>();
             igniter->repeatingRaycast = repeating;
             return igniter;
         }},
        {"SphereIgniteCast", 1.5f,
         [](engine::SceneObject& holder, bool repeating) {
             auto* igniter = holder.AddComponent<Cindral::SphereIgnite>();
             igniter->repeatingRaycast = repeating;
             return igniter;
         }},
    };
    for (const IgniterKind& kind : kinds) {
        SCOPED_TRACE(kind.operation);
        for (const bool repeating : {false, true}) {
            SCOPED_TRACE(repeating ? "repeating" : "on call only");
            const float x = repeating ? 10.0f : 0.0f;
            Cindral::FlammableObject* crate = MakeCrateAt(x, 0.0f);
            engine::SceneObject* holder = Make(kind.operation);
            holder->transform()->SetPosition({x, kind.height, 0.0f});
            engine::Component* igniter = kind.add(*holder, repeating);

            // Half a second gives a repeating igniter time to cast by itself. The other must leave
            // the progress at exactly 0 until its operation is called, and that one call then
            // lights the crate.
            Simulate(0.5f);
            EXPECT_EQ(crate->onFire, repeating);
            if (!repeating) {
                EXPECT_EQ(crate->GetCurrentIgnitionProgress(), 0.0f);
                ASSERT_TRUE(igniter->CallOperation(kind.operation));
                EXPECT_TRUE(crate->onFire);
            }
            const Vector3 origin = crate->GetFireOrigin();
            EXPECT_NEAR(origin.x, x, 1e-3f);
            EXPECT_NEAR(origin.y, 1.0f, 0.02f) << "the dose lands on the crate's top face";
            // Both kinds use the same places, x = 0 and x = 10, so each pair is removed before a
            // later one is built there.
            engine::Destroy(crate->gameObject());
            engine::Destroy(holder);
            Frame();
        }
    }
}

// At x = 0 the ray starts at y = 2.5 and meets the wall, at 1.45 to 1.55, before the crate's top
// at y = 1. At x = 10 a flammable centred at y = 1.7 is in the way, yet the lower crate gets the
// full dose and the upper one none.
TEST_F(IgniterTest, RayIgniterIsBlockedByAWallButNotByAFlammableInFront) {
    Cindral::FlammableObject* shielded = MakeCrateAt(0.0f, 100.0f);
    engine::SceneObject* wall = Make("Wall");
    wall->transform()->SetPosition({0.0f, 1.5f, 0.0f});
    wall->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 0.1f, 2.0f});
    Cindral::FlammableObject* under = MakeCrateAt(10.0f, 100.0f);
    Cindral::FlammableObject* over = MakeCrate(
        "Over", {10.0f, 1.7f, 0.0f}, [](Cindral::FlammableObject& crate) { crate.ignitionTime = 100.0f; },
        0.2f);
    std::vector<Cindral::RaycastIgnite*> igniters;
    for (const float x : {0.0f, 10.0f}) {
        engine::SceneObject* holder = Make("Torch");
        holder->transform()->SetPosition({x, 2.5f, 0.0f});
        auto* torch = holder->AddComponent<Cindral::RaycastIgnite>();
        torch->repeatingRaycast = false;
        igniters.push_back(torch);
    }
    Frame();

    for (Cindral::RaycastIgnite* torch : igniters) {
        torch->CastRayCastIgnite();
    }

    EXPECT_EQ(shielded->GetCurrentIgnitionProgress(), 0.0f);
    // The test sets no power, so 5 is the expected default: 2 * 5 * kFrame.
    EXPECT_FLOAT_EQ(under->GetCurrentIgnitionProgress(), Dose(5.0f, kFrame));
    EXPECT_EQ(over->GetCurrentIgnitionProgress(), 0.0f);
}

TEST_F(IgniterTest, SphereIgniterDosesOncePerFlammableColliderInside) {
    Cindral::FlammableObject* single = MakeCrateAt(0.0f, 100.0f);
    Cindral::FlammableObject* twoBoxes = MakeCrateAt(10.0f, 100.0f);
    engine::SceneObject* lid = Make("Lid", twoBoxes->gameObject());
    // With the crate's centre at y = 0.5 the lid spans y = 0.9 to 1.0, flush with the top face. It
    // has no flammable of its own, so its collider counts for its parent crate.
    lid->transform()->SetLocalPosition({0.0f, 0.45f, 0.0f});
    lid->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 0.1f, 1.0f});
    std::vector<Cindral::SphereIgnite*> spheres;
    for (const float x : {0.0f, 10.0f}) {
        engine::SceneObject* holder = Make("Ember");
        holder->transform()->SetPosition({x, 1.5f, 0.0f});
        auto* sphere = holder->AddComponent<Cindral::SphereIgnite>();
        sphere->repeatingRaycast = false;
        spheres.push_back(sphere);
    }
    Frame();

    for (Cindral::SphereIgnite* sphere : spheres) {
        sphere->SphereIgniteCast();
    }

    EXPECT_FLOAT_EQ(single->GetCurrentIgnitionProgress(), Dose(5.0f, kFrame));
    EXPECT_FLOAT_EQ(twoBoxes->GetCurrentIgnitionProgress(), 2.0f * Dose(5.0f, kFrame));
}

TEST_F(IgniterTest, ParticleIgniterGivesOneDosePerCollisionEvent) {
    Cindral::FlammableObject* crate = MakeCrateAt(0.0f, 100.0f);
    engine::SceneObject* sparks = Make("Sparks");
    auto* particles = sparks->AddComponent<engine::ParticleSystem>();
    // No particles appear by themselves, so the four from Emit are the whole count.
    particles->emission.rateOverTime = 0.0f;
    particles->collision.enabled = true;
    particles->collision.sendCollisionMessages = true;
    sparks->AddComponent<Cindral::ParticleIgnite>()->IgnitePowerMultiplier = 3.0f;
    Frame();
    // The query reports a hit on the crate whatever path it is given, so all four particles
    // collide in the next frame: 4 * 2 * 3 * kFrame.
    engine::ParticleSimulation::Get().SetCollisionQuery(
        [crate](const Vector3&, const Vector3&, float, int) -> std::optional<engine::ParticleCollisionHit> {
            return engine::ParticleCollisionHit{crate->gameObject(),
                                                crate->GetComponent<engine::BoxCollider>(),
                                                Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)};
        });

    particles->Emit(4);
    Frame();

    EXPECT_FLOAT_EQ(crate->GetCurrentIgnitionProgress(), 4.0f * Dose(3.0f, kFrame));
}

} // namespace
