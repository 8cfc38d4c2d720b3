/*
 * Exercises a surface-walking body and a set of procedural legs in a small physics world, with
 * scripted input in place of a device. Each test builds slabs and bodies through the fixture's
 * helpers, then either calls a surface query directly or advances simulated time and compares the
 * resulting transforms with plain geometry. In the leg tests the body is moved by a component that
 * shifts its transform, so stepping is checked apart from walking. Tests that loop over cases
 * destroy their objects and run a frame before the next case begins.
 */
#include "game/effects/SpiderController.h"
#include "game/effects/SpiderProceduralAnimation.h"

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/QuaternionMath.h"
#include "engine/physics/BoxCollider.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace {

/// Moves its object by a fixed amount every physics step, ahead of the components added after it.
class Pusher : public Component {
public:
    // Zero until a test sets it, so the component can sit on each body built by `MakeLegs` without
    // moving it.
    Vector3 perStep{0.0f};
    void FixedUpdate() override { transform()->SetPosition(transform()->position() + perStep); }
};

class SpiderTest : public testing_support::WorldTest {
protected:
    static constexpr float kStep = 0.02f;

    ScriptedInput& script() { return world.Service<InputSystem>().scripted(); }

    /// A slab whose surface faces `normal` and passes through the origin.
    SceneObject* MakeSurface(const Vector3& normal) {
        SceneObject* slab = Make("surface");
        // The slab is 1 thick, so moving its centre half a unit against the normal puts the face
        // on the origin. For a wall facing +X the centre is (-0.5, 0, 0) and the face lies at x =
        // 0.
        slab->transform()->SetPosition(-normal * 0.5f);
        slab->transform()->SetRotation(QuaternionMath::FromToRotation(axis::Up, normal));
        slab->AddComponent<BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
        return slab;
    }

    SpiderController* MakeWalker(const Vector3& position, const Quaternion& rotation) {
        SceneObject* body = Make("spider");
        body->transform()->SetPositionAndRotation(position, rotation);
        return body->AddComponent<SpiderController>();
    }

    /// A body 0.3 m above the floor with four feet on the floor, legs ordered so that the first two and the
    /// last two span the two diagonals.
    SpiderProceduralAnimation* MakeLegs(Pusher** pusher = nullptr, int legs = 4) {
        // The body hangs under its own root, so destroying that root removes the body and its feet
        // together.
        SceneObject* root = Make("spider root");
        SceneObject* body = Make("body", root);
        body->transform()->SetPosition({0.0f, 0.3f, 0.0f});
        // Added before the animation because the order of components decides who runs first: the
        // legs then see the body where this step has moved it.
        Pusher* push = body->AddComponent<Pusher>();
        if (pusher) {
            *pusher = push;
        }
        auto* animation = body->AddComponent<SpiderProceduralAnimation>();
        // Local offsets: y = -0.3 cancels the body's height of 0.3 and puts the feet at world y =
        // 0. There are four entries, so `legs` must not exceed 4.
        const Vector3 feet[] = {
            {-0.5f, -0.3f, 0.5f}, {0.5f, -0.3f, -0.5f}, {0.5f, -0.3f, 0.5f}, {-0.5f, -0.3f, -0.5f}};
        for (int i = 0; i < legs; ++i) {
            SceneObject* foot = Make("foot " + std::to_string(i), body);
            foot->transform()->SetLocalPosition(feet[i]);
            animation->legTargets.push_back(foot->transform());
        }
        return animation;
    }

    // Copies the world positions, so a result is a snapshot that later frames do not change.
    static std::vector<Vector3> Feet(const SpiderProceduralAnimation& animation) {
        std::vector<Vector3> feet;
        for (const Ref<Transform>& target : animation.legTargets) {
            feet.push_back(target->position());
        }
        return feet;
    }
};

TEST_F(SpiderTest, SurfaceRingAveragesTheHitsBelowThePoint) {
    MakeSurface(axis::Up);
    // The queried point counts as one sample in the average, which is why the result lies slightly
    // above the floor: (16 * 0 + 0.3) / 17 is about 0.018. The samples lie evenly around the
    // point, so x and z cancel out.
    const auto [point, normal] =
        SpiderController::GetClosestPoint({0, 0.3f, 0}, axis::Forward, axis::Up, 0.5f, 0.2f, 25.0f, 2.0f, 8);
    // 16 hits on the floor at y = 0 and the point itself.
    EXPECT_NEAR(point.y, 0.3f / 17.0f, 1e-3f);
    EXPECT_NEAR(point.x, 0.0f, 1e-3f);
    EXPECT_NEAR(point.z, 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(normal, axis::Up), 0.0f, 1e-4f);

    // From 5 above the floor no ray hits, so the point and the up vector come back unchanged and
    // can be compared exactly.
    const auto [alone, up] =
        SpiderController::GetClosestPoint({0, 5, 0}, axis::Forward, axis::Up, 0.5f, 0.2f, 25.0f, 2.0f, 8);
    EXPECT_EQ(alone, Vector3(0, 5, 0));
    EXPECT_EQ(up, axis::Up);
}

TEST_F(SpiderTest, WithoutInputTheBodyNeitherMovesNorSnaps) {
    MakeSurface(axis::Up);
    // A heading of 30 degrees and a height of 0.4 would both change visibly if the idle body were
    // aligned to the floor or pulled onto it.
    const Quaternion turned = QuaternionMath::Euler(0, 30, 0);
    SpiderController* spider = MakeWalker({1, 0.4f, 2}, turned);
    Simulate(1.0f);
    EXPECT_EQ(spider->transform()->position(), Vector3(1, 0.4f, 2));
    EXPECT_LT(QuaternionMath::Angle(spider->transform()->rotation(), turned), 1e-3f);
}

TEST_F(SpiderTest, TheVerticalAxisWalksTheBodyForwardGluedToFloorWallOrCeiling) {
    struct Case {
        const char* name;
        Vector3 normal;
        Vector3 forward;
        bool shift;
    };
    // The order matters: the plain floor case comes first and records the distance that the
    // running case is measured against.
    const Case cases[] = {
        {"floor", axis::Up, axis::Forward, false},
        {"floor running", axis::Up, axis::Forward, true},
        {"wall", axis::Right, axis::Up, false},
        {"ceiling", -axis::Up, axis::Forward, false},
    };
    float walked = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* surface = MakeSurface(c.normal);
        // Starts 0.3 off the surface, with its up axis already along the normal, so the later
        // height check shows that the body was pulled in.
        SpiderController* spider =
            MakeWalker(c.normal * 0.3f, QuaternionMath::LookRotation(c.forward, c.normal));
        Frame();
        script().SetAxis("Vertical", 1.0f);
        if (c.shift) {
            script().PressKey(KeyCode::LeftShift);
        }
        Simulate(1.0f);
        const Transform& body = *spider->transform();
        const Vector3 position = body.position();
        const float along = glm::dot(position, c.forward);
        EXPECT_GT(along, 0.3f);
        if (c.shift) {
            // Running must cover twice the walked distance within a tenth of it: a walk of 1.0
            // allows 1.9 to 2.1.
            EXPECT_NEAR(along, 2.0f * walked, 0.1f * walked);
        } else if (walked == 0.0f) {
            walked = along;
        }
        // Straight ahead, pulled onto the surface and standing on it.
        EXPECT_LT(glm::length(position - c.forward * along - c.normal * glm::dot(position, c.normal)), 0.05f);
        EXPECT_LT(std::fabs(glm::dot(position, c.normal)), 0.1f);
        // A dot product of 0.99 allows a tilt of about 8 degrees.
        EXPECT_GT(glm::dot(body.up(), c.normal), 0.99f);
        EXPECT_GT(glm::dot(body.forward(), c.forward), 0.99f);
        script().ClearAxis("Vertical");
        script().ReleaseKey(KeyCode::LeftShift);
        // All slabs pass through the origin, so one left over from this case would be hit by the
        // next walker's surface search. The frame lets the removal take effect.
        Destroy(surface);
        Destroy(spider->gameObject());
        Frame();
    }
}

TEST_F(SpiderTest, FootholdSearchFindsTheSurfaceOrReturnsThePointItself) {
    SpiderProceduralAnimation* animation = MakeLegs();
    MakeSurface(axis::Up);
    const auto [hit, normal] = animation->MatchToSurfaceFromAbove({1, 0.3f, 1}, 1.5f, axis::Up);
    EXPECT_NEAR(glm::distance(hit, Vector3(1, 0, 1)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(normal, axis::Up), 0.0f, 1e-4f);
    // Searching upwards from above the floor finds nothing within reach.
    const auto [miss, none] = animation->MatchToSurfaceFromAbove({1, 0.3f, 1}, 1.5f, -axis::Up);
    // A miss returns the point itself with a zero normal, and the zero normal is what tells it
    // from a hit.
    EXPECT_EQ(miss, Vector3(1, 0.3f, 1));
    EXPECT_EQ(none, Vector3(0.0f));
}

TEST_F(SpiderTest, FeetStayPlantedUntilTheyLagThenStepOneAtATimeOntoTheFloorAhead) {
    MakeSurface(axis::Up);
    Pusher* pusher = nullptr;
    SpiderProceduralAnimation* animation = MakeLegs(&pusher);
    // With tilting off, the pusher alone moves the body, so foot movement comes only from
    // stepping.
    animation->bodyOrientation = false;
    // A few frames at rest let the legs settle before the reference positions are taken.
    Frames(3, kStep);
    const std::vector<Vector3> planted = Feet(*animation);

    pusher->perStep = {0.0f, 0.0f, 0.01f};
    std::vector<Vector3> before = Feet(*animation);
    std::vector<float> lowest(4, 1.0f);
    int landings = 0;
    for (int step = 0; step < 150; ++step) {
        Frame(kStep);
        const std::vector<Vector3> now = Feet(*animation);
        int moved = 0;
        for (std::size_t i = 0; i < now.size(); ++i) {
            // The feet are children of the moving body, so holding one still in the world may
            // leave rounding noise. The threshold ignores that, yet is far below the 0.01 that a
            // dragged foot would move in one step.
            if (glm::distance(now[i], before[i]) > 1e-5f) {
                ++moved;
            }
        }
        EXPECT_LE(moved, 1) << "step " << step;
        // Compares with the previous frame rather than the start, so `moved` counts the feet in
        // motion right now.
        before = now;
    }
    const std::vector<Vector3> after = Feet(*animation);
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        // Every foot has stepped forward with the body and stands on the floor again.
        EXPECT_GT(after[i].z - planted[i].z, 0.5f);
        // The margin leaves room for a foot that is still lifted on the last frame.
        EXPECT_NEAR(after[i].y, 0.0f, 0.2f);
        // Counts feet that ended somewhere else, not the steps they took, so the total cannot
        // exceed 4.
        landings += after[i] != planted[i] ? 1 : 0;
    }
    EXPECT_EQ(landings, 4);
}

TEST_F(SpiderTest, BodyTiltsToThePlaneOfItsFeetOnlyWithFourLegsAndTheOptionOn) {
    struct Case {
        const char* name;
        int legs;
        bool orientation;
        bool tilts;
    };
    const Case cases[] = {
        {"four legs", 4, true, true}, {"option off", 4, false, false}, {"three legs", 3, true, false}};
    const float slope = 0.5f; // feet on the plane y = slope * x
    const Vector3 slopeNormal = glm::normalize(Vector3(-slope, 1.0f, 0.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpiderProceduralAnimation* animation = MakeLegs(nullptr, c.legs);
        animation->bodyOrientation = c.orientation;
        // A step size far beyond any distance here keeps the feet from stepping off the slope
        // while the body turns.
        animation->stepSize = 10.0f;
        for (const Ref<Transform>& foot : animation->legTargets) {
            // Feet at x = -0.5 and 0.5 go to y = -0.25 and 0.25, a slope of about 26.6 degrees.
            Vector3 p = foot->position();
            foot->SetPosition({p.x, slope * p.x, p.z});
        }
        // Two seconds in all, enough for a gradual tilt to come to rest.
        Frames(100, kStep);
        const Transform& body = *animation->transform();
        if (c.tilts) {
            EXPECT_GT(glm::dot(body.up(), slopeNormal), 0.999f);
            // The plane rises only along X, so tilting to it must leave the forward direction
            // alone.
            EXPECT_NEAR(glm::dot(body.forward(), axis::Forward), 1.0f, 1e-3f);
        } else {
            EXPECT_GT(glm::dot(body.up(), axis::Up), 0.99999f);
        }
        Destroy(body.parent()->gameObject());
        Frame();
    }
}

} // namespace
