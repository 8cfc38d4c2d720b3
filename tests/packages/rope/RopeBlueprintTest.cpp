/*
 * Tests how a rope blueprint turns a path of control points into particles, and how edits to the
 * path make it stale. Generation is a coroutine that the solver runs over several frames. Edits on
 * the path are announced by FlushEvents, which clears the generated state, so a new Generate run
 * is needed before isGenerated() holds again.
 */
#include "RopeScene.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rope_tests {
namespace {

using engine::Vector3;

class RopeBlueprintTest : public RopeScene {};

std::vector<std::string> Names(const rope::RopePath& path) {
    std::vector<std::string> names;
    for (const auto& point : path.controlPoints()) {
        names.push_back(point.name);
    }
    return names;
}

TEST_F(RopeBlueprintTest, GenerationTakesSeveralFramesAndKeepsTheOldParticlesUntilDone) {
    auto blueprint = MakeBlueprint({{0, 0, 0}, {3, 0, 0}});
    ASSERT_TRUE(blueprint->isGenerated());
    const auto before = blueprint->particles().size();

    blueprint->path.RemoveControlPoint(1);
    // The new end is ten times as far away. At 0.2 m per particle that is about 150 steps, enough
    // work that two frames do not finish it.
    blueprint->path.AddControlPoint({30, 0, 0}, Vector3(0.0f), Vector3(0.0f), Vector3(0, 1, 0), 0.1f, 0.1f,
                                    kThickness, 1, engine::Color::White(), "Far");
    blueprint->path.FlushEvents();
    solver->StartCoroutine(blueprint->Generate());
    Frame();
    Frame();

    EXPECT_FALSE(blueprint->isGenerated());
    // The old 16 particles stay readable during the run; the new set replaces them when it is
    // complete.
    EXPECT_EQ(blueprint->particles().size(), before);
    Frames(10);
    ASSERT_TRUE(blueprint->isGenerated());
    EXPECT_GT(blueprint->particles().size(), before);
}

TEST_F(RopeBlueprintTest, StraightPathGivesEvenlySpacedParticlesEndToEnd) {
    auto blueprint = MakeBlueprint({{0, 1, 0}, {3, 1, 0}});

    // thickness 0.1 at resolution 0.5: one particle every 0.2 m.
    const auto& particles = blueprint->particles();
    // 3 m at 0.2 m per step gives 15 gaps, and so 16 particles with both ends included.
    ASSERT_EQ(particles.size(), 16u);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        EXPECT_NEAR(particles[i].position.x, 0.2f * static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(particles[i].position.y, 1.0f, 1e-4f);
        EXPECT_NEAR(particles[i].position.z, 0.0f, 1e-4f);
    }
    EXPECT_NEAR(blueprint->restLength(), 3.0f, 1e-3f);
    ASSERT_EQ(blueprint->groups().size(), 2u);
    EXPECT_EQ(blueprint->groups()[0]->name, "Hook0");
    // Each control point has a group naming the particle that sits on it, here the first and the
    // last of the 16.
    EXPECT_EQ(blueprint->groups()[0]->particleIndices, std::vector<int>{0});
    EXPECT_EQ(blueprint->groups()[1]->particleIndices, std::vector<int>{15});
}

TEST_F(RopeBlueprintTest, HandlesBendTheSpanAndParticlesStayEvenAlongIt) {
    auto blueprint = std::make_shared<rope::RopeBlueprint>();
    blueprint->resolution = kResolution;
    // Empties the path, default points included, before the two curved points are added.
    blueprint->path.Clear();
    blueprint->path.AddControlPoint({0, 0, 0}, Vector3(0.0f), {0, 1, 0}, {0, 1, 0}, 0.1f, 0.1f, kThickness, 1,
                                    engine::Color::White(), "A");
    // The first point's handle is its second vector, on the leaving side, and this point's is its
    // first, on the arriving side. Heights of 0, 1, 1 and 0 on a cubic curve give 0.375 + 0.375 =
    // 0.75 in the middle.
    blueprint->path.AddControlPoint({2, 0, 0}, {0, 1, 0}, Vector3(0.0f), {0, 1, 0}, 0.1f, 0.1f, kThickness, 1,
                                    engine::Color::White(), "B");
    solver->StartCoroutine(blueprint->Generate());
    Frames(3);

    ASSERT_TRUE(blueprint->isGenerated());
    const auto& particles = blueprint->particles();
    ASSERT_GT(particles.size(), 10u);
    EXPECT_NEAR(glm::distance(particles.front().position, Vector3(0, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(particles.back().position, Vector3(2, 0, 0)), 0.0f, 1e-4f);
    // Handles of 1 m straight up make an arch 0.75 m high at its middle.
    EXPECT_NEAR(particles[particles.size() / 2].position.y, 0.75f, 0.05f);
    const auto& lengths = blueprint->restLengths();
    const auto [shortest, longest] = std::minmax_element(lengths.begin(), lengths.end());
    // Even steps in the curve's parameter would bunch the particles up in places; gaps within 1 cm
    // of each other show that they are spaced by length.
    EXPECT_LT(*longest - *shortest, 0.01f);
    // The straight distance is 2 m, so the rest length must come from the curve and not from its
    // end points.
    EXPECT_GT(blueprint->restLength(), 2.5f);
}

TEST_F(RopeBlueprintTest, PathsWithFewerThanTwoPointsGenerateNothing) {
    for (int points : {0, 1}) {
        SCOPED_TRACE(points);
        // Created anew in each pass, so a message from the run with no points cannot satisfy the
        // run with one.
        engine::LogCapture log;
        std::vector<Vector3> positions;
        for (int i = 0; i < points; ++i) {
            positions.push_back({static_cast<float>(i), 1, 0});
        }
        // Generation does not succeed here, so the helper uses up its frame limit and hands the
        // rope a blueprint that is not generated.
        auto* rope = MakeRope(positions);
        Simulate(0.2f);

        EXPECT_FALSE(rope->blueprint()->isGenerated());
        EXPECT_TRUE(rope->blueprint()->particles().empty());
        EXPECT_EQ(rope->particleCount(), 0);
        EXPECT_TRUE(log.Contains("needs at least two control points"));
        EXPECT_EQ(rope->blueprint()->GetGroup(0), nullptr);
    }
}

TEST_F(RopeBlueprintTest, ControlPointsAreEditedByIndex) {
    rope::RopePath path;
    // A new path starts with two default points. ClearDefaultPoints removes just those, even after
    // others were added.
    ASSERT_EQ(path.controlPointCount(), 2);
    const auto add = [&](const std::string& name) {
        path.AddControlPoint(Vector3(0.0f), Vector3(0.0f), Vector3(0.0f), {0, 1, 0}, 0.1f, 0.1f, 0.1f, 1,
                             engine::Color::White(), name);
    };
    add("Hook0");
    add("Hook1");
    path.ClearDefaultPoints();
    EXPECT_EQ(Names(path), (std::vector<std::string>{"Hook0", "Hook1"}));

    struct Case {
        int index;
        bool removed;
        std::vector<std::string> after;
    };
    add("Hook2");
    // The cases run in turn on the same path. Indices 3 and -1 lie outside and change nothing.
    // Removing index 1 twice takes Hook1 and then Hook2, which moved down into its place; a third
    // try finds nothing there.
    for (const Case& c : {Case{3, false, {"Hook0", "Hook1", "Hook2"}},
                          Case{-1, false, {"Hook0", "Hook1", "Hook2"}}, Case{1, true, {"Hook0", "Hook2"}},
                          Case{1, true, {"Hook0"}}, Case{1, false, {"Hook0"}}, Case{0, true, {}}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(path.RemoveControlPoint(c.index), c.removed);
        EXPECT_EQ(Names(path), c.after);
    }
    add("Hose1");
    EXPECT_EQ(path.GetControlPoint(0).name, "Hose1");
}

TEST_F(RopeBlueprintTest, FlushedEditsMarkTheBlueprintStaleOnce) {
    auto blueprint = MakeBlueprint({{0, 0, 0}, {1, 0, 0}});
    int calls = 0;
    // Added after the helper has flushed its own edits, so only the ones below are counted.
    blueprint->path.AddChangedListener([&] { ++calls; });

    blueprint->path.RemoveControlPoint(1);
    blueprint->path.AddControlPoint({0, 0, 1}, Vector3(0.0f), Vector3(0.0f), {0, 1, 0}, 0.1f, 0.1f,
                                    kThickness, 0, engine::Color::White(), "Hose1");
    // Edits alone do not make the blueprint stale; the flush does. Both edits reach the listener
    // as one call, and the second flush has nothing left to report.
    EXPECT_TRUE(blueprint->isGenerated());
    blueprint->path.FlushEvents();
    blueprint->path.FlushEvents();

    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(blueprint->isGenerated());
}

TEST_F(RopeBlueprintTest, GenerationNeedsASharedOwner) {
    engine::LogCapture log;
    // A local object has no shared owner, so Generate returns an invalid coroutine and logs the
    // reason instead of starting.
    rope::RopeBlueprint unowned;
    EXPECT_FALSE(unowned.Generate().valid());
    EXPECT_TRUE(log.Contains("std::shared_ptr"));
}

} // namespace
} // namespace rope_tests
