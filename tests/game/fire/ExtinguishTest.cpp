/*
 * Checks how water puts a burning object out and what follows from it. IncrementalExtinguish takes
 * doses that open, drag or widen one wet area per object; when its radius passes a fifth of the
 * object's size, the object counts as extinguished and its burn-out begins. From there the tests
 * follow the result to the icon, the HUD, the quest count and the mission's end. Doses take effect
 * at once, while destruction and drying need frames to pass.
 */
#include "game/fire/FireTestScene.h"

#include "engine/render/FirePropertyNames.h"
#include "engine/scene/SceneManager.h"
#include "game/missions/FiredObject.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/ui/UIManager.h"

using namespace engine;
using namespace Cindral;

namespace {

// The arguments of one IncrementalExtinguish call. The start radius sets the size of a newly
// opened area and also decides whether a later hit counts as inside, at the edge or far away.
struct Dose {
    Vector3 position;
    float startRadius;
    float increment;
};

class ExtinguishTest : public fire_testing::FireTestScene {
protected:
    void SetUp() override { MakeFlameEngine(); }

    /// A burning crate at the origin whose extinguish threshold is a fifth of `size`.
    FlammableObject* BurningCrate(const std::string& name = "crate", const Vector3& position = {0, 0.5f, 0},
                                  float size = 100.0f) {
        FlammableObject* crate = MakeCrate(name, position, [size](FlammableObject& f) {
            f.customizeSize = true;
            f.customApproxSize = size;
        });
        crate->SetOnFireFromCenter();
        // Runs after ignition, so the crate has burnt for one frame before the first dose arrives.
        Frame();
        return crate;
    }

    /// Wets `crate` until it counts as extinguished (its size must be small).
    static void PutOut(FlammableObject& crate) {
        // The dose opens an area of radius 1, which is enough for sizes below 5. The default size
        // of 100 has a threshold of 20 and would keep burning.
        crate.IncrementalExtinguish(crate.transform()->position(), 1.0f, 0.0f);
    }
};

struct AreaCase {
    const char* name;
    std::vector<Dose> doses;
    Vector3 center;
    float radius;
};

class PutOutAreaTest : public ExtinguishTest, public testing::WithParamInterface<AreaCase> {};

TEST_P(PutOutAreaTest, DosesOpenDragOrWidenTheArea) {
    FlammableObject* crate = BurningCrate();
    for (const Dose& dose : GetParam().doses) {
        crate->IncrementalExtinguish(dose.position, dose.startRadius, dose.increment);
    }
    // Both the centre and the radius are checked after the last dose, so an error in an earlier
    // one carries through to the result.
    EXPECT_NEAR(glm::distance(crate->GetPutOutCenter(), GetParam().center), 0.0f, 1e-5f);
    EXPECT_NEAR(crate->GetPutOutRadius(), GetParam().radius, 1e-5f);
}

const Vector3 kHit(0.5f, 1.0f, 0.0f);

// A hit inside the area adds the increment and leaves the centre alone: 0.1 is within 0.3 - 0.1 =
// 0.2, so the radius becomes 0.3 + 0.02. A drag instead adds the distance the centre moved when
// that is larger: a gap of 0.5 moves it by 0.1 and the radius goes from 0.3 to 0.4, so the far
// side of the old area stays wet.
INSTANTIATE_TEST_SUITE_P(
    Doses, PutOutAreaTest,
    testing::Values(
        AreaCase{"first dose opens an area at the hit", {{kHit, 0.1f, 0.01f}}, kHit, 0.1f},
        // 0.05 > R - r0 = 0: the hit sphere pokes out, the centre moves a fifth of 0.05 toward it.
        AreaCase{"hit near the edge drags",
                 {{kHit, 0.1f, 0.01f}, {kHit + Vector3(0.05f, 0, 0), 0.1f, 0.01f}},
                 kHit + Vector3(0.01f, 0, 0),
                 0.11f},
        AreaCase{"hit at the centre widens", {{kHit, 0.1f, 0.01f}, {kHit, 0.1f, 0.01f}}, kHit, 0.11f},
        AreaCase{"hit well inside widens",
                 {{kHit, 0.3f, 0.01f}, {kHit + Vector3(0, 0.1f, 0), 0.1f, 0.02f}},
                 kHit,
                 0.32f},
        // 1.0 - 0.3 = 0.7 > 2 × 0.1: the old area is abandoned.
        AreaCase{"far hit starts afresh",
                 {{kHit, 0.3f, 0.01f}, {kHit + Vector3(0, 0, 1.0f), 0.1f, 0.01f}},
                 kHit + Vector3(0, 0, 1.0f),
                 0.1f},
        // Dragging is capped at the hit point: r0 far larger than the gap still moves 20 % of it.
        AreaCase{"drag is capped at the hit",
                 {{kHit, 0.3f, 0.01f}, {kHit + Vector3(0.5f, 0, 0), 0.3f, 0.01f}},
                 kHit + Vector3(0.1f, 0, 0),
                 0.4f}),
    [](const testing::TestParamInfo<AreaCase>& info) {
        // Test names may hold letters, digits and underscores. Spaces are the one thing replaced
        // here, so a new case name must not contain other punctuation, and it must be unique.
        std::string name = info.param.name;
        for (char& c : name) {
            if (c == ' ') {
                c = '_';
            }
        }
        return name;
    });

TEST_F(ExtinguishTest, DosesOnAnObjectThatIsNotBurningAreIgnored) {
    FlammableObject* crate = MakeCrate("crate", {0, 0.5f, 0});
    crate->IncrementalExtinguish({0, 0.5f, 0}, 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(crate->GetPutOutRadius(), 0.0f);
}

// A single dose has to reach the effect as the area's radius and centre, the steam position and
// one burst. The size is asserted first because the next line indexes the list.
TEST_F(ExtinguishTest, EveryDoseTellsTheEffectsAndSteamsTheFirstOne) {
    FlammableObject* crate = BurningCrate();
    crate->IncrementalExtinguish(kHit, 0.2f, 0.01f);
    ASSERT_EQ(FireEffects().size(), 1u);
    VisualEffect* effect = FireEffects()[0];
    EXPECT_FLOAT_EQ(effect->GetFloat(fire_effect::kPutOutAreaRadius), 0.2f);
    EXPECT_EQ(effect->GetVector3(fire_effect::kPutOutAreaCenter), kHit);
    EXPECT_EQ(effect->GetVector3(fire_effect::kSteamPos), kHit);
    EXPECT_EQ(effect->eventCount(fire_effect::kSteamBurst), 1);
}

struct ThresholdCase {
    std::vector<float> increments;
    bool extinguished;
};

class ThresholdTest : public ExtinguishTest, public testing::WithParamInterface<ThresholdCase> {};

// A crate of size 1 goes out once the area is wider than 0.2.
TEST_P(ThresholdTest, TheObjectGoesOutOnceTheAreaOutgrowsAFifthOfItsSize) {
    FlammableObject* crate = BurningCrate("crate", {0, 0.5f, 0}, 1.0f);
    // Opens the area at 0.1; an opening dose does not add its increment. The doses that follow hit
    // the same point, so they widen without dragging: 0.09 gives 0.19 and stays below 0.2, twice
    // 0.09 gives 0.28 and 0.15 gives 0.25.
    crate->IncrementalExtinguish(kHit, 0.1f, 0.0f);
    for (float increment : GetParam().increments) {
        crate->IncrementalExtinguish(kHit, 0.1f, increment);
    }
    EXPECT_EQ(crate->extinguished, GetParam().extinguished);
    // Going out moves the timer just past the start of burn-out. The exact comparison works
    // because no frame runs after the dose. The object stays on fire while it burns out.
    EXPECT_EQ(crate->onFireTimer == crate->burnOutStart_s + 0.1f, GetParam().extinguished);
    EXPECT_TRUE(crate->onFire);
}

INSTANTIATE_TEST_SUITE_P(Areas, ThresholdTest,
                         testing::Values(ThresholdCase{{0.09f}, false}, ThresholdCase{{0.09f, 0.09f}, true},
                                         ThresholdCase{{0.15f}, true}));

struct SizeCase {
    CalculationArea area;
    float crateSize;
    float startRadius;
    bool extinguished;
};

class MeasuredSizeTest : public ExtinguishTest, public testing::WithParamInterface<SizeCase> {};

// The size is the diagonal of the renderers' bounds, or of the box made from them.
TEST_P(MeasuredSizeTest, TheThresholdFollowsTheMeasuredSize) {
    FlammableObject* crate = MakeCrate(
        "crate", {0, 2, 0}, [](FlammableObject& f) { f.calculateFlammationAreaFromMesh = GetParam().area; },
        GetParam().crateSize);
    Frame();
    crate->SetOnFireFromCenter();
    // One opening dose with no increment makes the start radius the whole area, so the cases lie
    // just below and just above the threshold.
    crate->IncrementalExtinguish(crate->transform()->position(), GetParam().startRadius, 0.0f);
    EXPECT_EQ(crate->extinguished, GetParam().extinguished);
}

// A 1 m crate measures 1.73 m (threshold 0.346), a 2 m one 3.46 m (threshold 0.693).
INSTANTIATE_TEST_SUITE_P(Sizes, MeasuredSizeTest,
                         testing::Values(SizeCase{CalculationArea::None, 1.0f, 0.34f, false},
                                         SizeCase{CalculationArea::None, 1.0f, 0.35f, true},
                                         SizeCase{CalculationArea::Object, 2.0f, 0.68f, false},
                                         SizeCase{CalculationArea::Object, 2.0f, 0.70f, true}));

TEST_F(ExtinguishTest, PuttingOutStopsTheObjectsColliderBeingATrigger) {
    FlammableObject* crate = BurningCrate("crate", {0, 0.5f, 0}, 1.0f);
    crate->GetComponent<BoxCollider>()->SetIsTrigger(true);
    PutOut(*crate);
    EXPECT_TRUE(crate->extinguished);
    EXPECT_FALSE(crate->GetComponent<BoxCollider>()->isTrigger());
}

// A size of 5 has a threshold of 1. The area opens at 0.1 and gains 0.01 a hit, so it takes 90
// hits, or 9 s at ten a second. The tolerance leaves room for a hit more or less from rounding,
// and the 20 s limit ends the loop if the crate never goes out.
TEST_F(ExtinguishTest, WithDefaultsTenHitsASecondPutACrateOutAfterAboutNineSeconds) {
    FlammableObject* crate = BurningCrate("crate", {0, 0.5f, 0}, 5.0f);
    float seconds = 0.0f;
    crate->IncrementalExtinguish(kHit, 0.1f, 0.01f);
    while (!crate->extinguished && seconds < 20.0f) {
        Simulate(0.1f);
        seconds += 0.1f;
        crate->IncrementalExtinguish(kHit, 0.1f, 0.01f);
    }
    EXPECT_NEAR(seconds, 9.0f, 0.15f);
}

TEST_F(ExtinguishTest, AJetHeldStillJustOffItsFirstHitStillPutsTheObjectOut) {
    // Far from the origin, as in the city, where a vanishing drag toward the hit no longer moves
    // the area at all.
    const Vector3 at{131.0f, 0.8f, 259.0f};
    FlammableObject* crate = BurningCrate("crate", at, 5.0f);
    crate->IncrementalExtinguish(at, 0.3f, 0.01f);
    float seconds = 0.0f;
    while (!crate->extinguished && seconds < 20.0f) {
        Simulate(0.1f);
        seconds += 0.1f;
        // The hit lies 0.005 off the centre, so a drag would move it by 0.001 at most. The radius
        // must still gain the full 0.01: from 0.3 to 1 takes about 70 hits, or 7 s, within the
        // limit of 8.
        crate->IncrementalExtinguish(at + Vector3(0.0f, 0.005f, 0.0f), 0.3f, 0.01f);
    }
    EXPECT_TRUE(crate->extinguished) << "the area froze at " << crate->GetPutOutRadius();
    EXPECT_LT(seconds, 8.0f);
}

TEST_F(ExtinguishTest, WaterOnADyingFireOnlyHastensItAndCountsOnce) {
    FlammableObject* crate = BurningCrate("crate", {0, 0.5f, 0}, 1.0f);
    PutOut(*crate);
    ASSERT_EQ(game::QuestSystem::Instance()->currentIterations, 1);
    const float timer = crate->onFireTimer;
    crate->IncrementalExtinguish(crate->transform()->position(), 1.0f, 2.0f);
    // On an extinguished object a dose moves the burn-out timer forward by a quarter of the
    // increment times the fixed step. The quest count must not rise a second time.
    EXPECT_FLOAT_EQ(crate->onFireTimer, timer + 2.0f * 0.25f * Time::fixedDeltaTime());
    EXPECT_EQ(game::QuestSystem::Instance()->currentIterations, 1);
}

TEST_F(ExtinguishTest, AnObjectBurningOutByItselfCanNoLongerBeCounted) {
    FlammableObject* crate = BurningCrate("crate", {0, 0.5f, 0}, 1.0f);
    // Puts the timer past the start of burn-out by hand, as if the fire had run its course without
    // water.
    crate->onFireTimer = crate->burnOutStart_s + 0.5f;
    PutOut(*crate);
    EXPECT_FALSE(crate->extinguished);
    EXPECT_EQ(game::QuestSystem::Instance()->currentIterations, 0);
}

TEST_F(ExtinguishTest, PuttingOutRemovesTheIconAndUpdatesTheCount) {
    auto* hud = game::UIManager::Instance();
    hud->taskIteration = Make("count")->AddComponent<TextLabel>();
    hud->taskIterationBar = Make("bar")->AddComponent<Slider>();
    // No mission is started here, so the 4 in "1/4" is the bar's maximum.
    hud->taskIterationBar->SetMaxValue(4.0f);
    FlammableObject* crate = BurningCrate("crate", {0, 0.5f, 0}, 1.0f);
    Ref<SceneObject> icon = Make("icon");
    crate->fireIcon = icon.Get();
    PutOut(*crate);
    Frame();
    EXPECT_FALSE(icon);
    EXPECT_EQ(hud->taskIteration->text, "1/4");
    EXPECT_FLOAT_EQ(hud->taskIterationBar->value(), 1.0f);
}

TEST_F(ExtinguishTest, TheIconMarkShrinksUnderWaterAndSnapsBack) {
    FlammableObject* crate = BurningCrate();
    SceneObject* icon = Make("icon");
    Transform* mark = Make("mark", icon)->transform();
    // The default crate is large enough to survive these doses, otherwise the icon would be
    // removed. Each dose takes 0.1 off the mark, so three leave 0.7.
    crate->fireIcon = icon;
    for (int i = 0; i < 3; ++i) {
        crate->IncrementalExtinguish(kHit, 0.1f, 0.01f);
    }
    EXPECT_NEAR(mark->localScale().x, 0.7f, 1e-5f);
    EXPECT_NEAR(mark->localScale().z, 0.7f, 1e-5f);
    // A mark that has shrunk to nothing starts again at full size with the next dose.
    mark->SetLocalScale(Vector3(0.0f));
    crate->IncrementalExtinguish(kHit, 0.1f, 0.01f);
    EXPECT_EQ(mark->localScale(), Vector3(1.0f));
}

class MissionTest : public ExtinguishTest {
protected:
    // Sets a mission up by hand: the quest needs its count and its site, and the site needs the
    // fog that winning clears. The members are null until this has run.
    std::shared_ptr<game::Quest> StartMission(int iterations) {
        site = Make("Site")->AddComponent<game::FiredObject>();
        fog = Make("Fog");
        site->fireFog = fog;
        auto quest = std::make_shared<game::Quest>();
        quest->iterations = iterations;
        quest->firedObject = site;
        game::QuestSystem::Instance()->currentQuest = quest;
        auto* hud = game::UIManager::Instance();
        panel = Make("Quest panel");
        hud->questRoot = panel;
        return quest;
    }

    game::FiredObject* site = nullptr;
    SceneObject* fog = nullptr;
    SceneObject* panel = nullptr;
};

// Two of three crates change the count alone. The third completes the site, hides the fog and the
// panel and sets the count back to 0, ready for another mission.
TEST_F(MissionTest, TheMissionIsWonOnTheObjectThatReachesItsCount) {
    StartMission(3);
    std::vector<FlammableObject*> crates;
    for (int i = 0; i < 3; ++i) {
        crates.push_back(BurningCrate("crate " + std::to_string(i), {3.0f * i, 0.5f, 0}, 1.0f));
    }
    PutOut(*crates[0]);
    PutOut(*crates[1]);
    EXPECT_EQ(game::QuestSystem::Instance()->currentIterations, 2);
    EXPECT_FALSE(site->questCompleted);
    EXPECT_TRUE(fog->activeSelf());
    EXPECT_TRUE(panel->activeSelf());

    PutOut(*crates[2]);
    EXPECT_TRUE(site->questCompleted);
    EXPECT_FALSE(fog->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(game::QuestSystem::Instance()->currentIterations, 0);
}

TEST_F(MissionTest, WithoutAMissionTheCountOnlyRises) {
    FlammableObject* crate = BurningCrate("crate", {0, 0.5f, 0}, 1.0f);
    PutOut(*crate);
    EXPECT_EQ(game::QuestSystem::Instance()->currentIterations, 1);
}

TEST_F(MissionTest, TheTutorialCountsButNeverWins) {
    world.scenes().Register(2, "Tutorial", [](Scene&) {});
    world.scenes().LoadScene(2);
    ASSERT_EQ(SceneManager::Get().GetActiveScene()->buildIndex(), 2);
    // The engine from SetUp was made before the load, so another is made for the new scene. The
    // mission and the crate come after it for the same reason.
    MakeFlameEngine();
    StartMission(1);
    FlammableObject* crate = BurningCrate("crate", {0, 0.5f, 0}, 1.0f);
    PutOut(*crate);
    EXPECT_TRUE(crate->extinguished);
    // The count has reached the mission's target of 1 but is not reset, which shows that the
    // winning step was left out.
    EXPECT_EQ(game::QuestSystem::Instance()->currentIterations, 1);
    EXPECT_FALSE(site->questCompleted);
    EXPECT_TRUE(fog->activeSelf());
}

TEST_F(ExtinguishTest, AfterFiveDrySecondsTheAreaShrinksAtAHundredthOfTheSpread) {
    FlammableObject* crate = BurningCrate();
    crate->fireCrawlSpeed = 0.0f;
    // A hundredth of a spread of 10 is 0.1 a second, and with no crawl the spread stays at 10.
    // Nothing shrinks in the first 5 s; of the 7 s in total, 2 s of drying take 0.2 off the 0.5.
    crate->fireSpread = 10.0f;
    crate->IncrementalExtinguish(kHit, 0.5f, 0.0f);
    Simulate(4.9f);
    EXPECT_FLOAT_EQ(crate->GetPutOutRadius(), 0.5f);
    Simulate(2.1f);
    EXPECT_NEAR(crate->GetPutOutRadius(), 0.3f, 0.01f);
}

TEST_F(ExtinguishTest, AnExtinguishedObjectIsDeletedNextFrameWhenItDeletesAfterBurnOut) {
    FlammableObject* crate = BurningCrate("crate", {0, 0.5f, 0}, 1.0f);
    crate->deleteAfterBurnout = true;
    // Only this reference may be used after the frame, since `crate` points into the deleted
    // object. It turns false once the object is gone.
    Ref<SceneObject> object = crate->gameObject();
    PutOut(*crate);
    ASSERT_TRUE(object);
    Frame();
    EXPECT_FALSE(object);
}

} // namespace
