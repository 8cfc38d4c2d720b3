/*
 * Checks what a burning object's trigger box does to the things inside it: it heats flammable
 * neighbours, raises registered callbacks, changes foreign materials and follows its collider.
 * Most tests light an owner crate, set its spread by hand and place something at a known distance
 * inside the box. The owner doesn't crawl, so its burning sphere changes only when a test writes
 * fireSpread, and distances can be compared with it directly. SetUp makes the engine before any
 * crate, while two plain tests use a bare World without one.
 */
#include "game/fire/FireTestScene.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/fire/FlameCollisionCallbacks.h"
#include "game/fire/TouchedTheFlame.h"

using namespace engine;
using namespace Cindral;

namespace {

// The owner burns at the centre of a 1 m crate; its trigger box reaches 0.75 m out. A small
// neighbour sits in that box with its nearest point 0.6 m from the fire.
const Vector3 kOwnerAt(0, 0.5f, 0);
// A 0.2 m crate centred here spans x from 0.6 to 0.8. It therefore crosses the trigger box's edge
// at 0.75 and stays clear of the owner's own side at 0.5.
const Vector3 kNeighbourAt(0.7f, 0.5f, 0);
const Vector3 kNeighbourReach(0.6f, 0.5f, 0);

class FireTriggerTest : public fire_testing::FireTestScene {
protected:
    void SetUp() override { MakeFlameEngine(); }

    /// The burning owner, whose spread only changes by hand and which water never puts out.
    FlammableObject* BurningOwner(float spread) {
        FlammableObject* owner = MakeCrate("owner", kOwnerAt, [](FlammableObject& f) {
            // Without crawl the fire's age stays at zero too, as FlammableObjectTest shows, so the
            // owner doesn't burn out however long a test runs.
            f.fireCrawlSpeed = 0.0f;
            f.customizeSize = true;
            f.customApproxSize = 100.0f;
        });
        owner->SetOnFireFromCenter();
        owner->fireSpread = spread;
        return owner;
    }

    // A 0.2 m crate at kNeighbourAt that needs half a second of progress to catch fire.
    FlammableObject* Neighbour(const Configure& configure = {}) {
        return MakeCrate(
            "neighbour", kNeighbourAt,
            [&](FlammableObject& f) {
                // Set before `configure` runs, so a test can replace it, as the one with 100 s
                // does.
                f.ignitionTime = 0.5f;
                if (configure) {
                    configure(f);
                }
            },
            0.2f);
    }

    /// Fixed steps run while `seconds` are simulated.
    int FixedStepsDuring(float seconds) {
        // Steps are counted from the fixed clock because the number that falls into a window
        // depends on time left over from earlier frames. Rounding to the nearest whole number
        // absorbs float error that truncation would turn into a lost step.
        const float before = Time::fixedTime();
        Simulate(seconds);
        return static_cast<int>(std::lround((Time::fixedTime() - before) / Time::fixedDeltaTime()));
    }
};

TEST_F(FireTriggerTest, ANeighbourJustBeyondTheSpreadIsSparedUntilTheSpreadReachesIt) {
    // A spread of 0.3 m ends well short of the neighbour's nearest point at 0.6 m, so a full
    // second, twice its ignition time, must leave no progress.
    FlammableObject* owner = BurningOwner(0.3f);
    FlammableObject* neighbour = Neighbour();
    Simulate(1.0f);
    EXPECT_FLOAT_EQ(neighbour->GetCurrentIgnitionProgress(), 0.0f);
    // One centimetre past the nearest point is enough. The next 0.25 s stay under the 0.5 s
    // ignition time, so progress shows before the fire does, and the following second completes
    // it.
    owner->fireSpread = 0.61f;
    Simulate(0.25f);
    EXPECT_GT(neighbour->GetCurrentIgnitionProgress(), 0.0f);
    EXPECT_FALSE(neighbour->onFire);
    Simulate(1.0f);
    EXPECT_TRUE(neighbour->onFire);
    // The neighbour's fire starts at its point nearest to the owner's fire, not at its own centre.
    EXPECT_NEAR(glm::distance(neighbour->GetFireOrigin(), kNeighbourReach), 0.0f, 1e-4f);
}

TEST_F(FireTriggerTest, ABurningNeighbourGainsAboutOneSecondOfProgressPerSecond) {
    BurningOwner(2.0f);
    // With 100 s to go the neighbour can't catch fire during the test, so its progress can be read
    // as a steady rate.
    FlammableObject* neighbour = Neighbour([](FlammableObject& f) { f.ignitionTime = 100.0f; });
    // The first quarter second is left out of the measurement, so a delay before the first contact
    // doesn't count against the rate.
    Simulate(0.25f);
    const float start = neighbour->GetCurrentIgnitionProgress();
    Simulate(2.0f);
    EXPECT_NEAR(neighbour->GetCurrentIgnitionProgress() - start, 2.0f, 0.15f);
}

TEST_F(FireTriggerTest, ANeighbourInsideThePutOutAreaIsNotIgnited) {
    FlammableObject* owner = BurningOwner(2.0f);
    FlammableObject* neighbour = Neighbour();
    // The put-out area is placed on the very point through which the neighbour would be lit. The 2
    // m spread covers that point as well, so the area has to take precedence for the whole 1.5 s,
    // three times the ignition time.
    owner->IncrementalExtinguish(kNeighbourReach, 0.3f, 0.0f);
    Simulate(1.5f);
    EXPECT_FLOAT_EQ(neighbour->GetCurrentIgnitionProgress(), 0.0f);
    EXPECT_FALSE(neighbour->onFire);
}

// `reignites` is the outcome expected under `rule` for a neighbour that was put out and is past
// the start of its burn-out.
struct NeighbourRuleCase {
    ReIgnitable rule;
    bool reignites;
};

class ExtinguishedNeighbourTest : public FireTriggerTest,
                                  public testing::WithParamInterface<NeighbourRuleCase> {};

TEST_P(ExtinguishedNeighbourTest, AnExtinguishedNeighbourBurnsAgainOnlyIfItsRuleAllows) {
    FlammableObject* neighbour = Neighbour([](FlammableObject& f) {
        f.isReignitable = GetParam().rule;
        f.fireCrawlSpeed = 0.0f;
    });
    neighbour->SetOnFireFromCenter();
    // The state is written by hand: put out, and 0.1 s past the start of burn-out, because a dose
    // before that point changes nothing. With no crawl the timer stands still, so only re-ignition
    // can bring it back below the start.
    neighbour->extinguished = true;
    neighbour->onFireTimer = neighbour->burnOutStart_s + 0.1f;
    BurningOwner(2.0f);
    Simulate(1.0f);
    // Re-ignition clears the flag and rewinds the timer, while a refusal leaves both as they were,
    // so the two checks must change together.
    EXPECT_EQ(neighbour->extinguished, !GetParam().reignites);
    EXPECT_EQ(neighbour->onFireTimer < neighbour->burnOutStart_s, GetParam().reignites);
}

INSTANTIATE_TEST_SUITE_P(Rules, ExtinguishedNeighbourTest,
                         testing::Values(NeighbourRuleCase{ReIgnitable::No, false},
                                         NeighbourRuleCase{ReIgnitable::Only_After_Extinguish, true}));

TEST_F(FireTriggerTest, ARegisteredTagFiresItsEventEveryPhysicsStepInTheFlames) {
    // Added before anything burns, because the engine collects its callbacks once and overlooks
    // those added later.
    auto* callbacks = flameEngine->gameObject()->AddComponent<FlameCollisionCallbacks>();
    callbacks->affectedTags = {"Player"};
    int events = 0;
    callbacks->CallbackFunctions.AddListener([&] { ++events; });
    SceneObject* player = Make("player");
    player->SetTag("Player");
    player->transform()->SetPosition({-0.6f, 0.5f, 0});
    player->AddComponent<BoxCollider>()->SetSize(Vector3(0.2f));
    // As close to the fire as the player but without the tag. If tags were ignored, it would add a
    // second event to each step and break the count below.
    SceneObject* bystander = Make("bystander");
    bystander->transform()->SetPosition({0, 0.5f, 0.6f});
    bystander->AddComponent<BoxCollider>()->SetSize(Vector3(0.2f));
    FlammableObject* owner = BurningOwner(2.0f);

    Simulate(0.3f);
    const int before = events;
    const int steps = FixedStepsDuring(1.0f);
    // Without this check the next comparison could pass with no steps and no events at all.
    EXPECT_GT(steps, 40);
    EXPECT_EQ(events - before, steps);

    // The owner doesn't age, so its timer is moved by hand to one second past the end of burn-out.
    // The count is taken 0.3 s later, once events already under way have had time to stop.
    owner->onFireTimer = owner->burnOutStart_s + owner->burnOutLength_s + 1.0f;
    Simulate(0.3f);
    const int burntOut = events;
    Simulate(1.0f);
    EXPECT_EQ(events, burntOut);
}

TEST_F(FireTriggerTest, ARegisteredObjectOutsideTheBurningSphereFiresNothing) {
    auto* callbacks = flameEngine->gameObject()->AddComponent<FlameCollisionCallbacks>();
    SceneObject* player = Make("player");
    player->transform()->SetPosition({-0.6f, 0.5f, 0});
    player->AddComponent<BoxCollider>()->SetSize(Vector3(0.2f));
    // The player has no tag here, so a match can only come from the object list.
    callbacks->affectedObjects = {player};
    int events = 0;
    callbacks->CallbackFunctions.AddListener([&] { ++events; });
    // The player's near face is 0.5 m from the fire. It lies in the trigger box throughout, so the
    // sphere decides: 0.3 m doesn't reach it and 1.0 m does.
    FlammableObject* owner = BurningOwner(0.3f);
    Simulate(1.0f);
    EXPECT_EQ(events, 0);
    owner->fireSpread = 1.0f;
    Simulate(1.0f);
    EXPECT_GT(events, 0);
}

TEST(FlameCollisionCallbacksTest, MatchesListedObjectsAndTags) {
    World world;
    SceneObject* listed = SceneObject::Create("listed");
    SceneObject* tagged = SceneObject::Create("tagged");
    tagged->SetTag("FireFighter");
    SceneObject* other = SceneObject::Create("other");
    auto* callbacks = SceneObject::Create("engine")->AddComponent<FlameCollisionCallbacks>();
    callbacks->affectedObjects = {listed};
    callbacks->affectedTags = {"FireFighter"};
    int events = 0;
    callbacks->CallbackFunctions.AddListener([&] { ++events; });
    EXPECT_TRUE(callbacks->HasCallback(*listed));
    EXPECT_TRUE(callbacks->HasCallback(*tagged));
    EXPECT_FALSE(callbacks->HasCallback(*other));
    // The trigger call applies the same match itself, so callers needn't ask HasCallback first.
    callbacks->TryToTriggerCollisionEvents(*other);
    EXPECT_EQ(events, 0);
    callbacks->TryToTriggerCollisionEvents(*tagged);
    EXPECT_EQ(events, 1);
}

TEST(TouchedTheFlameTest, SaysOuch) {
    World world;
    // The capture has to exist before the message is logged.
    LogCapture log;
    SceneObject::Create("target")->AddComponent<TouchedTheFlame>()->TouchedTheFlameOuch();
    EXPECT_TRUE(log.Contains("Ouch, object touched the flame"));
}

struct TouchCase {
    bool enableOnTouchChecks;
    bool scorched;
};

class OnTouchTest : public FireTriggerTest, public testing::WithParamInterface<TouchCase> {};

// The rock lies in the trigger box but outside the burning sphere: touched materials need no reach.
TEST_P(OnTouchTest, TouchedForeignMaterialsMoveTowardTheirTouchTargetsOnlyWhenEnabled) {
    // The fire has no direct knowledge of this shader and reaches it through the record below,
    // matched by name. The shader is created first, so that start-up doesn't drop the record as
    // one for an unknown shader.
    auto rockShader = Shader::Create("Rock", {{"_Scorch", Shader::PropertyType::Float}});
    auto record = std::make_shared<ZEVKShaderCompatibilitySO>();
    record->ShaderName = "Rock";
    // Moves toward 1.0 at 0.5 per second, so 1.5 s can give at most 0.75. The lower bound of 0.4
    // leaves room for a delay before the first contact.
    record->onTouchChangeProperties = {{"_Scorch", 1.0f, 0.5f}};
    flameEngine->compatibleShaders = {record};
    flameEngine->enableOnTouchChecks = GetParam().enableOnTouchChecks;
    SceneObject* rock = Make("rock");
    rock->transform()->SetPosition(kNeighbourAt);
    rock->AddComponent<BoxCollider>()->SetSize(Vector3(0.2f));
    auto* renderer = rock->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Material>(rockShader));
    // Kept so that the last check can show that the change went to the renderer's own material and
    // left the shared one alone.
    auto shared = renderer->sharedMaterial();

    BurningOwner(0.1f);
    Simulate(1.5f);
    const float scorch = renderer->materials()[0]->GetFloat("_Scorch");
    if (GetParam().scorched) {
        EXPECT_GT(scorch, 0.4f);
        EXPECT_LE(scorch, 0.75f);
    } else {
        EXPECT_FLOAT_EQ(scorch, 0.0f);
    }
    EXPECT_FLOAT_EQ(shared->GetFloat("_Scorch"), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Flags, OnTouchTest, testing::Values(TouchCase{false, false}, TouchCase{true, true}));

TEST_F(FireTriggerTest, TheTriggerFollowsItsBox) {
    FlammableObject* owner = BurningOwner(1.0f);
    // Only the owner is moved and turned. A single frame has to carry both over to its trigger.
    owner->transform()->SetPosition({5, 2, 1});
    owner->transform()->SetEulerAngles({0, 45, 0});
    Frame();
    const FireTrigger& trigger = *FireTriggers()[0];
    EXPECT_NEAR(glm::distance(trigger.transform()->position(), Vector3(5, 2, 1)), 0.0f, 1e-5f);
    EXPECT_NEAR(trigger.transform()->eulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(FireTriggerTest, ATriggerLeftBehindByItsBoxRemovesItselfOnceItsOwnerIsGone) {
    // The wagon has no box of its own, only its two children have. The test relies on the triggers
    // following the order of the boxes, which makes the first one the front's.
    SceneObject* wagon = Make("wagon");
    SceneObject* front = Make("front", wagon);
    BoxCollider* frontBox = front->AddComponent<BoxCollider>();
    Make("back", wagon)->AddComponent<BoxCollider>();
    auto* flammable = wagon->AddComponent<FlammableObject>();
    flammable->SetOnFireFromCenter();
    Frame();
    // A Ref turns false when its object is destroyed, so it can still be tested afterwards, which
    // a plain pointer couldn't.
    Ref<FireTrigger> frontTrigger = FireTriggers()[0];
    Destroy(frontBox);
    Simulate(0.5f);
    // Losing its box isn't enough to remove the trigger, because the wagon it belongs to still
    // exists.
    ASSERT_TRUE(frontTrigger);
    Destroy(wagon);
    Simulate(0.5f);
    EXPECT_FALSE(frontTrigger);
    EXPECT_TRUE(FireTriggers().empty());
}

} // namespace
