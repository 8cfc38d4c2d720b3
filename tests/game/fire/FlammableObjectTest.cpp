/*
 * Checks how a single flammable object collects ignition doses, burns, burns out and is finally
 * deleted, cleared or reset. The fixture creates the flame engine first, then a test makes a crate
 * whose settings are passed as a lambda, lights it, and advances simulated time to just before and
 * just after a threshold. Results are read from the object's own fields and from the scene's lists
 * of fire effects, triggers and sounds, so that state and visible fire are compared with each
 * other. Further tests cover fires lit at start-up, the fire icons, flammable areas computed from
 * the mesh, and delayed callbacks.
 */
#include "game/fire/FireTestScene.h"

#include "engine/core/Log.h"
#include "engine/render/FirePropertyNames.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/fire/FlameTriggerCallbacks.h"

using namespace engine;
using namespace Cindral;

namespace {

/// Gives one ignition dose per frame.
class Igniter : public Component {
public:
    // The target has to stay alive for as long as the igniter gets updates, because Update uses
    // the reference without testing it first.
    Igniter(FlammableObject* target, float power) : target_(target), power_(power) {}
    // The dose lands on the object's own position, so distance plays no part in these tests and
    // power alone sets the gain.
    void Update() override { target_->TryToSetOnFire(target_->transform()->position(), power_); }

private:
    Ref<FlammableObject> target_;
    float power_;
};

class FlammableObjectTest : public fire_testing::FireTestScene {
protected:
    // The engine has to exist before a test creates its first crate, since some crates are already
    // lit while they are being made.
    void SetUp() override { MakeFlameEngine(); }

    /// Moves a burning object into burn-out by hand.
    static void PastBurnOutStart(FlammableObject& flammable) {
        // One second is added because the limit itself does not count as past: a dose given at
        // exactly burnOutStart_s leaves the fire unchanged.
        flammable.onFireTimer = flammable.burnOutStart_s + 1.0f;
    }
};

// One row of the ignition table: the dose given each frame, how many frames it is given for, and
// whether the object must be burning afterwards.
struct IgnitionCase {
    float power;
    int frames;
    bool burning;
};

class IgnitionTest : public FlammableObjectTest, public testing::WithParamInterface<IgnitionCase> {};

TEST_P(IgnitionTest, DosesOncePerFrameGainTwicePowerMinusOneTimesDeltaTime) {
    FlammableObject* crate =
        MakeCrate("crate", {0, 0.5f, 0}, [](FlammableObject& f) { f.ignitionTime = 1.0f; });
    // The igniter doses from its own Update, so the number of frames run is also the number of
    // doses given.
    Make("igniter")->AddComponent<Igniter>(crate, GetParam().power);
    Frames(GetParam().frames);
    EXPECT_EQ(crate->onFire, GetParam().burning);
    // Progress is compared with the ignition time of 1 s just for objects that did not light. At
    // 60 frames a second, six doses of power 5 reach 6 × 9 / 60 = 0.9, which is still short of it.
    if (!GetParam().burning) {
        EXPECT_LT(crate->GetCurrentIgnitionProgress(), 1.0f);
    }
}

// Power 5 gains 9 × dt a frame: the seventh frame (about 0.11 s) passes 1 s of ignition time.
// Power 0.5 only balances the decay and never gets anywhere.
INSTANTIATE_TEST_SUITE_P(Powers, IgnitionTest,
                         testing::Values(IgnitionCase{5.0f, 6, false}, IgnitionCase{5.0f, 7, true},
                                         IgnitionCase{0.5f, 600, false}));

// A dose adds twice its power times the frame time, and progress then drains by one second per
// second. At 60 frames a second a touch of power 30 gives 2 × 30 / 60 = 1 s, well below the 5 s
// needed, and 1.5 s of waiting is enough to drain it to zero.
TEST_F(FlammableObjectTest, ProgressFromASingleTouchFadesAway) {
    FlammableObject* crate =
        MakeCrate("crate", {0, 0.5f, 0}, [](FlammableObject& f) { f.ignitionTime = 5.0f; });
    Frame();
    crate->TryToSetOnFire({0, 0, 0}, 30.0f);
    // No frame runs between the touch and this check, so the full gain is seen before any decay.
    // The value is in seconds and is not divided by the ignition time.
    EXPECT_FLOAT_EQ(crate->GetCurrentIgnitionProgress(), 2.0f * 30.0f * kFrame);
    Simulate(1.5f);
    EXPECT_FLOAT_EQ(crate->GetCurrentIgnitionProgress(), 0.0f);
    EXPECT_FALSE(crate->onFire);
}

// The ignition time of 50 s shows that this call skips the gathering of progress. No frame is run
// before the checks, so the effect, the trigger and the sound must all be created within the call
// itself.
TEST_F(FlammableObjectTest, SetOnFireFromCenterIgnitesAtOnceAtTheObjectsPosition) {
    FlammableObject* crate =
        MakeCrate("crate", {3, 0.5f, -2}, [](FlammableObject& f) { f.ignitionTime = 50.0f; });
    crate->SetOnFireFromCenter();
    EXPECT_TRUE(crate->onFire);
    EXPECT_EQ(crate->GetFireOrigin(), Vector3(3, 0.5f, -2));
    EXPECT_EQ(FireEffects().size(), 1u);
    EXPECT_EQ(FireTriggers().size(), 1u);
    EXPECT_EQ(FireSounds().size(), 1u);
}

// The origin is kept relative to the object. The dose hits 0.5 to the right of the crate's centre,
// so after the move to x = 10 the origin must read 10.5.
TEST_F(FlammableObjectTest, TheFireOriginMovesWithTheObject) {
    FlammableObject* crate = MakeCrate("crate", {0, 0.5f, 0});
    crate->TryToSetOnFire({0.5f, 0.5f, 0}, 1.0f);
    crate->transform()->SetPosition({10, 0.5f, 0});
    EXPECT_EQ(crate->GetFireOrigin(), Vector3(10.5f, 0.5f, 0));
}

// One row of the reignition table: the rule in force, whether the fire counts as extinguished, and
// whether a late dose must start it afresh.
struct ReignitionCase {
    ReIgnitable rule;
    bool extinguished;
    bool reignites;
};

class ReignitionTest : public FlammableObjectTest, public testing::WithParamInterface<ReignitionCase> {};

TEST_P(ReignitionTest, ADoseAfterBurnOutStartFollowsTheRule) {
    FlammableObject* crate = MakeCrate("crate", {0, 0.5f, 0}, [](FlammableObject& f) {
        f.isReignitable = GetParam().rule;
        // With 100 s of ignition time, one dose of power 1 cannot light anything by gathered
        // progress, so a restart seen here can come from the reignition rule alone.
        f.ignitionTime = 100.0f;
    });
    crate->SetOnFireFromCenter();
    crate->extinguished = GetParam().extinguished;
    PastBurnOutStart(*crate);
    crate->TryToSetOnFire({0, 0, 0}, 1.0f);
    // The object is on fire whether or not it reignites, so this flag cannot tell the two outcomes
    // apart. The timer does that in the next check.
    EXPECT_TRUE(crate->onFire);
    // No frame has run since the timer was moved past burn-out start, so an exact zero means the
    // dose restarted the fire. Otherwise the timer still holds burnOutStart_s + 1.
    EXPECT_EQ(crate->onFireTimer == 0.0f, GetParam().reignites);
    // Reignition also clears the extinguished flag. When the rule refuses the dose, the flag keeps
    // the value it was given above.
    EXPECT_EQ(crate->extinguished, GetParam().extinguished && !GetParam().reignites);
}

// Rule No refuses in both states, Only_After_Extinguish follows the extinguished flag, and Always
// accepts in both states.
INSTANTIATE_TEST_SUITE_P(Rules, ReignitionTest,
                         testing::Values(ReignitionCase{ReIgnitable::No, true, false},
                                         ReignitionCase{ReIgnitable::No, false, false},
                                         ReignitionCase{ReIgnitable::Only_After_Extinguish, true, true},
                                         ReignitionCase{ReIgnitable::Only_After_Extinguish, false, false},
                                         ReignitionCase{ReIgnitable::Always, false, true},
                                         ReignitionCase{ReIgnitable::Always, true, true}));

TEST_F(FlammableObjectTest, ADoseBeforeBurnOutStartChangesNothing) {
    FlammableObject* crate =
        MakeCrate("crate", {0, 0.5f, 0}, [](FlammableObject& f) { f.isReignitable = ReIgnitable::Always; });
    crate->SetOnFireFromCenter();
    // The timer sits exactly on the limit, which pins down that the comparison is strict. Even the
    // most permissive rule must leave the timer alone here.
    crate->onFireTimer = crate->burnOutStart_s;
    crate->TryToSetOnFire({0, 0, 0}, 1.0f);
    EXPECT_FLOAT_EQ(crate->onFireTimer, crate->burnOutStart_s);
}

TEST_F(FlammableObjectTest, ItBurnsOutAndIsDeletedWhenBurnOutBegins) {
    FlammableObject* crate = MakeCrate("crate", {0, 0.5f, 0}, [](FlammableObject& f) {
        f.burnOutStart_s = 1.0f;
        f.deleteAfterBurnout = true;
    });
    // The crate pointer dangles once the object is deleted, so the test watches a Ref, which turns
    // false at that moment.
    Ref<SceneObject> object = crate->gameObject();
    crate->SetOnFireFromCenter();
    // Burn-out starts at 1 s. The object must still exist at 0.95 s and be gone at 1.05 s, without
    // waiting for the burn-out length to pass.
    Simulate(0.95f);
    ASSERT_TRUE(object);
    Simulate(0.1f);
    EXPECT_FALSE(object);
    EXPECT_TRUE(FireEffects().empty());
    EXPECT_TRUE(FireTriggers().empty());
}

// One row of the removal table: the rule, the extinguished flag, and whether the object must
// return to its unburnt state instead of staying burnt.
struct RemovalCase {
    ReIgnitable rule;
    bool extinguished;
    bool reset;
};

class RemovalTest : public FlammableObjectTest, public testing::WithParamInterface<RemovalCase> {};

// The fire is removed at burn-out start plus burn-out length plus 7 s, here 1 + 1 + 7 = 9 s. The
// checks at 8.9 s and 9.1 s enclose that moment.
TEST_P(RemovalTest, SevenSecondsAfterBurnOutTheObjectIsClearedOrReset) {
    FlammableObject* crate = MakeCrate("crate", {0, 0.5f, 0}, [](FlammableObject& f) {
        f.burnOutStart_s = 1.0f;
        f.burnOutLength_s = 1.0f;
        f.isReignitable = GetParam().rule;
    });
    crate->SetOnFireFromCenter();
    crate->extinguished = GetParam().extinguished;
    Simulate(8.9f);
    // The object counts as burned out while its effect is still present. Being burned out and
    // being removed are separate stages.
    EXPECT_TRUE(crate->hasBurnedOut());
    EXPECT_EQ(FireEffects().size(), 1u);
    Simulate(0.2f);
    EXPECT_TRUE(FireEffects().empty());
    EXPECT_TRUE(FireTriggers().empty());
    EXPECT_TRUE(FireSounds().empty());
    // Without a reset onFire stays true although effects, triggers and sounds are gone, so code
    // that reads this flag cannot take it as proof of a visible fire.
    EXPECT_EQ(crate->onFire, !GetParam().reset);
    if (GetParam().reset) {
        EXPECT_FALSE(crate->extinguished);
        EXPECT_FLOAT_EQ(crate->fireSpread, 0.0f);
        EXPECT_FLOAT_EQ(crate->onFireTimer, 0.0f);
    } else {
        // The timer keeps running on an object that was cleared but not reset, so it has passed
        // the 9 s mark.
        EXPECT_GT(crate->onFireTimer, 9.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, RemovalTest,
                         testing::Values(RemovalCase{ReIgnitable::No, true, false},
                                         RemovalCase{ReIgnitable::Only_After_Extinguish, false, false},
                                         RemovalCase{ReIgnitable::Only_After_Extinguish, true, true},
                                         RemovalCase{ReIgnitable::Always, false, true}));

// Removal comes at 0.5 + 0.5 + 7 = 8 s, so the dose at 8.5 s meets an object whose fire is already
// gone. A timer still above 8 shows that even power 100 did not restart it.
TEST_F(FlammableObjectTest, ARemovedObjectIgnoresFurtherDoses) {
    FlammableObject* crate = MakeCrate("crate", {0, 0.5f, 0}, [](FlammableObject& f) {
        f.burnOutStart_s = 0.5f;
        f.burnOutLength_s = 0.5f;
    });
    crate->SetOnFireFromCenter();
    Simulate(8.5f);
    crate->TryToSetOnFire({0, 0, 0}, 100.0f);
    Frame();
    EXPECT_GT(crate->onFireTimer, 8.0f);
    EXPECT_TRUE(FireEffects().empty());
}

TEST_F(FlammableObjectTest, AfterAResetOnlyAFullIgnitionTimeLightsItAgain) {
    FlammableObject* crate = MakeCrate("crate", {0, 0.5f, 0}, [](FlammableObject& f) {
        f.burnOutStart_s = 0.5f;
        f.burnOutLength_s = 0.5f;
        f.isReignitable = ReIgnitable::Always;
        f.ignitionTime = 0.5f;
    });
    crate->SetOnFireFromCenter();
    // The reset falls at 0.5 + 0.5 + 7 = 8 s, so 8.2 s is just beyond it.
    Simulate(8.2f);
    ASSERT_FALSE(crate->onFire);
    // Power 1 gains (2 × 1 - 1) × dt a frame, which is one second of progress per second. The
    // ignition time of 0.5 s is therefore not reached after 0.4 s but is passed after 0.6 s.
    Make("igniter")->AddComponent<Igniter>(crate, 1.0f);
    Simulate(0.4f);
    EXPECT_FALSE(crate->onFire);
    Simulate(0.2f);
    EXPECT_TRUE(crate->onFire);
    // Exactly one effect and one trigger show that the second fire gets new ones and that nothing
    // is left over from the first.
    EXPECT_EQ(FireEffects().size(), 1u);
    EXPECT_EQ(FireTriggers().size(), 1u);
}

// The fire's timer stands still when the crawl speed is zero. Burn-out would begin at 0.5 s, yet
// after 10 s the timer is still 0 and the effect remains.
TEST_F(FlammableObjectTest, WithoutCrawlSpeedTheFireNeverAgesOrBurnsOut) {
    FlammableObject* crate = MakeCrate("crate", {0, 0.5f, 0}, [](FlammableObject& f) {
        f.fireCrawlSpeed = 0.0f;
        f.burnOutStart_s = 0.5f;
        f.burnOutLength_s = 0.5f;
    });
    crate->SetOnFireFromCenter();
    Simulate(10.0f);
    EXPECT_FLOAT_EQ(crate->onFireTimer, 0.0f);
    EXPECT_TRUE(crate->onFire);
    EXPECT_EQ(FireEffects().size(), 1u);
}

TEST_F(FlammableObjectTest, TheSpreadGrowsAtTheCrawlSpeedWithinFivePercent) {
    FlammableObject* crate =
        MakeCrate("crate", {0, 0.5f, 0}, [](FlammableObject& f) { f.fireCrawlSpeed = 2.0f; });
    crate->SetOnFireFromCenter();
    Simulate(3.0f);
    // The ideal spread is 2 × 3 = 6. Five percent either way plus 0.01 of slack allows 5.69 to
    // 6.31, while the timer must keep to real time within 0.02 s.
    EXPECT_GE(crate->fireSpread, 0.95f * 2.0f * 3.0f - 0.01f);
    EXPECT_LE(crate->fireSpread, 1.05f * 2.0f * 3.0f + 0.01f);
    EXPECT_NEAR(crate->onFireTimer, 3.0f, 0.02f);
}

// A crate with a side of 2 centred on (0, 2, 0) reaches down to (-1, 1, -1), which must be the
// origin. The object already burns when MakeCrate returns, before any frame has run.
TEST_F(FlammableObjectTest, AStartUpFireIsLitOnTheFirstEnableFromTheLowestMeshCorner) {
    FlammableObject* crate = MakeCrate(
        "crate", {0, 2, 0}, [](FlammableObject& f) { f.setThisOnFireOnStart = true; }, 2.0f);
    EXPECT_TRUE(crate->onFire);
    EXPECT_EQ(crate->GetFireOrigin(), Vector3(-1, 1, -1));
    Frame();
    EXPECT_EQ(FireEffects().size(), 1u);
}

TEST_F(FlammableObjectTest, AStartUpFireBeginsAtTheCustomOriginWhenOneIsSet) {
    SceneObject* origin = Make("origin");
    // The origin must be placed before the crate is made, because the fire is lit during creation
    // and reads the position then.
    origin->transform()->SetPosition({0.2f, 0.9f, 0.1f});
    FlammableObject* crate = MakeCrate("crate", {0, 0.5f, 0}, [&](FlammableObject& f) {
        f.setThisOnFireOnStart = true;
        f.customFireOriginOnStart = origin->transform();
    });
    EXPECT_NEAR(glm::distance(crate->GetFireOrigin(), Vector3(0.2f, 0.9f, 0.1f)), 0.0f, 1e-5f);
}

TEST_F(FlammableObjectTest, TheEnginesFireOnStartLightsEveryObject) {
    // The engine's flag has to be set before the crates exist, as each one is checked right after
    // creation. Neither crate asks for a start-up fire itself.
    flameEngine->fireOnStart = true;
    FlammableObject* a = MakeCrate("a", {0, 0.5f, 0});
    FlammableObject* b = MakeCrate("b", {5, 0.5f, 0});
    EXPECT_TRUE(a->onFire);
    EXPECT_TRUE(b->onFire);
}

TEST_F(FlammableObjectTest, StartUpRunsTwiceAndLeavesTwoIconsTheSecondOneKept) {
    SceneObject* icons = Make("icons");
    // The parent is found by this tag, so it must be tagged before the crate is created.
    icons->SetTag("FireIconParent");
    world.templates().Register("Fire Icon", [] {
        SceneObject* icon = SceneObject::Create("Fire Icon");
        icon->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
        SceneObject::Create("Mark", icon);
        return icon;
    });
    FlammableObject* crate =
        MakeCrate("crate", {4, 0.5f, 1}, [](FlammableObject& f) { f.fireIconTemplate = "Fire Icon"; });
    Frame();
    // Each start-up pass adds an icon under the parent. The object keeps a reference to the later
    // one, and both begin hidden.
    ASSERT_EQ(icons->transform()->childCount(), 2);
    SceneObject* second = icons->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(crate->fireIcon.Get(), second);
    EXPECT_FALSE(icons->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(second->transform()->position(), Vector3(4, 0.5f, 1));

    // The call shows the first child after a delay: it is still hidden at 0.35 s and visible by
    // 0.45 s.
    crate->MethodForTutorial();
    Simulate(0.35f);
    EXPECT_FALSE(icons->transform()->GetChild(0)->gameObject()->activeSelf());
    Simulate(0.1f);
    EXPECT_TRUE(icons->transform()->GetChild(0)->gameObject()->activeSelf());
}

// The whole lamp object is deactivated, not just its light component, and this has happened by the
// time the crate has been made.
TEST_F(FlammableObjectTest, TheFlameLightsAreSwitchedOffAtStartUp) {
    SceneObject* lamp = Make("lamp");
    auto* light = lamp->AddComponent<Light>();
    MakeCrate("crate", {0, 0.5f, 0}, [&](FlammableObject& f) { f.flameLights = {light}; });
    EXPECT_FALSE(lamp->activeSelf());
}

// The crate has a side of 2 and its centre at height 1, so its foot is at height 0. The slab is
// 0.1 high and 1.6 wide, 0.8 of the side.
TEST_F(FlammableObjectTest, VegetationGetsAThinSlabAtItsFoot) {
    FlammableObject* bush = MakeCrate(
        "bush", {1, 1, 2},
        [](FlammableObject& f) { f.calculateFlammationAreaFromMesh = CalculationArea::Vegetation; }, 2.0f);
    // The turn must not widen the slab. Bounds taken around the turned box would be 2 × (cos 30° +
    // sin 30°), about 2.73, and 0.8 of that is about 2.19 instead of 1.6.
    bush->transform()->SetRotation(glm::angleAxis(glm::radians(30.0f), Vector3(0, 1, 0)));
    Frame();
    Transform* slab = bush->transform()->Find("Runtime collider");
    ASSERT_NE(slab, nullptr);
    auto* box = slab->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_NEAR(box->size().x, 1.6f, 1e-5f);
    EXPECT_NEAR(box->size().y, 0.1f, 1e-5f);
    EXPECT_NEAR(box->size().z, 1.6f, 1e-5f);
    EXPECT_NEAR(glm::distance(slab->position(), Vector3(1, 0, 2)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(slab->lossyScale(), Vector3(1.0f)), 0.0f, 1e-5f);
    // The object must still have its rotation afterwards. The absolute value is needed because a
    // quaternion and its negative describe the same rotation.
    EXPECT_NEAR(glm::abs(glm::dot(bush->transform()->rotation(),
                                  glm::angleAxis(glm::radians(30.0f), Vector3(0, 1, 0)))),
                1.0f, 1e-5f);

    // The effect has to take its box size from the slab, not from the mesh.
    bush->SetOnFireFromCenter();
    ASSERT_EQ(FireEffects().size(), 1u);
    EXPECT_NEAR(glm::distance(FireEffects()[0]->GetVector3(fire_effect::kBoxSize), Vector3(1.6f, 0.1f, 1.6f)),
                0.0f, 1e-5f);
}

TEST_F(FlammableObjectTest, AnAreaCalculationWithoutRenderersWarnsAndAddsNoBox) {
    LogCapture log;
    SceneObject* empty = Make("empty");
    auto* flammable = empty->AddComponent<FlammableObject>();
    // The setting is made after the component was added and still takes effect, so the area is
    // computed during the following frame.
    flammable->calculateFlammationAreaFromMesh = CalculationArea::Object;
    Frame();
    EXPECT_TRUE(log.Contains("Automatic collider calculation failed: No renderers on the object"));
    EXPECT_TRUE(flammable->flammableColliders.empty());
    EXPECT_EQ(empty->transform()->childCount(), 0);
}

// The plant has a mesh and a burnable material but no collider. Its burning state does not depend
// on flammable boxes, while effects and triggers do, so it burns with none of either.
TEST_F(FlammableObjectTest, IgnitionWithoutBoxesStillBurns) {
    SceneObject* plant = Make("plant");
    plant->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Box());
    plant->AddComponent<MeshRenderer>()->SetSharedMaterial(BurnableMaterial());
    auto* flammable = plant->AddComponent<FlammableObject>();
    flammable->SetOnFireFromCenter();
    Frames(3);
    EXPECT_TRUE(flammable->onFire);
    EXPECT_TRUE(FireEffects().empty());
    EXPECT_TRUE(FireTriggers().empty());
}

TEST_F(FlammableObjectTest, SceneCallbacksFireOnceTheirDelayAfterIgnition) {
    FlammableObject* crate = MakeCrate("crate", {0, 0.5f, 0});
    auto* callbacks = crate->gameObject()->AddComponent<FlameTriggerCallbacks>();
    callbacks->delaySeconds = 0.5f;
    int fired = 0;
    callbacks->CallbackFunctions.AddListener([&] { ++fired; });
    Frame();
    crate->SetOnFireFromCenter();
    // The delay is 0.5 s, so nothing may have fired at 0.45 s. The further 2 s show that the
    // callback does not repeat.
    Simulate(0.45f);
    EXPECT_EQ(fired, 0);
    Simulate(2.0f);
    EXPECT_EQ(fired, 1);
}

TEST_F(FlammableObjectTest, DestroyingABurningObjectTakesItsEffectsAndTriggersAlong) {
    FlammableObject* crate = MakeCrate("crate", {0, 0.5f, 0});
    crate->SetOnFireFromCenter();
    Frame();
    Destroy(crate->gameObject());
    // The destroyed object gets one frame to go away before the lists are searched for leftovers.
    Frame();
    EXPECT_TRUE(FireEffects().empty());
    EXPECT_TRUE(FireTriggers().empty());
}

} // namespace
