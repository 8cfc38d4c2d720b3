/*
 * Runs ropes in a simulated world and checks the physical outcome: pinned ends, length, sag,
 * contact with boxes, friction, bending and drawing. Tests build a rope, change its settings or
 * attach its ends, let time pass and then compare particle positions with limits worked out from
 * the geometry. Where a test loops over cases, the objects are destroyed and one frame runs before
 * the next case, so that leftovers do not collide with the new rope.
 */
#include "RopeScene.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rope_tests {
namespace {

using engine::Vector3;

class RopeTest : public RopeScene {};

TEST_F(RopeTest, EndsFollowTwoMovingTargets) {
    // Generated with slack, as between a truck and a firefighter who walked off a little.
    auto* rope = MakeRope({{0, 2, 0}, {2, 1, 0}, {4, 2, 0}});
    auto* truck = MakeTarget({0, 2, 0});
    auto* nozzle = MakeTarget({4, 2, 0});
    Attach(rope, truck, 0);
    // The groups follow the control points, so 2 is the far end; group 1, the low middle point,
    // stays free.
    Attach(rope, nozzle, 2);
    const float firstRest = glm::distance(rope->GetParticlePosition(0), rope->GetParticlePosition(1));

    for (int frame = 0; frame < 240; ++frame) {
        const float t = static_cast<float>(frame) * kFrame;
        truck->SetPosition({0.0f, 2.0f + 0.3f * std::sin(t), 0.4f * std::sin(0.8f * t)});
        // Moves the far end between x = 4.0 and x = 2.4, so the rope goes from moderate slack to a
        // lot of it and back.
        nozzle->SetPosition({4.0f - 0.8f * (1.0f - std::cos(1.3f * t)), 2.0f + 0.4f * std::sin(t), 0.0f});
        Frame();
        // Checked right after the frame that moved the targets, so an end that trails by even one
        // frame fails.
        ASSERT_LT(glm::distance(rope->GetParticlePosition(0), truck->position()), 1e-4f) << frame;
        ASSERT_LT(glm::distance(EndPosition(*rope), nozzle->position()), 1e-4f) << frame;
        // The rope itself came along, not just its drawn end.
        const int last = rope->particleCount() - 1;
        ASSERT_LT(glm::distance(rope->GetParticlePosition(0), rope->GetParticlePosition(1)),
                  firstRest * 1.1f);
        ASSERT_LT(glm::distance(rope->GetParticlePosition(last - 1), EndPosition(*rope)), firstRest * 1.1f);
    }
}

TEST_F(RopeTest, NeverStretchesBeyondItsLengthWhileTheEndsAreWithinReach) {
    auto* rope = MakeRope({{0, 2, 0}, {2.2f, 1.2f, 0}, {4.4f, 2, 0}});
    auto* truck = MakeTarget({0, 2, 0});
    auto* nozzle = MakeTarget({4.4f, 2, 0});
    Attach(rope, truck, 0);
    Attach(rope, nozzle, 2);
    const float rest = rope->restLength();
    // Each half of the V is about 2.34 m long, so the rope has roughly 4.68 m for ends at most 4.4
    // m apart.
    ASSERT_GT(rest, 4.6f);

    float longest = 0.0f;
    for (int frame = 0; frame < 400; ++frame) {
        const float t = static_cast<float>(frame) * kFrame;
        // Swings between slack and nearly taut (94% of the rope's length apart).
        nozzle->SetPosition({2.9f + 1.5f * std::cos(1.5f * t), 2.0f, 0.0f});
        Frame();
        longest = std::max(longest, rope->CalculateLength());
    }
    EXPECT_LT(longest, rest * 1.03f);
}

TEST_F(RopeTest, HangsUnderGravityBetweenTwoPins) {
    // 3.2 m of rope between pins 2 m apart, generated as a V so nothing is yanked at the start.
    auto* rope = MakeRope({{0, 2, 0}, {1, 2.0f - std::sqrt(1.6f * 1.6f - 1.0f), 0}, {2, 2, 0}});
    Attach(rope, MakeTarget({0, 2, 0}), 0);
    Attach(rope, MakeTarget({2, 2, 0}), 2);
    Simulate(6.0f);

    // Only an odd count has a true middle particle. With 16 gaps of 0.2 m there are 17 particles,
    // and index 8 is the middle one.
    ASSERT_EQ(rope->particleCount() % 2, 1);
    const Vector3 middle = rope->GetParticlePosition(rope->particleCount() / 2);
    // A 3.2 m chain over 2 m sags about 1.1 m.
    EXPECT_NEAR(middle.y, 0.9f, 0.15f);
    EXPECT_NEAR(middle.x, 1.0f, 0.02f);
    // The speed limit shows that the rope has settled, so the sag above is a resting shape and not
    // a moment of a swing.
    EXPECT_LT(FastestParticle(*rope), 0.2f);
    EXPECT_LT(rope->CalculateLength(), rope->restLength() * 1.02f);
}

TEST_F(RopeTest, LandsOnTheFloorInsteadOfFallingThrough) {
    struct Case {
        float height;
        float floorDepth;
        float damping;
    };
    // Falling 20 m undamped onto a 5 mm slab moves each particle twice its radius per substep.
    for (const Case c : {Case{0.5f, 1.0f, 0.5f}, Case{20.0f, 0.005f, 0.0f}}) {
        SCOPED_TRACE(c.height);
        auto* floor = MakeFloor(0.0f, c.floorDepth);
        auto* rope = MakeRope({{0, c.height, 0}, {3, c.height, 1}});
        rope->damping = c.damping;
        // A fall from 20 m takes about 2 s, which leaves some 1.5 s for the rope to come to rest.
        Simulate(3.5f);

        const float radius = kThickness * 0.5f;
        for (int i = 0; i < rope->particleCount(); ++i) {
            // A particle's centre rests one radius, 0.05 m, above the surface. The limits of 0.04
            // and 0.075 allow a little sinking and a little hovering but no tunnelling.
            ASSERT_GT(rope->GetParticlePosition(i).y, radius * 0.8f) << i;
            ASSERT_LT(rope->GetParticlePosition(i).y, radius * 1.5f) << i;
        }
        EXPECT_LT(FastestParticle(*rope), 0.05f);
        engine::Destroy(floor);
        engine::Destroy(rope->gameObject());
        Frame();
    }
}

TEST_F(RopeTest, HoseBetweenTwoLowPinsLiesOnTheFloorBetweenThem) {
    MakeFloor();
    auto* rope = MakeRope({{0, 1, 0}, {5, 1, 0}});
    Attach(rope, MakeTarget({0, 1, 0}), 0);
    // The rope is generated 5 m long, but its far end is pinned at x = 2. Going down and up takes
    // about 2 m, which leaves roughly 3 m to lie across a 2 m gap.
    Attach(rope, MakeTarget({2, 1, 0}), 1);
    Simulate(4.0f);

    const Vector3 middle = rope->GetParticlePosition(rope->particleCount() / 2);
    EXPECT_NEAR(middle.y, kThickness * 0.5f, 0.02f);
    for (int i = 0; i < rope->particleCount(); ++i) {
        ASSERT_GT(rope->GetParticlePosition(i).y, kThickness * 0.4f) << i;
    }
}

TEST_F(RopeTest, FrictionDecidesWhetherItSlidesDownASlope) {
    struct Case {
        float friction;
        float minSlide;
        float maxSlide;
    };
    // The slope's tangent is about 0.36, so a friction of 1 is enough to hold the rope while 0
    // leaves nothing to stop it.
    for (const Case c : {Case{0.0f, 1.0f, 100.0f}, Case{1.0f, 0.0f, 0.03f}}) {
        SCOPED_TRACE(c.friction);
        // A 20 degree ramp falling towards +x; the rope lies across it along z.
        auto* ramp = Make("Ramp");
        ramp->transform()->SetEulerAngles({0, 0, -20});
        ramp->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
        // The top face lies 0.5 / cos 20°, about 0.53 m, straight above the centre. The extra 0.06
        // starts the rope just clear of it, as its radius is 0.05.
        const float top = 0.5f / std::cos(20.0f * engine::Mathf::Deg2Rad) + 0.06f;
        auto* rope = MakeRope({{0, top, -1.5f}, {0, top, 1.5f}});
        auto material = std::make_shared<rope::RopeCollisionMaterial>();
        material->friction = c.friction;
        rope->collisionMaterial = material;
        // Lets the rope drop onto the ramp first, so the landing is not counted as sliding.
        Simulate(0.2f);
        const float start = rope->GetParticlePosition(rope->particleCount() / 2).x;
        Simulate(1.5f);

        const float slide = rope->GetParticlePosition(rope->particleCount() / 2).x - start;
        EXPECT_GE(slide, c.minSlide);
        EXPECT_LE(slide, c.maxSlide);
        engine::Destroy(ramp);
        engine::Destroy(rope->gameObject());
        Frame();
    }
}

TEST_F(RopeTest, StickinessHoldsItUnderACeiling) {
    for (const float stickiness : {0.0f, 1.0f}) {
        SCOPED_TRACE(stickiness);
        auto* ceiling = Make("Ceiling");
        ceiling->transform()->SetPosition({1, 3.5f, 0});
        ceiling->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 4});
        // The ceiling's underside is at 3.5 - 0.5 = 3.0, so a centre line one radius lower starts
        // in contact, which stickiness needs to hold it.
        auto* rope = MakeRope({{0, 3.0f - kThickness * 0.5f, 0}, {2, 3.0f - kThickness * 0.5f, 0}});
        auto material = std::make_shared<rope::RopeCollisionMaterial>();
        material->stickiness = stickiness;
        rope->collisionMaterial = material;
        Simulate(1.0f);

        // Measured from the starting height. A second of falling covers well over 2 m, so the two
        // outcomes cannot be confused.
        const float drop = 3.0f - kThickness * 0.5f - rope->GetParticlePosition(rope->particleCount() / 2).y;
        if (stickiness > 0.0f) {
            EXPECT_LT(drop, 0.01f);
        } else {
            EXPECT_GT(drop, 2.0f);
        }
        engine::Destroy(ceiling);
        engine::Destroy(rope->gameObject());
        Frame();
    }
}

TEST_F(RopeTest, ColliderAppearingOverItPushesItOutTheShortWay) {
    MakeFloor();
    auto* rope = MakeRope({{0, kThickness * 0.5f, 0}, {3, kThickness * 0.5f, 0}});
    Simulate(0.2f);
    auto* wall = Make("Wall");
    // The wall covers x from 1.35 to 1.65 and reaches down to the floor. The particles near 1.4
    // and 1.6 end up inside it, 0.05 m from a side face but almost 2 m from the top.
    wall->transform()->SetPosition({1.5f, 1.0f, 0});
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->SetSize({0.3f, 2.0f, 2.0f});
    Simulate(1.0f);

    for (int i = 0; i < rope->particleCount(); ++i) {
        const Vector3 position = rope->GetParticlePosition(i);
        // Out through the near side faces, not lifted over the 2 m wall.
        ASSERT_GT(glm::distance(box->ClosestPoint(position), position), kThickness * 0.4f) << i;
        ASSERT_LT(position.y, 0.3f) << i;
    }
}

TEST_F(RopeTest, MaxBendingDecidesHowFarAnOverhangDroops) {
    struct Case {
        float maxBending;
        float lowestTip;
        float highestTip;
    };
    // The free part is 0.8 m long, so hanging straight down from the clamp would put the tip at y
    // = 1.2. The stiff rope must stay well above that and the soft one close to it.
    for (const Case c : {Case{0.01f, 1.6f, 2.1f}, Case{1.0f, 1.0f, 1.35f}}) {
        SCOPED_TRACE(c.maxBending);
        // Held level by its first two particles, 0.8 m sticking out.
        auto* rope = MakeRope({{0, 2, 0}, {0.2f, 2, 0}, {1, 2, 0}});
        rope->maxBending = c.maxBending;
        auto* root = MakeTarget({0, 2, 0});
        auto* clamp = MakeTarget({0.2f, 2, 0});
        Attach(rope, root, 0);
        // Pinning two neighbouring particles fixes the rope's direction as well as its place; with
        // one pin it would just swing down.
        Attach(rope, clamp, 1);
        Simulate(3.0f);

        EXPECT_GE(EndPosition(*rope).y, c.lowestTip);
        EXPECT_LE(EndPosition(*rope).y, c.highestTip);
        engine::Destroy(rope->gameObject());
        engine::Destroy(root->gameObject());
        engine::Destroy(clamp->gameObject());
        Frame();
    }
}

TEST_F(RopeTest, DestroyedTargetLetsItsEndFall) {
    auto* rope = MakeRope({{0, 2, 0}, {2, 2, 0}});
    auto* truck = MakeTarget({0, 2, 0});
    auto* nozzle = MakeTarget({2, 2, 0});
    Attach(rope, truck, 0);
    Attach(rope, nozzle, 1);
    Simulate(0.5f);

    // The attachment stays on the rope while its target goes away, so it must let go of the
    // particle instead of holding it at the last place.
    engine::Destroy(nozzle->gameObject());
    Simulate(3.0f);

    // Hanging from the truck point alone, the 2 m rope reaches down to about y = 0.
    EXPECT_LT(EndPosition(*rope).y, 0.5f);
    // Losing one target must not loosen the other end, which is held by an attachment of its own.
    EXPECT_LT(glm::distance(rope->GetParticlePosition(0), truck->position()), 1e-4f);
}

TEST_F(RopeTest, LineRendererFollowsTheParticles) {
    for (const bool worldSpace : {true, false}) {
        SCOPED_TRACE(worldSpace);
        auto* holder = Make("Holder", solver->gameObject());
        // The offset sets the rope's local coordinates apart from world ones; at the origin both
        // modes would expect the same numbers.
        holder->transform()->SetPosition({1, 0, 0});
        auto* rope = MakeRope({{0, 2, 0}, {2, 2, 0}}, holder);
        auto* line = rope->gameObject()->AddComponent<engine::LineRenderer>();
        line->useWorldSpace = worldSpace;
        Simulate(0.5f);

        ASSERT_EQ(line->positionCount(), rope->particleCount());
        for (int i = 0; i < rope->particleCount(); ++i) {
            const Vector3 expected =
                worldSpace ? rope->GetParticlePosition(i)
                           : rope->transform()->InverseTransformPoint(rope->GetParticlePosition(i));
            ASSERT_LT(glm::distance(line->GetPosition(i), expected), 1e-5f) << i;
        }
        // The line is as wide as the full thickness, not the radius used for contacts.
        EXPECT_FLOAT_EQ(line->startWidth, kThickness);
        // The rope sits below the holder, so it is not destroyed separately.
        engine::Destroy(holder);
        Frame();
    }
}

TEST_F(RopeTest, RopeWithoutBlueprintOrSolverStaysHarmless) {
    engine::LogCapture log;
    // This rope has a solver but no blueprint, and its attachment has a target but no particle
    // group. The loose one below is the reverse: a generated blueprint but no solver above it.
    auto* empty = Make("Empty", solver->gameObject())->AddComponent<rope::Rope>();
    auto* attachment = empty->gameObject()->AddComponent<rope::RopeAttachment>();
    attachment->target = MakeTarget({0, 0, 0});
    auto* loose = Make("Loose")->AddComponent<rope::Rope>();
    loose->SetBlueprint(MakeBlueprint({{0, 2, 0}, {2, 2, 0}}));
    Simulate(0.5f);

    EXPECT_EQ(empty->particleCount(), 0);
    // Asking for a particle that does not exist gives the zero vector.
    EXPECT_EQ(empty->GetParticlePosition(0), Vector3(0.0f));
    EXPECT_FLOAT_EQ(empty->CalculateLength(), 0.0f);
    EXPECT_TRUE(log.Contains("no RopeSolver"));
    // Without a solver nothing moves the particles, so after half a second they are still at the
    // blueprint's height.
    EXPECT_FLOAT_EQ(loose->GetParticlePosition(0).y, 2.0f);
}

TEST_F(RopeTest, AssignedBeforeGenerationFinishesItFillsInWhenDone) {
    auto blueprint = std::make_shared<rope::RopeBlueprint>();
    // No points are added, so generation works from the two default points of a new path.
    blueprint->resolution = kResolution;
    auto* rope = Make("Rope", solver->gameObject())->AddComponent<rope::Rope>();
    solver->StartCoroutine(blueprint->Generate());
    // Assigned while generation is still under way, so the rope starts with no particles and has
    // to pick them up by itself once the blueprint is done.
    rope->SetBlueprint(blueprint);
    EXPECT_EQ(rope->particleCount(), 0);

    Frames(3);
    ASSERT_TRUE(blueprint->isGenerated());
    EXPECT_EQ(rope->particleCount(), static_cast<int>(blueprint->particles().size()));
}

} // namespace
} // namespace rope_tests
