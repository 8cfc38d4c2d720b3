/*
 * Checks small scenery components: a randomly planted forest, detail level thresholds, a clock, a
 * proximity particle trigger and a fan. Most tests configure a component after adding it and then
 * run a frame or more, because its work happens once the world advances. The lattice formula and
 * the clock hands are instead driven by direct calls, which keeps frame time and the real time of
 * day out of the results. Random planting is checked through bounds and lattice membership rather
 * than exact positions.
 */
#include "game/effects/Fan.h"
#include "game/effects/ForestMaker.h"
#include "game/effects/LodChangerHelpScript.h"
#include "game/effects/QA_Clock.h"
#include "game/effects/QA_ParticleSystemPlay.h"

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LODGroup.h"
#include "engine/scene/Templates.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace engine;
using namespace game;

namespace {

class WorldDressingTest : public testing_support::WorldTest {
protected:
    // Finds planted trees by object name, which works because the template registered in
    // `MakeForest` names each object it creates "Tree".
    std::vector<SceneObject*> Trees() {
        std::vector<SceneObject*> trees;
        world.ForEachObject([&](SceneObject& object) {
            if (object.name() == "Tree") {
                trees.push_back(&object);
            }
        });
        return trees;
    }

    // Only prepares the forest. Planting waits for the first frame, so a test can still change a
    // setting after this call, as the one without a template does.
    ForestMaker* MakeForest(int amount, float radius) {
        world.templates().Register("Tree", [] { return SceneObject::Create("Tree"); });
        SceneObject* maker = Make("forest");
        auto* forest = maker->AddComponent<ForestMaker>();
        forest->m_treeTemplate = "Tree";
        forest->m_amount = amount;
        forest->m_radiusDistance = radius;
        forest->m_ground = Make("ground");
        return forest;
    }

    // Wraps the angle into -180 to 180, so a hand turned by -15 degrees reads -15 even when the
    // transform reports 345.
    static float ZAngle(const Ref<SceneObject>& hand) {
        return Mathf::DeltaAngle(0.0f, hand->transform()->localEulerAngles().z);
    }
};

TEST(ForestLattice, OddRowsShiftByHalfACell) {
    struct Case {
        int i, j;
        Vector3 point;
    };
    // With a radius of 2, columns are 4 apart and odd rows shift by 2. Rows are 2 + sqrt(3), about
    // 3.732, apart. Row -1 shifts by +2 just as row 1 does, which a plain remainder test for 1
    // would miss, since -1 % 2 is -1 in C++.
    const Case cases[] = {
        {0, 0, {0, 0, 0}},        {1, 0, {4, 0, 0}},        {0, 1, {2, 0, 3.732f}},
        {0, -1, {2, 0, -3.732f}}, {-1, 2, {-4, 0, 7.464f}}, {2, -2, {8, 0, -7.464f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.i << "," << c.j);
        const Vector3 point = ForestMaker::LatticePoint(c.i, c.j, 2.0f);
        EXPECT_NEAR(glm::distance(point, c.point), 0.0f, 1e-4f);
    }
}

TEST_F(WorldDressingTest, ForestFillsTheLatticeAroundTheOriginOnAGroundSizedToIt) {
    ForestMaker* forest = MakeForest(4, 2.0f);
    Frame();
    // Both sides measure ten lattice cells: 10 * 4 = 40 across the columns and 10 * 3.732 = 37.32
    // across the rows.
    EXPECT_NEAR(glm::distance(forest->m_ground->transform()->localScale(), Vector3(40.0f, 1.0f, 37.32f)),
                0.0f, 1e-3f);
    const std::vector<SceneObject*> trees = Trees();
    EXPECT_GT(trees.size(), 0u);
    // Indices from -2 to 2 give 5 * 5 = 25 points, so the strict bound means at least one of them
    // stays bare.
    EXPECT_LT(trees.size(), 25u);
    for (SceneObject* tree : trees) {
        const Vector3 position = tree->transform()->position();
        bool onLattice = false;
        for (int i = -2; i <= 2; ++i) {
            for (int j = -2; j <= 2; ++j) {
                // The tree's indices are unknown, so its position is compared with all 25
                // candidates.
                onLattice =
                    onLattice || glm::distance(position, ForestMaker::LatticePoint(i, j, 2.0f)) < 1e-4f;
            }
        }
        EXPECT_TRUE(onLattice);
        const Vector3 scale = tree->transform()->localScale();
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(scale.x, scale.z);
        EXPECT_GE(scale.x, 1.0f);
        EXPECT_LE(scale.x, 1.5f);
        const Vector3 angles = tree->transform()->eulerAngles();
        // Euler angles may come back as 350 for a tilt of -10, so they are wrapped before the
        // limit is applied.
        EXPECT_LE(std::fabs(Mathf::DeltaAngle(0.0f, angles.x)), 10.0f + 1e-3f);
        EXPECT_LE(std::fabs(Mathf::DeltaAngle(0.0f, angles.z)), 10.0f + 1e-3f);
    }
}

TEST_F(WorldDressingTest, EmptyForestFlattensTheGroundAndPlantsAtMostTheOrigin) {
    ForestMaker* forest = MakeForest(0, 2.0f);
    Frame();
    // Width and depth scale with the amount and drop to zero, while the height keeps its 1.
    EXPECT_EQ(forest->m_ground->transform()->localScale(), Vector3(0.0f, 1.0f, 0.0f));
    const std::vector<SceneObject*> trees = Trees();
    // Whether the origin gets a tree is left to chance, so both none and one are accepted.
    ASSERT_LE(trees.size(), 1u);
    for (SceneObject* tree : trees) {
        EXPECT_EQ(tree->transform()->position(), Vector3(0.0f));
    }
}

TEST_F(WorldDressingTest, ForestWithoutTemplateLeavesTheGroundAlone) {
    ForestMaker* forest = MakeForest(4, 2.0f);
    // Cleared before the first frame, so the forest never sees a template. The unchanged ground
    // scale shows that it gives up before resizing anything.
    forest->m_treeTemplate = {};
    Frame();
    EXPECT_EQ(forest->m_ground->transform()->localScale(), Vector3(1.0f));
    EXPECT_TRUE(Trees().empty());
}

TEST_F(WorldDressingTest, RoadDetailLevelsSwitchEarlierAndTheCountIsLogged) {
    // Must exist before the frame that logs the count, or the line would not be captured.
    LogCapture log;
    auto* road = Make("road")->AddComponent<LODGroup>();
    road->SetLODs({LOD{0.6f, {}}, LOD{0.5f, {}}, LOD{0.1f, {}}});
    auto* helper = Make("helper")->AddComponent<LodChangerHelpScript>();
    helper->roadLods.push_back(road);
    Frame();
    const std::vector<LOD> lods = road->GetLODs();
    ASSERT_EQ(lods.size(), 3u);
    // The first two thresholds drop by 0.2 and the last keeps its 0.1. The logged "3" is the
    // number of levels, as there is only one road.
    EXPECT_FLOAT_EQ(lods[0].screenRelativeTransitionHeight, 0.4f);
    EXPECT_FLOAT_EQ(lods[1].screenRelativeTransitionHeight, 0.3f);
    EXPECT_FLOAT_EQ(lods[2].screenRelativeTransitionHeight, 0.1f);
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "3"), log.lines().end());
}

TEST_F(WorldDressingTest, ClockHandsSweepOrJumpWithTheTimeOfDay) {
    struct Case {
        bool analog;
        float hours, minutes, seconds; // hand angles, degrees in [-180, 180]
    };
    // 13:30:15.5
    const double timeOfDay = 13 * 3600.0 + 30 * 60.0 + 15.5;
    // Sweeping hands use fractions: 15.5 s * 6 = 93, and 13.5043 h * 30 = 405.129, which wraps to
    // 45.129. Jumping hands use whole units: 15 * 6 = 90, 30 * 6 = 180, and 13 * 30 = 390, which
    // wraps to 30.
    const Case cases[] = {
        {true, Mathf::DeltaAngle(0.0f, 405.12917f), Mathf::DeltaAngle(0.0f, 4861.55f), 93.0f},
        {false, 30.0f, 180.0f, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.analog);
        SceneObject* face = Make("clock");
        auto* clock = face->AddComponent<QA_Clock>();
        clock->hours = Make("hours", face);
        clock->minutes = Make("minutes", face);
        clock->seconds = Make("seconds", face);
        clock->analog = c.analog;
        // No frame runs in this test, so this call alone places the hands.
        clock->ShowTimeOfDay(timeOfDay);
        EXPECT_NEAR(ZAngle(clock->hours), c.hours, 0.01f);
        // Half a turn can read as 180 or -180, so only the size of the angle is compared.
        EXPECT_NEAR(std::fabs(ZAngle(clock->minutes)), std::fabs(c.minutes), 0.01f);
        EXPECT_NEAR(ZAngle(clock->seconds), c.seconds, 0.01f);
    }
}

TEST_F(WorldDressingTest, ProximityParticlesPlayOnlyForThePlayer) {
    for (const char* tag : {"Player", "Untagged"}) {
        SCOPED_TRACE(tag);
        SceneObject* spot = Make("spot");
        auto* particles = spot->AddComponent<ParticleSystem>();
        // Stopped first, so that particles found playing later must have been started by the
        // trigger.
        particles->Stop();
        auto* trigger = spot->AddComponent<SphereCollider>();
        spot->AddComponent<QA_ParticleSystemPlay>();
        Frame();
        EXPECT_TRUE(trigger->isTrigger());
        EXPECT_FLOAT_EQ(trigger->radius(), 1.2f);

        SceneObject* walker = Make("walker");
        walker->SetTag(tag);
        // The walker's sphere spans 0.7 to 1.3 from the spot and so overlaps the trigger's radius
        // of 1.2.
        walker->transform()->SetPosition({1.0f, 0.0f, 0.0f});
        walker->AddComponent<SphereCollider>()->SetRadius(0.3f);
        // Kinematic, so gravity does not carry the walker out of the trigger.
        walker->AddComponent<Rigidbody>()->SetIsKinematic(true);
        Frames(5);
        EXPECT_EQ(particles->isPlaying(), std::string(tag) == "Player");
        // The first walker carries the player tag. Left standing, it would set off the second spot
        // and spoil the untagged case.
        Destroy(spot);
        Destroy(walker);
        Frame();
    }
}

TEST_F(WorldDressingTest, FanSpinsItsBladesAndLoopsItsHead) {
    SceneObject* fan = Make("fan");
    auto* head = fan->AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>();
    // The fan and the checks find the clip by this name.
    clip->name = "Swivel";
    head->SetClip(clip);
    auto* spinner = fan->AddComponent<Fan>();
    spinner->fanBlades = Make("blades", fan);
    spinner->fanSpeed = 3.0f;
    spinner->fanHeadSpeed = 0.5f;
    Simulate(0.5f);
    // Half a second at speed 3 gives -15 degrees, so the blades turn at ten times `fanSpeed` in
    // degrees per second, toward negative Z.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, spinner->fanBlades->transform()->localEulerAngles().z), -15.0f,
                0.01f);
    EXPECT_TRUE(head->IsPlaying("Swivel"));
    EXPECT_FLOAT_EQ((*head)["Swivel"].speed, 0.5f);
    // Still playing after 3.5 seconds in total, which shows that the head's clip repeats instead
    // of running once.
    Simulate(3.0f);
    EXPECT_TRUE(head->IsPlaying("Swivel"));
}

} // namespace
