/*
 * Checks what a burning crate does to its materials and to the lights tied to it. The tests ignite
 * a crate, let simulated time pass and then read shader properties, the renderer's emissive colour
 * or a light's state. One fixture covers the burnable shader, a second a foreign shader driven by
 * a compatibility record, and a third the flame lights. Both of the latter build on the first,
 * whose SetUp has to make the flame engine before anything can be registered with it or set on
 * fire.
 */
#include "game/fire/FireTestScene.h"

#include "engine/core/Log.h"
#include "engine/render/FirePropertyNames.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/fire/FlameLightFlicker.h"

using namespace engine;
using namespace Cindral;

namespace {

class BurningMaterialsTest : public fire_testing::FireTestScene {
protected:
    void SetUp() override { MakeFlameEngine(); }

    /// The crate's own material of slot `slot`.
    static std::shared_ptr<Material> MaterialOf(FlammableObject& crate, std::size_t slot = 0) {
        // Must be read after ignition when a test wants the object's own copy, because ignition
        // replaces the shared material in the slot.
        return crate.GetComponent<MeshRenderer>()->materials()[slot];
    }

    /// A crate that water never puts out.
    FlammableObject* WetProofCrate(const Configure& configure = {},
                                   std::shared_ptr<Material> material = nullptr) {
        return MakeCrate(
            "crate", {0, 0.5f, 0},
            [&](FlammableObject& f) {
                // An object goes out once its wet area is wider than a fifth of its size, here 20,
                // far above the 0.2 and 0.5 these tests apply. The caller's settings run last and
                // can override the size. They are held by reference, so the lambda is valid only
                // during this call, and they may be empty, hence the check.
                f.customizeSize = true;
                f.customApproxSize = 100.0f;
                if (configure) {
                    configure(f);
                }
            },
            1.0f, std::move(material));
    }
};

TEST_F(BurningMaterialsTest, IgnitionSetsUpTheBurnableShaderOnTheObjectsOwnMaterial) {
    auto shared = BurnableMaterial();
    FlammableObject* crate = WetProofCrate(
        [](FlammableObject& f) {
            f.shaderEmissionMultiplier = 5.0f;
            f.shaderColorNoiseSpeed = 3.0f;
        },
        shared);
    crate->TryToSetOnFire({0.25f, 0.0f, 0.0f}, 1.0f);
    auto own = MaterialOf(*crate);
    // Ignition must write to a copy. Writing to the shared material would show fire on any other
    // object that uses it, which is why the shared one is checked for stray floats at the end.
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->GetVector(burnable_shader::kFireOrigin), Vector4(0.25f, 0, 0, 0));
    // The noise speed of 3 set above is expected in the shader as 6, twice the field.
    EXPECT_FLOAT_EQ(own->GetFloat(burnable_shader::kVoronoiMove), 6.0f);
    EXPECT_EQ(own->GetColor(burnable_shader::kFireColor), crate->shaderEmissionColor);
    EXPECT_FLOAT_EQ(own->GetFloat(burnable_shader::kFireMaxBrightness), 5.0f);
    EXPECT_FLOAT_EQ(own->GetFloat(burnable_shader::kFireMinBrightness), 0.1f);
    EXPECT_TRUE(shared->floats().empty());
}

TEST_F(BurningMaterialsTest, OnlyTheListedSlotsBurn) {
    FlammableObject* crate = WetProofCrate([](FlammableObject& f) { f.flammableMaterialIndexes = {1}; });
    crate->GetComponent<MeshRenderer>()->SetSharedMaterials({BurnableMaterial(), BurnableMaterial()});
    crate->SetOnFireFromCenter();
    Frame();
    // Counting the entry tells a slot that was left untouched from one that was written with a
    // spread of 0.
    EXPECT_EQ(MaterialOf(*crate, 0)->floats().count(burnable_shader::kFireSpread), 0u);
    EXPECT_EQ(MaterialOf(*crate, 1)->floats().count(burnable_shader::kFireSpread), 1u);
}

// With a rise time of 1 s the glow is full after 1.5 s. Under water it loses 0.5 a second: 0.5 is
// left after 1 s, and by 4.5 s it has long stopped at the floor of 0.1. The last second crosses
// the end of the five dry seconds after the dose, so the glow is climbing again when it is read.
TEST_F(BurningMaterialsTest, TheGlowSinksWhileWaterIsOnAndClimbsBackAfterTheCoolDown) {
    FlammableObject* crate = WetProofCrate([](FlammableObject& f) { f.achieveMaxBrightness_s = 1.0f; });
    crate->SetOnFireFromCenter();
    Simulate(1.5f);
    auto material = MaterialOf(*crate);
    EXPECT_NEAR(material->GetFloat(burnable_shader::kFireBright), 1.0f, 0.02f);
    crate->IncrementalExtinguish({0, 0.5f, 0}, 0.2f, 0.0f);
    Simulate(1.0f);
    EXPECT_NEAR(material->GetFloat(burnable_shader::kFireBright), 0.5f, 0.02f);
    Simulate(3.5f);
    EXPECT_FLOAT_EQ(material->GetFloat(burnable_shader::kFireBright), 0.1f);
    Simulate(1.0f);
    EXPECT_GT(material->GetFloat(burnable_shader::kFireBright), 0.5f);
    const Color emissive = crate->GetComponent<MeshRenderer>()->emissiveColor();
    EXPECT_NEAR(emissive.r, crate->shaderEmissionColor.r * material->GetFloat(burnable_shader::kFireBright),
                1e-5f);
}

// The blend follows the time burnt as a share of burnOutStart_s: 2 s of 4 s gives 0.5. The length
// of the burn-out plays no part in it.
TEST_F(BurningMaterialsTest, TheWoodIsHalfCharredHalfWayToBurnOut) {
    FlammableObject* crate = WetProofCrate([](FlammableObject& f) {
        f.burnOutStart_s = 4.0f;
        f.burnOutLength_s = 2.0f;
    });
    crate->SetOnFireFromCenter();
    Simulate(2.0f);
    auto material = MaterialOf(*crate);
    EXPECT_NEAR(material->GetFloat(burnable_shader::kCharredWoodBlend), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(material->GetFloat(burnable_shader::kFireSpread), crate->fireSpread);
}

// The first second ends where burn-out starts, so the samples taken there are the peak values. One
// second later the glow is lower by 0.5, clamped at 0, and after the full length it is gone. The
// charring must keep its sampled value, since burnt wood does not recover.
TEST_F(BurningMaterialsTest, TheGlowDiesOverTheBurnOutAndTheCharringStays) {
    FlammableObject* crate = WetProofCrate([](FlammableObject& f) {
        f.burnOutStart_s = 1.0f;
        f.burnOutLength_s = 2.0f;
    });
    crate->SetOnFireFromCenter();
    Simulate(1.0f);
    auto material = MaterialOf(*crate);
    const float glow = material->GetFloat(burnable_shader::kFireBright);
    const float charred = material->GetFloat(burnable_shader::kCharredWoodBlend);
    Simulate(1.0f);
    EXPECT_NEAR(material->GetFloat(burnable_shader::kFireBright), std::max(0.0f, glow - 0.5f), 0.01f);
    Simulate(2.0f);
    EXPECT_FLOAT_EQ(material->GetFloat(burnable_shader::kFireBright), 0.0f);
    EXPECT_FLOAT_EQ(material->GetFloat(burnable_shader::kCharredWoodBlend), charred);
    EXPECT_EQ(crate->GetComponent<MeshRenderer>()->emissiveColor(), Color(0, 0, 0, 0));
}

class CompatibleMaterialsTest : public BurningMaterialsTest {
protected:
    // The base SetUp comes first because it makes the flame engine that receives the record at the
    // end. The record applies to materials whose shader has its ShaderName, so that name and the
    // shader's must stay the same.
    void SetUp() override {
        BurningMaterialsTest::SetUp();
        using Type = Shader::PropertyType;
        foreign = Shader::Create("Foreign/Lit", {{"_BaseColor", Type::Color},
                                                 {"_EmissionColor", Type::Color},
                                                 {"_Burn", Type::Float},
                                                 {"_Ash", Type::Float}});
        record = std::make_shared<ZEVKShaderCompatibilitySO>();
        record->ShaderName = "Foreign/Lit";
        record->ShaderMainColorPropertyName = "_BaseColor";
        record->ShaderEmissionColorPropertyName = "_EmissionColor";
        record->onFireStartEnableKeywords = {"_EMISSION", "_BURNING"};
        record->onFireStartEnableIlluminationFlag = {MaterialGlobalIlluminationFlags::BakedEmissive,
                                                     MaterialGlobalIlluminationFlags::RealtimeEmissive};
        // The entries give a property, its target and its speed per second: `_Burn` heads for 1 at
        // 0.5 a second. The shader has no `_Missing`, so these tests also show that an unknown
        // float does not stop the others.
        record->onFireChangeProperties = {{"_Burn", 1.0f, 0.5f}, {"_Missing", 1.0f, 1.0f}};
        record->onBurnoutChangeProperties = {{"_Ash", 1.0f, 1.0f}};
        flameEngine->compatibleShaders = {record};
    }

    std::shared_ptr<Material> ForeignMaterial() const {
        auto material = std::make_shared<Material>(foreign);
        material->SetColor("_BaseColor", Color::White());
        material->SetColor("_EmissionColor", Color::Black());
        return material;
    }

    std::shared_ptr<Shader> foreign;
    std::shared_ptr<ZEVKShaderCompatibilitySO> record;
};

// The flags in the list are assigned in turn, not combined, so BakedEmissive is overwritten and
// the last entry, RealtimeEmissive, remains.
TEST_F(CompatibleMaterialsTest, IgnitionEnablesTheRecordsKeywordsAndLeavesItsLastIlluminationFlag) {
    FlammableObject* crate = WetProofCrate({}, ForeignMaterial());
    Frame();
    crate->SetOnFireFromCenter();
    auto material = MaterialOf(*crate);
    EXPECT_TRUE(material->IsKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(material->IsKeywordEnabled("_BURNING"));
    EXPECT_EQ(material->globalIlluminationFlags, MaterialGlobalIlluminationFlags::RealtimeEmissive);
}

TEST_F(CompatibleMaterialsTest, WhileBurningColoursGlowAndFloatsStepTowardTheirTargets) {
    FlammableObject* crate = WetProofCrate(
        [](FlammableObject& f) {
            // Without noise the colours move steadily, so the bounds below hold on any run.
            f.shaderColorNoise = 0.0f;
            f.achieveMaxBrightness_s = 2.0f;
        },
        ForeignMaterial());
    Frame();
    crate->SetOnFireFromCenter();
    Simulate(1.0f);
    auto material = MaterialOf(*crate);
    // One second at 0.5 a second brings `_Burn` to 0.5. `_Ash` belongs to the burn-out list and
    // must still be 0.
    EXPECT_NEAR(material->GetFloat("_Burn"), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Ash"), 0.0f);
    const Color emission = material->GetColor("_EmissionColor");
    // One second is half of the rise time, so the emission has left black but not yet reached its
    // full colour.
    EXPECT_GT(emission.r, 0.2f);
    EXPECT_LT(emission.r, crate->shaderEmissionColor.r);
    EXPECT_GT(emission.r, emission.b);
    EXPECT_LT(material->GetColor("_BaseColor").b, 0.8f);
    EXPECT_EQ(crate->GetComponent<MeshRenderer>()->emissiveColor(), emission);
}

TEST_F(CompatibleMaterialsTest, DuringBurnOutColoursFadeFivePercentAFrameTowardTheBurntColour) {
    FlammableObject* crate =
        WetProofCrate([](FlammableObject& f) { f.burnOutStart_s = 0.5f; }, ForeignMaterial());
    Frame();
    crate->SetOnFireFromCenter();
    // Burn-out starts at 0.5 s, so 0.6 s lands inside it and the next frame is a pure burn-out
    // step.
    Simulate(0.6f);
    auto material = MaterialOf(*crate);
    const Color before = material->GetColor("_BaseColor");
    Frame();
    const Color after = material->GetColor("_BaseColor");
    // The step is a share of the remaining gap per frame, whatever the frame's length: a gap of
    // 0.4 shrinks to 0.38, then to 0.361.
    EXPECT_NEAR(after.g, before.g + (crate->shaderBurntColor.g - before.g) * 0.05f, 1e-5f);
    EXPECT_GT(material->GetFloat("_Ash"), 0.0f);
}

TEST_F(CompatibleMaterialsTest, AMissingColourPropertyWarnsEveryFrameAndFloatsStillMove) {
    record->ShaderMainColorPropertyName = "_MainColor";
    record->ShaderEmissionColorPropertyName = "";
    FlammableObject* crate = WetProofCrate({}, ForeignMaterial());
    Frame();
    crate->SetOnFireFromCenter();
    // Capturing starts after ignition, so the count covers just the ten frames that follow, one
    // warning for each.
    LogCapture log;
    Frames(10);
    EXPECT_EQ(
        log.Count("Shader Foreign/Lit does not contain color property: _MainColor which has been added to "
                  "ShaderCompabilities"),
        10);
    EXPECT_GT(MaterialOf(*crate)->GetFloat("_Burn"), 0.0f);
}

TEST_F(CompatibleMaterialsTest, MaterialsWithoutAMatchingRecordAreLeftAlone) {
    // The list has to be emptied before ignition, where a burning object's keywords are set.
    flameEngine->compatibleShaders.clear();
    auto material = ForeignMaterial();
    FlammableObject* crate = WetProofCrate({}, material);
    Frame();
    crate->SetOnFireFromCenter();
    Simulate(0.5f);
    auto own = MaterialOf(*crate);
    EXPECT_EQ(own->GetColor("_BaseColor"), Color::White());
    EXPECT_TRUE(own->shaderKeywords().empty());
}

class FlameLightTest : public BurningMaterialsTest {
protected:
    /// A light `distance` metres from the crate's centre, optionally flickering.
    Light* MakeLamp(float distance, bool flicker) {
        SceneObject* lamp = Make("lamp");
        // The height equals that of the crate's centre, so the distance along x is the full
        // distance the fire has to cover.
        lamp->transform()->SetPosition({distance, 0.5f, 0});
        auto* light = lamp->AddComponent<Light>();
        // Has to be set before the flicker is added: the flicker takes this value as its full
        // level and starts the light from 0.
        light->intensity = 4.0f;
        if (flicker) {
            lamp->AddComponent<FlameLightFlicker>();
        }
        return light;
    }
};

TEST_F(FlameLightTest, ALightComesOnWhenTheFireReachesItAndGoesUnderWater) {
    Light* light = MakeLamp(3.0f, false);
    FlammableObject* crate = WetProofCrate([&](FlammableObject& f) {
        f.flameLights = {light};
        // With no crawl the spread stays where the test puts it, and 2.9 and 3.1 fall just short
        // of and just beyond the lamp at 3 m.
        f.fireCrawlSpeed = 0.0f;
    });
    crate->SetOnFireFromCenter();
    crate->fireSpread = 2.9f;
    Frame();
    EXPECT_FALSE(light->gameObject()->activeSelf());
    crate->fireSpread = 3.1f;
    Frame();
    EXPECT_TRUE(light->gameObject()->activeSelf());
    crate->IncrementalExtinguish(light->transform()->position(), 0.5f, 0.0f);
    Frame();
    EXPECT_FALSE(light->gameObject()->activeSelf());
}

// The fade starts at 3 s and takes 8 s for an intensity of 4, so the light is still on at 5.9 s
// and off by 11.4 s. The bound of 2.5 lies below the flicker's lowest level, 4 x 0.7 = 2.8. A new
// attempt to ignite the crate must not bring the light back.
TEST_F(FlameLightTest, AFlickeringLightFadesOutWhenBurnOutBeginsAndNeverReturns) {
    Light* light = MakeLamp(0.5f, true);
    FlammableObject* crate = WetProofCrate([&](FlammableObject& f) {
        f.flameLights = {light};
        f.burnOutStart_s = 3.0f;
    });
    crate->SetOnFireFromCenter();
    Simulate(2.9f);
    ASSERT_TRUE(light->gameObject()->activeSelf());
    EXPECT_GT(light->intensity, 2.5f);
    Simulate(3.0f);
    EXPECT_TRUE(light->gameObject()->activeSelf());
    Simulate(5.5f);
    EXPECT_FALSE(light->gameObject()->activeSelf());
    crate->TryToSetOnFire({0, 0.5f, 0}, 1.0f);
    Simulate(1.0f);
    EXPECT_FALSE(light->gameObject()->activeSelf());
}

// The fade removes 0.5 a second, and 4 / 0.5 = 8 s, which the checks at 7.8 s and 8.1 s enclose.
// It has to count down from the steady level: starting from a flickering one, between 2.8 and 5.2,
// would make the time vary. Once faded, a light that is switched on again goes off within a frame.
TEST_F(FlameLightTest, ALightOfIntensityFourNeedsEightSecondsToFade) {
    Light* light = MakeLamp(0.0f, true);
    auto* flicker = light->GetComponent<FlameLightFlicker>();
    Simulate(3.0f);
    EXPECT_GE(light->intensity, 4.0f * 0.7f);
    EXPECT_LE(light->intensity, 4.0f * 1.3f);
    flicker->SlowDisable();
    Simulate(7.8f);
    EXPECT_TRUE(light->gameObject()->activeSelf());
    Simulate(0.3f);
    EXPECT_FALSE(light->gameObject()->activeSelf());
    light->gameObject()->SetActive(true);
    Frame();
    EXPECT_FALSE(light->gameObject()->activeSelf());
}

TEST_F(FlameLightTest, ALightRisesToFullIntensityOverItsTime) {
    Light* light = MakeLamp(0.0f, true);
    // Removes the flicker so that the rise can be compared with exact numbers: 2 after one second,
    // and the full 4 by the third without overshooting.
    light->GetComponent<FlameLightFlicker>()->flickerMultiplier = 0.0f;
    EXPECT_FLOAT_EQ(light->intensity, 0.0f);
    Simulate(1.0f);
    EXPECT_NEAR(light->intensity, 2.0f, 0.05f);
    Simulate(2.0f);
    EXPECT_FLOAT_EQ(light->intensity, 4.0f);
}

TEST_F(FlameLightTest, DestroyedLightsAreDroppedFromTheList) {
    Light* light = MakeLamp(0.5f, false);
    FlammableObject* crate = WetProofCrate([&](FlammableObject& f) { f.flameLights = {light}; });
    crate->SetOnFireFromCenter();
    Destroy(light->gameObject());
    // The frame gives the crate a chance to update its list after the light is destroyed; the
    // entry must go, or later updates would reach for a dead light.
    Frame();
    EXPECT_TRUE(crate->flameLights.empty());
}

} // namespace
