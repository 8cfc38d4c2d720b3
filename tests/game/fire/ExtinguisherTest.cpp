/*
 * Sprays burning crates with ray, sphere and particle extinguishers and reads the wet area left on
 * each FlammableObject. The wet radius shows which crate got water and how many doses arrived. A
 * test places its crates, walls and sprayer, runs a frame, and then triggers the spray by hand, by
 * a repeating run or by emitting particles. The radii stay far below the put-out limit of a 1 m
 * crate, so no crate goes out halfway through a test.
 */
#include "game/fire/ParticleExtinguish.h"
#include "game/fire/RaycastExtinguish.h"
#include "game/fire/SphereExtinguish.h"

#include "engine/effects/ParticleSimulation.h"
#include "engine/effects/ParticleSystem.h"
#include "game/fire/FireTestScene.h"

namespace {

using engine::Vector3;

// The ray and particle tests rely on this being their extinguisher's default start radius; the
// sphere test sets it itself.
constexpr float kStartRadius = 0.1f;

class ExtinguisherTest : public fire_testing::FireTestScene {
protected:
    void SetUp() override { MakeFlameEngine(); }

    /// A burning 1 m crate centred at `position`.
    Cindral::FlammableObject* MakeBurningCrate(const std::string& name, const Vector3& position) {
        Cindral::FlammableObject* crate = MakeCrate(name, position);
        crate->SetOnFireFromCenter();
        return crate;
    }

    /// A hose nozzle at `position`, spraying along its up axis (+y unless turned).
    Cindral::RaycastExtinguish* MakeNozzle(const Vector3& position = Vector3(0.0f)) {
        engine::SceneObject* nozzle = Make("Nozzle");
        nozzle->transform()->SetPosition(position);
        return nozzle->AddComponent<Cindral::RaycastExtinguish>();
    }

    void MakeSlab(const Vector3& position, bool isTrigger) {
        engine::SceneObject* slab = Make("Slab");
        slab->transform()->SetPosition(position);
        auto* box = slab->AddComponent<engine::BoxCollider>();
        box->SetSize({2.0f, 0.1f, 2.0f});
        box->SetIsTrigger(isTrigger);
    }
};

struct BlockingCase {
    const char* label;
    float slabHeight;
    bool slabIsTrigger;
    bool doseGiven;
};

TEST_F(ExtinguisherTest, OnlyASolidSurfaceInFrontOfTheTargetBlocksTheJet) {
    const BlockingCase cases[] = {
        {"wall in front", 1.0f, false, false},
        {"trigger volume in front", 1.0f, true, true},
        {"wall behind the crate", 2.8f, false, true},
    };
    struct Setup {
        Cindral::FlammableObject* crate;
        Cindral::RaycastExtinguish* nozzle;
    };
    std::vector<Setup> setups;
    // The setups stand 10 m apart, so each vertical ray meets just its own crate and slab. A crate
    // centred at y = 2 spans 1.5 to 2.5, which puts the slab at 1.0 before it and the one at 2.8
    // beyond it.
    float x = 0.0f;
    for (const BlockingCase& c : cases) {
        setups.push_back({MakeBurningCrate(c.label, {x, 2.0f, 0.0f}), MakeNozzle({x, 0.0f, 0.0f})});
        MakeSlab({x, c.slabHeight, 0.0f}, c.slabIsTrigger);
        x += 10.0f;
    }
    Frame();

    for (std::size_t i = 0; i < setups.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        setups[i].nozzle->CastRayCastExtinguish();
        EXPECT_EQ(setups[i].crate->GetPutOutRadius(), cases[i].doseGiven ? kStartRadius : 0.0f);
        if (cases[i].doseGiven) {
            EXPECT_NEAR(setups[i].crate->GetPutOutCenter().y, 1.5f, 0.02f)
                << "the dose lands on the underside";
        }
    }
}

TEST_F(ExtinguisherTest, TheLastFlammableHitWins) {
    // The near crate spans y = 0.7 to 1.7 and is met first, yet stays dry: a flammable object does
    // not stop the ray, and the dose goes to the last one reached.
    Cindral::FlammableObject* nearCrate = MakeBurningCrate("Near", {0.0f, 1.2f, 0.0f});
    Cindral::FlammableObject* farCrate = MakeBurningCrate("Far", {0.0f, 2.6f, 0.0f});
    Cindral::RaycastExtinguish* nozzle = MakeNozzle();
    Frame();

    nozzle->CastRayCastExtinguish();

    EXPECT_EQ(nearCrate->GetPutOutRadius(), 0.0f);
    EXPECT_EQ(farCrate->GetPutOutRadius(), kStartRadius);
}

TEST_F(ExtinguisherTest, AFireBehindAWallDoesNotTakeTheDoseFromTheOneInFrontOfIt) {
    Cindral::FlammableObject* nearCrate = MakeBurningCrate("Near", {0.0f, 1.2f, 0.0f});
    Cindral::FlammableObject* farCrate = MakeBurningCrate("Far", {0.0f, 2.6f, 0.0f});
    // The slab sits in the gap between the crates, from 1.7 to 2.1, and ends the ray there,
    // leaving the near crate as the last flammable hit.
    MakeSlab({0.0f, 1.9f, 0.0f}, false);
    Cindral::RaycastExtinguish* nozzle = MakeNozzle();
    Frame();

    nozzle->CastRayCastExtinguish();

    EXPECT_EQ(nearCrate->GetPutOutRadius(), kStartRadius);
    EXPECT_EQ(farCrate->GetPutOutRadius(), 0.0f);
}

TEST_F(ExtinguisherTest, SpraysAlongItsOwnUpAxisFromAnUnrotatedOffset) {
    Cindral::FlammableObject* crate = MakeBurningCrate("Crate", {2.0f, 1.0f, 0.0f});
    Cindral::RaycastExtinguish* nozzle = MakeNozzle();
    // Turning by -90 degrees about z points the up axis along +x. The offset is not turned: the
    // ray starts at (0, 1, 0) and meets the crate's face at x = 2 - 0.5 = 1.5. A turned offset
    // would send it along y = 0, below the crate, which begins at 0.5.
    nozzle->transform()->SetEulerAngles({0.0f, 0.0f, -90.0f});
    nozzle->startOffset = {0.0f, 1.0f, 0.0f};
    Frame();

    nozzle->CastRayCastExtinguish();

    EXPECT_EQ(crate->GetPutOutRadius(), kStartRadius);
    EXPECT_NEAR(crate->GetPutOutCenter().x, 1.5f, 0.02f);
}

// Every dose lands on the same point, so the wet radius tells how many casts ran: the first
// opens it at the start radius and each later one widens it by the increment.
TEST_F(ExtinguisherTest, RunCastsEveryTenthOfASecondUntilStopEndsEveryRun) {
    constexpr float kStep = 0.01f;
    Cindral::FlammableObject* crate = MakeBurningCrate("Crate", {0.0f, 2.0f, 0.0f});
    Cindral::RaycastExtinguish* nozzle = MakeNozzle();
    Frame(kStep);
    const auto radiusAfterCasts = [](int casts) {
        return kStartRadius + 0.01f * static_cast<float>(casts - 1);
    };

    nozzle->RunRaycastExtinguish();
    // The checks fall after 0.09, 0.11 and 0.21 s, one step beside the multiples of 0.1 s, so
    // rounding in the summed time cannot carry a cast across a check.
    Frames(9, kStep);
    EXPECT_EQ(crate->GetPutOutRadius(), 0.0f) << "no cast before 0.1 s";
    Frames(2, kStep);
    EXPECT_FLOAT_EQ(crate->GetPutOutRadius(), radiusAfterCasts(1));
    Frames(10, kStep);
    EXPECT_FLOAT_EQ(crate->GetPutOutRadius(), radiusAfterCasts(2));

    nozzle->StopRaycastExtinguish();
    Frames(50, kStep);
    EXPECT_FLOAT_EQ(crate->GetPutOutRadius(), radiusAfterCasts(2));

    nozzle->RunRaycastExtinguish();
    nozzle->RunRaycastExtinguish();
    Frames(11, kStep);
    EXPECT_FLOAT_EQ(crate->GetPutOutRadius(), radiusAfterCasts(4)) << "each Run adds one repeating cast";

    nozzle->StopRaycastExtinguish();
    Frames(50, kStep);
    EXPECT_FLOAT_EQ(crate->GetPutOutRadius(), radiusAfterCasts(4));
}

TEST_F(ExtinguisherTest, SphereWaterNeverWidensTheWetAreaOnlyDragsIt) {
    Cindral::FlammableObject* crate = MakeBurningCrate("Crate", {0.0f, 0.5f, 0.0f});
    engine::SceneObject* sprinkler = Make("Sprinkler");
    // The crate's top is at y = 1, so a sphere of radius 0.1 centred at 1.05 reaches it, with the
    // contact straight below.
    sprinkler->transform()->SetPosition({0.0f, 1.05f, 0.0f});
    auto* sphere = sprinkler->AddComponent<Cindral::SphereExtinguish>();
    sphere->raycastRadius = kStartRadius;
    sphere->repeatingRaycast = false;
    Frame();

    for (int cast = 0; cast < 3; ++cast) {
        sphere->SphereExtinguishCast();
    }
    EXPECT_EQ(crate->GetPutOutRadius(), kStartRadius) << "hits at the same point leave the area as it is";
    EXPECT_EQ(crate->GetPutOutCenter(), Vector3(0.0f, 1.0f, 0.0f));

    // The contact shifts by 0.05 while R - r0 is 0, so this is a drag: the centre moves a fifth of
    // the way, 0.01, and the radius grows by that same distance.
    sprinkler->transform()->SetPosition({0.05f, 1.05f, 0.0f});
    sphere->SphereExtinguishCast();
    EXPECT_NEAR(crate->GetPutOutRadius(), kStartRadius + 0.01f, 1e-5f) << "a shifted contact drags the area";
}

TEST_F(ExtinguisherTest, ParticleWaterGivesOneDosePerCollisionEvent) {
    Cindral::FlammableObject* crate = MakeBurningCrate("Crate", {0.0f, 0.5f, 0.0f});
    engine::SceneObject* hose = Make("Spray");
    auto* particles = hose->AddComponent<engine::ParticleSystem>();
    particles->emission.rateOverTime = 0.0f;
    particles->collision.enabled = true;
    particles->collision.sendCollisionMessages = true;
    hose->AddComponent<Cindral::ParticleExtinguish>();
    Frame();
    const Vector3 wetPoint(0.0f, 1.0f, 0.0f);
    // The query reports the same hit for any path, so the three emitted particles give three doses
    // at one point: the first opens the area at 0.1 and two more add 0.0005 each, giving 0.101. It
    // keeps a raw pointer to the crate, which must stay alive while particles are simulated.
    engine::ParticleSimulation::Get().SetCollisionQuery(
        [crate, wetPoint](const Vector3&, const Vector3&, float,
                          int) -> std::optional<engine::ParticleCollisionHit> {
            return engine::ParticleCollisionHit{crate->gameObject(),
                                                crate->GetComponent<engine::BoxCollider>(), wetPoint,
                                                Vector3(0.0f, 1.0f, 0.0f)};
        });

    particles->Emit(3);
    Frame();

    EXPECT_FLOAT_EQ(crate->GetPutOutRadius(), kStartRadius + 2.0f * 0.0005f);
    EXPECT_EQ(crate->GetPutOutCenter(), wetPoint);
}

} // namespace
