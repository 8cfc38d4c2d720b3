/*
 * Checks the engine component by itself: which engine speaks for the scene, which effect template
 * it picks, how it filters and matches shader records, and how it gathers callbacks. Records are
 * handed over through MakeFlameEngine's `configure`, so they are in place before the engine wakes,
 * but the filtering shows only after a frame has run. The last tests step a single ShaderProperty
 * on a material, without any engine.
 */
#include "game/fire/FireTestScene.h"

#include "game/fire/FlameCollisionCallbacks.h"

using namespace engine;
using namespace Cindral;

namespace {

// Has no SetUp, unlike the other fire fixtures, because each test makes its own engine in order to
// configure it first.
class FlameEngineTest : public fire_testing::FireTestScene {};

TEST_F(FlameEngineTest, TheFirstEngineOfASceneWinsAndTheSecondRemovesItsObject) {
    FlameEngine* first = MakeFlameEngine();
    FlameEngine* second = MakeFlameEngine();
    // Held as a Ref because the object is destroyed within the next frame. The first engine is
    // already the instance before that frame, so the second one never takes over in between.
    Ref<SceneObject> secondObject = second->gameObject();
    EXPECT_EQ(FlameEngine::instance().Get(), first);
    Frame();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(FlameEngine::instance().Get(), first);
}

struct VariantCase {
    FireVFXVariant variant;
    const char* templateName;
};

class FlameEngineVariantTest : public FlameEngineTest, public testing::WithParamInterface<VariantCase> {};

TEST_P(FlameEngineVariantTest, GetFireVFXPicksTheVariantsTemplate) {
    FlameEngine* flames = MakeFlameEngine([](FlameEngine& e) { e.fireVFXVariant = GetParam().variant; });
    EXPECT_EQ(flames->GetFireVFX().name(), GetParam().templateName);
}

// The value 7 lies outside the four variants listed before it and checks that an unlisted value
// falls back to the custom template.
INSTANTIATE_TEST_SUITE_P(Variants, FlameEngineVariantTest,
                         testing::Values(VariantCase{FireVFXVariant::HighQuality, "Fire Box"},
                                         VariantCase{FireVFXVariant::Lightweight, "Fire Box LW"},
                                         VariantCase{FireVFXVariant::LightweightTextured,
                                                     "Fire Box LW Textured"},
                                         VariantCase{FireVFXVariant::Custom, "Fire Box Custom"},
                                         VariantCase{static_cast<FireVFXVariant>(7), "Fire Box Custom"}));

std::shared_ptr<ZEVKShaderCompatibilitySO> Record(std::string checkProperty, std::string shaderName) {
    auto record = std::make_shared<ZEVKShaderCompatibilitySO>();
    record->ShaderCheckProperty = std::move(checkProperty);
    record->ShaderName = std::move(shaderName);
    return record;
}

TEST_F(FlameEngineTest, StartDropsMissingRecordsAndRecordsOfUnknownShaders) {
    auto byProperty = Record("_FoliageWind", "");
    auto unknown = Record("", "Legacy/Bark");
    auto alsoUnknown = Record("_Bark", "Legacy/Leaves");
    // MakeFlameEngine registers a shader of this name, whereas the two Legacy shaders are never
    // created in this test, so their records have to go.
    auto known = Record("", "Standard");
    FlameEngine* flames = MakeFlameEngine([&](FlameEngine& e) {
        // `unknown` is listed twice, with a null between the others, so the removal has to cope
        // with repeats and gaps and still keep the order of what remains.
        e.compatibleShaders = {byProperty, unknown, nullptr, alsoUnknown, known, unknown};
    });
    Frame();
    EXPECT_EQ(flames->GetCompatibleShaders(),
              (std::vector<std::shared_ptr<ZEVKShaderCompatibilitySO>>{byProperty, known}));
    // The filtering edits the public list itself, and the getter returns that same vector rather
    // than a copy.
    EXPECT_EQ(&flames->GetCompatibleShaders(), &flames->compatibleShaders);
}

TEST_F(FlameEngineTest, CollisionCallbacksAreCollectedOnceFromTheEnginesObject) {
    FlameEngine* flames = MakeFlameEngine();
    auto* registered = flames->gameObject()->AddComponent<FlameCollisionCallbacks>();
    Make("elsewhere")->AddComponent<FlameCollisionCallbacks>();
    // This first call fixes the list. The component added to the same object afterwards is not
    // picked up, nor is the one on another object.
    const auto& first = flames->GetCollisionCallbacks();
    flames->gameObject()->AddComponent<FlameCollisionCallbacks>();
    const auto& second = flames->GetCollisionCallbacks();
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second.front().Get(), registered);
}

TEST_F(FlameEngineTest, TheFirstMatchingRecordDrivesAMaterial) {
    using Type = Shader::PropertyType;
    // Needed before the engine exists, because `plain` is built from plainShader. The call inside
    // MakeFlameEngine then does nothing.
    RegisterFireContent();
    auto bark = Shader::Create("Legacy/Bark", {{"_BarkColor", Type::Color}, {"_Wind", Type::Float}});
    Material barkMaterial(bark);
    Material plain(plainShader);
    auto byName = Record("", "Legacy/Bark");
    auto byProperty = Record("_Wind", "Standard");
    auto anyStandard = Record("", "Standard");
    FlameEngine* flames = MakeFlameEngine([&](FlameEngine& e) {
        e.compatibleShaders = {byProperty, byName, anyStandard};
    });
    // The bark material fits both byProperty and byName, and the earlier record wins. The plain
    // material has byProperty's shader name but no `_Wind`, so it is passed on to anyStandard: the
    // check property outweighs the name.
    EXPECT_EQ(flames->FindCompatibleShader(barkMaterial), byProperty);
    EXPECT_EQ(flames->FindCompatibleShader(plain), anyStandard);
    // A material without a shader matches no record and gives null.
    Material bare(nullptr);
    EXPECT_EQ(flames->FindCompatibleShader(bare), nullptr);
}

struct StepCase {
    float current;
    float target;
    float speed;
    float expected;
};

class ShaderPropertyTest : public testing::TestWithParam<StepCase> {};

TEST_P(ShaderPropertyTest, StepsLinearlyAndStopsAtTheTarget) {
    World world;
    auto shader = Shader::Create("Foreign", {{"_Burn", Shader::PropertyType::Float}});
    Material material(shader);
    material.SetFloat("_Burn", GetParam().current);
    // One step moves the value by at most speed × 0.5, toward the target from either side.
    ShaderProperty{"_Burn", GetParam().target, GetParam().speed}.ApplyTo(material, 0.5f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Burn"), GetParam().expected);
}

// The second case would reach 0.8 + 0.5 = 1.3 and is held at 1.0. The third falls by 0.4 × 0.5 =
// 0.2 to 0.8. The last is already at its target and stays there whatever the speed.
INSTANTIATE_TEST_SUITE_P(Steps, ShaderPropertyTest,
                         testing::Values(StepCase{0.0f, 1.0f, 1.0f, 0.5f}, StepCase{0.8f, 1.0f, 1.0f, 1.0f},
                                         StepCase{1.0f, 0.0f, 0.4f, 0.8f}, StepCase{0.2f, 0.2f, 3.0f, 0.2f}));

TEST(ShaderPropertyMissing, AMaterialWithoutThePropertyIsLeftAlone) {
    World world;
    Material material(Shader::Create("Foreign", {{"_Other", Shader::PropertyType::Float}}));
    ShaderProperty{"_Burn", 1.0f, 1.0f}.ApplyTo(material, 1.0f);
    // The table must stay empty, which shows that the missing property isn't added as a side
    // effect.
    EXPECT_TRUE(material.floats().empty());
}

} // namespace
