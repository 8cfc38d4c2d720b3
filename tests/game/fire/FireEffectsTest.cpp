/*
 * Checks what a burning FlammableObject hands to its visual effects, sounds and triggers. A test
 * sets fields on the FlameEngine and on a crate, lights the crate, lets frames pass and then reads
 * the properties back from the objects created under the engine's two parents. Look settings such
 * as colour and flame length must be set before ignition, because by default later changes do not
 * reach the effects. Values that follow the fire, such as spread radius and volume, are read after
 * at least one further frame. The angle-wrapping tests need no scene and call static functions
 * directly.
 */
#include "game/fire/FireTestScene.h"

#include "engine/render/FirePropertyNames.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StandardEffects.h"
#include "game/fire/WindRetrieve.h"
#include "packages/vegetation/VegetationWind.h"

using namespace engine;
using namespace Cindral;

namespace {

// Base for the plain tests here and for the parameterized fixtures, which add WithParamInterface
// to it so that their cases run in the same fire scene.
class FireEffectsTest : public fire_testing::FireTestScene {
protected:
    // The engine has to exist before any crate is made, and this call also sets fireParent and
    // triggerParent, which FireEffects, FireSounds and FireTriggers dereference.
    void SetUp() override { MakeFlameEngine(); }

    /// A crate whose spread only changes by hand and that water never puts out.
    FlammableObject* StillCrate(const Vector3& position = {0, 0.5f, 0}) {
        // Going out takes a put-out area of a fifth of the object's size, so a size of 100 puts
        // that limit at 20, far above the 0.5 used with this crate.
        return MakeCrate("crate", position, [](FlammableObject& f) {
            f.fireCrawlSpeed = 0.0f;
            f.customizeSize = true;
            f.customApproxSize = 100.0f;
        });
    }
};

// No frame runs between ignition and the checks, so everything read here must already be in place
// when TryToSetOnFire returns.
TEST_F(FireEffectsTest, ABoxFireIsPlacedOnItsBoxWithTheObjectsLook) {
    flameEngine->globalFireVFXMultiplier = 3.0f;
    FlammableObject* crate = MakeCrate(
        "crate", {2, 1, -1},
        [](FlammableObject& f) {
            f.localFlameVFXMultiplier = 0.5f;
            f.flameLength = 4.0f;
            f.fireColor = Color(0.5f, 0.25f, 0.0f, 0.8f);
            f.colorIntensityMultiplier = 2.0f;
            f.smokeColor = Color(0.1f, 0.2f, 0.3f, 1.0f);
            f.smokeColorIntensity = 10.0f;
        },
        2.0f);
    crate->transform()->SetEulerAngles({0, -90, 0});
    // The fire starts at the middle of the crate's bottom face, 1 m below the box centre, which
    // lets the checks tell the spread centre from the box centre.
    crate->TryToSetOnFire({2, 0, -1}, 1.0f);

    ASSERT_EQ(FireEffects().size(), 1u);
    const VisualEffect& effect = *FireEffects()[0];
    EXPECT_EQ(effect.transform()->parent(), fireParent->transform());
    EXPECT_NEAR(glm::distance(effect.GetVector3(fire_effect::kSpreadCenter), Vector3(2, 0, -1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(effect.GetVector3(fire_effect::kBoxSize), Vector3(2.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(effect.GetVector3(fire_effect::kBoxCenter), Vector3(2, 1, -1)), 0.0f, 1e-5f);
    // The yaw of -90 set above arrives wrapped into the 0 to 360 range, hence 270.
    EXPECT_NEAR(effect.GetVector3(fire_effect::kRotation).y, 270.0f, 1e-3f);
    // Engine and object multipliers combine as a product: 3 * 0.5 = 1.5.
    EXPECT_FLOAT_EQ(effect.GetFloat(fire_effect::kFireParticleMultiplier), 1.5f);
    // The graph gets a quarter of the object's flame length: 4 becomes 1.
    EXPECT_FLOAT_EQ(effect.GetFloat(fire_effect::kFlameLength), 1.0f);
    // Intensity scales only the colour channels: 0.5 and 0.25 double to 1 and 0.5, while alpha
    // stays 0.8. The smoke colour follows the same rule with a factor of 10.
    EXPECT_EQ(effect.GetVector4(fire_effect::kFlameColor), Vector4(1.0f, 0.5f, 0.0f, 0.8f));
    EXPECT_NEAR(glm::distance(effect.GetVector4(fire_effect::kSmokeColor), Vector4(1.0f, 2.0f, 3.0f, 1.0f)),
                0.0f, 1e-5f);
    EXPECT_EQ(effect.GetVector2(fire_effect::kSizeChangeRange), Vector2(0.9f, 1.1f));
    EXPECT_FLOAT_EQ(effect.GetFloat(fire_effect::kSmokeVFXMultiplier), 0.5f);

    ASSERT_EQ(FireSounds().size(), 1u);
    const AudioSource& sound = *FireSounds()[0];
    EXPECT_TRUE(sound.transform()->IsChildOf(effect.transform()));
    EXPECT_NEAR(glm::distance(sound.transform()->position(), Vector3(2, 1, -1)), 0.0f, 1e-5f);
    // Silent at first, because the spread has not yet passed the box centre 1 m away from the
    // ignition point.
    EXPECT_FLOAT_EQ(sound.volume(), 0.0f);
    // The start position within the 12 s loop is not fixed, so only its range is checked.
    EXPECT_GE(sound.time(), 0.0f);
    EXPECT_LE(sound.time(), 10.0f);

    ASSERT_EQ(FireTriggers().size(), 1u);
    const FireTrigger& trigger = *FireTriggers()[0];
    // The trigger shares the box's centre and is 2.5 m wide around a 2 m box, so it reaches 0.25 m
    // beyond each face.
    EXPECT_NEAR(glm::distance(trigger.size, Vector3(2.5f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(trigger.transform()->position(), Vector3(2, 1, -1)), 0.0f, 1e-5f);
    EXPECT_EQ(trigger.flameObj.Get(), crate);
}

TEST_F(FireEffectsTest, WithoutSoundOrWithSoundOffTheFireIsSilent) {
    flameEngine->defaultFireSFX = Template();
    FlammableObject* unnamed = MakeCrate("unnamed", {0, 0.5f, 0});
    FlammableObject* muted =
        MakeCrate("muted", {5, 0.5f, 0}, [](FlammableObject& f) { f.useFireSFX = false; });
    // Naming a sound of its own shows that useFireSFX = false wins even when there is a template
    // to play.
    muted->customFireSFX = Templates::kFireSound;
    unnamed->SetOnFireFromCenter();
    muted->SetOnFireFromCenter();
    // Proves that both crates really burn; otherwise the empty sound list would say nothing.
    EXPECT_EQ(FireEffects().size(), 2u);
    EXPECT_TRUE(FireSounds().empty());
}

TEST_F(FireEffectsTest, TheEffectsFollowTheSpreadEveryFrame) {
    FlammableObject* crate = MakeCrate("crate", {0, 0.5f, 0});
    crate->SetOnFireFromCenter();
    Simulate(1.0f);
    // Moving the crate after ignition must carry the spread centre along with the box, so both are
    // expected at x = 4 one frame later.
    crate->transform()->SetPosition({4, 0.5f, 0});
    Frame();
    const VisualEffect& effect = *FireEffects()[0];
    EXPECT_FLOAT_EQ(effect.GetFloat(fire_effect::kSpreadRadius), crate->fireSpread);
    EXPECT_EQ(effect.GetVector3(fire_effect::kSpreadCenter), Vector3(4, 0.5f, 0));
    EXPECT_EQ(effect.GetVector3(fire_effect::kBoxCenter), Vector3(4, 0.5f, 0));
}

TEST_F(FireEffectsTest, ThePutOutRadiusIsHeldDuringTheCoolDownAndThenFollowsTheShrinkingArea) {
    FlammableObject* crate = StillCrate();
    crate->SetOnFireFromCenter();
    crate->fireSpread = 20.0f;
    crate->IncrementalExtinguish({0, 0.5f, 0}, 0.5f, 0.0f);
    const VisualEffect& effect = *FireEffects()[0];
    // At 4.5 s the radius is still the full 0.5; by 6 s in total it has begun to shrink, so the
    // cool-down has to end between these two readings.
    Simulate(4.5f);
    EXPECT_FLOAT_EQ(effect.GetFloat(fire_effect::kPutOutAreaRadius), 0.5f);
    Simulate(1.5f);
    EXPECT_LT(effect.GetFloat(fire_effect::kPutOutAreaRadius), 0.5f);
    EXPECT_FLOAT_EQ(effect.GetFloat(fire_effect::kPutOutAreaRadius), crate->GetPutOutRadius());
}

TEST_F(FireEffectsTest, TheFiresStrengthFallsAsThePutOutAreaGrowsAndIsZeroOnceOut) {
    FlammableObject* crate = MakeCrate("crate", {0, 0.5f, 0}, [](FlammableObject& f) {
        f.fireCrawlSpeed = 0.0f;
        f.customizeSize = true;
        f.customApproxSize = 5.0f;
    });
    crate->SetOnFireFromCenter();
    crate->fireSpread = 20.0f;
    // A graph that, like the shipped one, listens for the strength.
    VisualEffect& effect = *FireEffects()[0];
    effect.SetVisualEffectAsset(StandardEffects::Fire());
    // FireStrength can be asked at any time, but the effect's copy is refreshed by frames, so each
    // comparison is preceded by a short run. At 0.1 s that run is also well inside the hold time
    // of the put-out area, which therefore does not shrink.
    Simulate(0.1f);
    EXPECT_FLOAT_EQ(crate->FireStrength(), 1.0f);
    EXPECT_FLOAT_EQ(effect.GetFloat(fire_effect::kFireStrength), 1.0f);

    // A fifth of the object's size puts it out: an area of 0.5 is half way there.
    crate->IncrementalExtinguish({0, 0.5f, 0}, 0.5f, 0.0f);
    Simulate(0.1f);
    EXPECT_NEAR(crate->FireStrength(), 0.5f, 1e-4f);
    EXPECT_NEAR(effect.GetFloat(fire_effect::kFireStrength), 0.5f, 1e-4f);

    // The limit of 100 doses ends the loop even if the crate never goes out, and the assertion
    // after it then reports the failure.
    for (int dose = 0; dose < 100 && !crate->extinguished; ++dose) {
        crate->IncrementalExtinguish({0, 0.5f, 0}, 0.5f, 0.05f);
    }
    ASSERT_TRUE(crate->extinguished);
    Simulate(0.1f);
    EXPECT_FLOAT_EQ(crate->FireStrength(), 0.0f);
    EXPECT_FLOAT_EQ(effect.GetFloat(fire_effect::kFireStrength), 0.0f);
}

// The multiplier is 1 until burnOutStart_s and then falls linearly over burnOutLength_s. At 1.5 s
// it is 1, at 3 s it is 1 - (3 - 2) / 2 = 0.5, and at 4.1 s it has stopped at 0.
TEST_F(FireEffectsTest, HalfWayThroughBurnOutFlamesAndSoundAreAtHalf) {
    FlammableObject* crate = MakeCrate("crate", {0, 0.5f, 0}, [](FlammableObject& f) {
        f.burnOutStart_s = 2.0f;
        f.burnOutLength_s = 2.0f;
    });
    crate->SetOnFireFromCenter();
    Simulate(1.5f);
    const VisualEffect& effect = *FireEffects()[0];
    const AudioSource& sound = *FireSounds()[0];
    EXPECT_FLOAT_EQ(effect.GetFloat(fire_effect::kBurnOutMultiplier), 1.0f);
    Simulate(1.5f);
    EXPECT_NEAR(effect.GetFloat(fire_effect::kBurnOutMultiplier), 0.5f, 0.01f);
    // The fire started at the box centre, so by 3 s the spread fade-in no longer holds the volume
    // down and the burn-out alone sets it.
    EXPECT_NEAR(sound.volume(), 0.5f, 0.01f);
    Simulate(1.1f);
    EXPECT_FLOAT_EQ(effect.GetFloat(fire_effect::kBurnOutMultiplier), 0.0f);
    EXPECT_FLOAT_EQ(sound.volume(), 0.0f);
}

// A spread in metres, set by hand, and the volume it should give.
struct FadeInCase {
    float spread;
    float volume;
};

class SoundFadeInTest : public FireEffectsTest, public testing::WithParamInterface<FadeInCase> {};

// The fire starts 2 m from the box centre.
TEST_P(SoundFadeInTest, TheSoundRisesOverTheFirstMetreThePastTheBoxCentre) {
    FlammableObject* crate = StillCrate();
    crate->TryToSetOnFire({2, 0.5f, 0}, 1.0f);
    // The assigned value survives the next frame because StillCrate's crawl speed is zero.
    crate->fireSpread = GetParam().spread;
    Frame();
    EXPECT_NEAR(FireSounds()[0]->volume(), GetParam().volume, 1e-4f);
}

// Covers both sides of the fade and its exact ends: nothing up to 2 m, full volume from 3 m on.
INSTANTIATE_TEST_SUITE_P(Spreads, SoundFadeInTest,
                         testing::Values(FadeInCase{1.9f, 0.0f}, FadeInCase{2.0f, 0.0f},
                                         FadeInCase{2.25f, 0.25f}, FadeInCase{2.7f, 0.7f},
                                         FadeInCase{3.0f, 1.0f}, FadeInCase{8.0f, 1.0f}));

// Both angles are in degrees.
struct AngleCase {
    float angle;
    float expected;
};

class Clamp0360Test : public testing::TestWithParam<AngleCase> {};

// The range includes 0 but not 360, which maps to 0. Adding or subtracting a single turn is not
// enough: -370 needs two turns to reach 350, and so does 725 to reach 5.
TEST_P(Clamp0360Test, MapsIntoZeroTo360) {
    EXPECT_NEAR(FlammableObject::Clamp0360(GetParam().angle), GetParam().expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Angles, Clamp0360Test,
                         testing::Values(AngleCase{-10.0f, 350.0f}, AngleCase{360.0f, 0.0f},
                                         AngleCase{0.0f, 0.0f}, AngleCase{370.0f, 10.0f},
                                         AngleCase{-370.0f, 350.0f}, AngleCase{725.0f, 5.0f},
                                         AngleCase{359.5f, 359.5f}));

TEST(Clamp0360VectorTest, MapsEachComponent) {
    EXPECT_EQ(FlammableObject::Clamp0360Vector({-90.0f, 720.0f, 45.0f}), Vector3(270.0f, 0.0f, 45.0f));
}

// A fractional count rounds up, so 2.5 gives three fires. They replace the box fire, whose sound
// is absent too, while the crate's collider still gets its one trigger.
TEST_F(FireEffectsTest, MeshFiresSitOnTheMeshRoundedUpInNumberAndGetNoSound) {
    FlammableObject* crate = MakeCrate("crate", {0, 0.5f, 0}, [](FlammableObject& f) {
        f.useMeshFire = true;
        f.meshFireCount = 2.5f;
    });
    crate->SetOnFireFromCenter();
    const auto effects = FireEffects();
    ASSERT_EQ(effects.size(), 3u);
    // The crate's own 1 m box, enlarged by a hair so that rounding does not push points on its
    // faces outside.
    const Bounds surface(Vector3(0, 0.5f, 0), Vector3(1.0f + 1e-4f));
    for (const VisualEffect* effect : effects) {
        EXPECT_EQ(effect->GetVector3(fire_effect::kBoxSize), Vector3(0.2f));
        // A radius of 10000 around the origin takes in the whole crate, so these small fires do
        // not wait for the spread to reach them.
        EXPECT_FLOAT_EQ(effect->GetFloat(fire_effect::kSpreadRadius), 10000.0f);
        EXPECT_EQ(effect->GetVector3(fire_effect::kSpreadCenter), Vector3(0.0f));
        EXPECT_TRUE(surface.Contains(effect->GetVector3(fire_effect::kBoxCenter)));
    }
    EXPECT_TRUE(FireSounds().empty());
    EXPECT_EQ(FireTriggers().size(), 1u);
}

TEST_F(FireEffectsTest, NoMeshFiresForACountOfZero) {
    FlammableObject* crate = MakeCrate("crate", {0, 0.5f, 0}, [](FlammableObject& f) {
        f.useMeshFire = true;
        f.meshFireCount = 0.0f;
    });
    crate->SetOnFireFromCenter();
    EXPECT_TRUE(FireEffects().empty());
}

TEST_F(FireEffectsTest, DestroyingOneOfThreeBoxesRemovesOnlyItsFireAndSound) {
    SceneObject* wagon = Make("wagon");
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 3; ++i) {
        SceneObject* part = Make("part " + std::to_string(i), wagon);
        part->transform()->SetLocalPosition({2.0f * i, 0.5f, 0});
        boxes.push_back(part->AddComponent<BoxCollider>());
    }
    // Added after the three colliders, which sit at x = 0, 2 and 4 and each give one effect.
    auto* flammable = wagon->AddComponent<FlammableObject>();
    flammable->SetOnFireFromCenter();
    Frame();
    ASSERT_EQ(FireEffects().size(), 3u);
    // Taken before the box is destroyed, so that the later check asks about this very trigger and
    // not about whatever then stands second in the list.
    Ref<FireTrigger> middleTrigger = FireTriggers()[1];

    Destroy(boxes[1]);
    Frames(2);
    const auto effects = FireEffects();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0]->GetVector3(fire_effect::kBoxCenter), Vector3(0, 0.5f, 0));
    EXPECT_EQ(effects[1]->GetVector3(fire_effect::kBoxCenter), Vector3(4, 0.5f, 0));
    EXPECT_EQ(flammable->flammableColliders.size(), 2u);
    EXPECT_TRUE(middleTrigger);
    EXPECT_EQ(FireSounds().size(), 3u);

    // A spread of 10 m is far more than the 4 m between the outer boxes plus the 1 m fade-in, so
    // their sounds must be audible.
    flammable->fireSpread = 10.0f;
    Frame();
    const auto sounds = FireSounds();
    EXPECT_GT(sounds[0]->volume(), 0.0f);
    EXPECT_GT(sounds[2]->volume(), 0.0f);
}

// Pairs the engine's flag with the flame length the effect should then show.
struct RuntimeCase {
    bool modifyFlamesOnRuntime;
    float flameLength;
};

class RuntimeChangesTest : public FireEffectsTest, public testing::WithParamInterface<RuntimeCase> {};

// The effect shows a quarter of the object's value: 8 set while burning gives 2 with the flag on,
// while with it off the 0.5 from ignition stays.
TEST_P(RuntimeChangesTest, ConstantsChangedWhileBurningReachTheEffectsOnlyWhenAsked) {
    flameEngine->modifyFlamesOnRuntime = GetParam().modifyFlamesOnRuntime;
    FlammableObject* crate = MakeCrate("crate", {0, 0.5f, 0});
    crate->SetOnFireFromCenter();
    crate->flameLength = 8.0f;
    Frame();
    EXPECT_FLOAT_EQ(FireEffects()[0]->GetFloat(fire_effect::kFlameLength), GetParam().flameLength);
}

INSTANTIATE_TEST_SUITE_P(Flags, RuntimeChangesTest,
                         testing::Values(RuntimeCase{false, 0.5f}, RuntimeCase{true, 2.0f}));

TEST_F(FireEffectsTest, TheEnginesVariantChoosesTheEffectTemplate) {
    flameEngine->fireVFXVariant = FireVFXVariant::LightweightTextured;
    MakeCrate("crate", {0, 0.5f, 0})->SetOnFireFromCenter();
    ASSERT_EQ(FireEffects().size(), 1u);
    // Each template names its root object after itself, so the name tells which one was used.
    EXPECT_EQ(FireEffects()[0]->gameObject()->name(), Templates::kFireBoxLWTextured);
}

// The radius passed to the effect freezes once maxSpread is reached, though the fire itself burns
// on: onFireTimer still counts the full 2 s.
TEST_F(FireEffectsTest, VisualWorkStopsAtTheMaximumSpread) {
    FlammableObject* crate = MakeCrate("crate", {0, 0.5f, 0}, [](FlammableObject& f) { f.maxSpread = 0.5f; });
    crate->SetOnFireFromCenter();
    Simulate(1.0f);
    const float frozen = FireEffects()[0]->GetFloat(fire_effect::kSpreadRadius);
    // The last update may overshoot the 0.5 limit slightly, so the bound leaves some room.
    EXPECT_LT(frozen, 0.55f);
    EXPECT_GE(crate->fireSpread, 0.5f);
    Simulate(1.0f);
    EXPECT_FLOAT_EQ(FireEffects()[0]->GetFloat(fire_effect::kSpreadRadius), frozen);
    EXPECT_NEAR(crate->onFireTimer, 2.0f, 0.02f);
}

// The two switches, one on the wind source and one on the object, and the wind the effect should
// receive.
struct WindCase {
    bool onUse;
    bool affectedByWind;
    Vector3 windForce;
};

class FireWindTest : public FireEffectsTest, public testing::WithParamInterface<WindCase> {};

// Noise speed (0.1, 0.2) at a power of 0.5 becomes a force of (-0.5, 0, -1): the second component
// goes to z, both change sign, and y stays 0.
TEST_P(FireWindTest, FlamesBendInTheEnginesWindWhenBothSidesAgree) {
    auto* vegetation = Make("vegetation wind")->AddComponent<vegetation::VegetationWind>();
    vegetation->noiseSpeed = {0.1f, 0.2f};
    vegetation->windPower = 0.5f;
    // Nothing here links the retriever to the VegetationWind made above; it has to find that wind
    // by itself.
    auto* wind = Make("wind")->AddComponent<WindRetrieve>();
    wind->SetOnUse(GetParam().onUse);
    flameEngine->flameWindRetriever = wind;
    // The lambda needs no capture because GetParam is a static member of WithParamInterface.
    FlammableObject* crate = MakeCrate(
        "crate", {0, 0.5f, 0}, [](FlammableObject& f) { f.affectedByWind = GetParam().affectedByWind; });
    crate->SetOnFireFromCenter();
    Frames(3);
    EXPECT_NEAR(glm::distance(FireEffects()[0]->GetVector3(fire_effect::kWindForce), GetParam().windForce),
                0.0f, 1e-5f);
}

// Either switch being off is enough to leave the flames upright with zero force.
INSTANTIATE_TEST_SUITE_P(Sources, FireWindTest,
                         testing::Values(WindCase{true, true, Vector3(-0.5f, 0.0f, -1.0f)},
                                         WindCase{true, false, Vector3(0.0f)},
                                         WindCase{false, true, Vector3(0.0f)}));

} // namespace
