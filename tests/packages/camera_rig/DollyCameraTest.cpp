/*
 * Checks where a dolly camera stands and looks for a given pathPosition. That position counts
 * waypoints, with fractions between them, and State() turns it into a world pose directly, so no
 * frame has to pass between setting a value and reading the result.
 */
#include "packages/camera_rig/DollyCamera.h"
#include "packages/camera_rig/DollyPath.h"

#include "support/TestWorld.h"

#include <glm/geometric.hpp>

using camera_rig::DollyCamera;
using camera_rig::DollyPath;

namespace {

class DollyCameraTest : public testing_support::WorldTest {
protected:
    DollyPath* path = Make("title path")->AddComponent<DollyPath>();
    DollyCamera* dolly = Make("title camera")->AddComponent<DollyCamera>();

    void SetUp() override {
        path->transform()->SetPosition({0, 5, 0});
        // Waypoints are local to the path object: with it at height 5, {10, 0, 0} lies at {10, 5,
        // 0} in the world.
        path->waypoints = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
        dolly->path = path;
    }
};

TEST_F(DollyCameraTest, RidesAStraightTrackEvenlyByTrackPositionAndStaysOnIt) {
    struct Case {
        bool looped;
        float position;
        engine::Vector3 expected;
    };
    const Case cases[] = {
        {false, 0.0f, {0, 5, 0}},  {false, 0.5f, {5, 5, 0}},  {false, 2.25f, {22.5f, 5, 0}},
        {false, 3.0f, {30, 5, 0}}, {false, 7.0f, {30, 5, 0}}, {false, -1.0f, {0, 5, 0}},
        {true, 2.0f, {20, 5, 0}},  {true, 4.0f, {0, 5, 0}},   {true, 6.0f, {20, 5, 0}},
    };
    // Position 2.25 is a quarter of the way from x 20 to 30, so 22.5. An open track clamps, 7 to 3
    // and -1 to 0, while a looped one wraps at 4, so 6 lands on waypoint 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "looped " << c.looped << " position " << c.position);
        path->looped = c.looped;
        dolly->pathPosition = c.position;
        EXPECT_LT(glm::distance(dolly->State().position, c.expected), 1e-4f);
    }
    path->looped = false;
    EXPECT_FLOAT_EQ(path->maxPosition(), 3.0f);
    // Closing the loop adds the stretch from the last waypoint back to the first, so four
    // waypoints span 4 instead of 3.
    path->looped = true;
    EXPECT_FLOAT_EQ(path->maxPosition(), 4.0f);
}

TEST_F(DollyCameraTest, FacesAlongTheTrackOrTheLookAtTarget) {
    dolly->pathPosition = 1.5f;
    EXPECT_LT(glm::distance(dolly->State().rotation * engine::axis::Forward, engine::Vector3(1, 0, 0)),
              1e-3f);
    auto* garage = Make("garage")->transform();
    // Position 1.5 is {15, 5, 0} in the world, so this target lies straight along +Z from the
    // camera.
    garage->SetPosition({15, 5, 10});
    dolly->lookAt = garage;
    EXPECT_LT(glm::distance(dolly->State().rotation * engine::axis::Forward, engine::Vector3(0, 0, 1)),
              1e-4f);
}

TEST_F(DollyCameraTest, ACurvedTrackPassesThroughEveryWaypoint) {
    path->waypoints = {{0, 0, 0}, {4, 0, 3}, {0, 2, 6}, {-5, 1, 1}};
    for (int i = 0; i < path->waypointCount(); ++i) {
        dolly->pathPosition = static_cast<float>(i);
        // Whole positions must hit the waypoints themselves; a curve that merely passes near them
        // fails here.
        EXPECT_LT(glm::distance(dolly->State().position,
                                path->waypoints[static_cast<std::size_t>(i)] + engine::Vector3(0, 5, 0)),
                  1e-4f)
            << "waypoint " << i;
    }
}

} // namespace
