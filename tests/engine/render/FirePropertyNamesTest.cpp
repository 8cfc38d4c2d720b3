/*
 * Pins the property names that fire graphs and the burnable shader are looked up by. Two tables
 * pair each constant with its expected spelling and its kind. The tests walk them and compare the
 * constant with the text, then find the property in the shipped graph or shader and compare its
 * kind. Renaming a constant, a property or its type on one side alone makes a test fail.
 */
#include "support/TestWorld.h"

#include "engine/effects/VisualEffectAsset.h"
#include "engine/render/FirePropertyNames.h"
#include "engine/render/Shader.h"
#include "engine/render/StandardEffects.h"
#include "engine/render/StandardShaders.h"

#include <algorithm>
#include <string>

using namespace engine;

namespace {

using FirePropertyNamesTest = testing_support::WorldTest;
using Value = VisualEffectAsset::Value;

// Fire graphs made outside the program look these spellings up, so each name is pinned to the text
// the content contract gives, and the shipped graph and shader must expose it with its kind.
struct EffectCase {
    const char* name;
    const char* spelling;
    /// Any value of the property's kind.
    Value kind;
};

// Their type is what counts: index() tells which alternative a Value holds, and the numbers inside
// are not compared. They have to stay above the table, whose rows copy them.
const Value kFloat = 0.0f;
const Value kVector2 = Vector2(0.0f);
const Value kVector3 = Vector3(0.0f);
const Value kVector4 = Vector4(0.0f);

// One row for each property of the shipped fire graph. The size check in the test fails when the
// graph gains or loses a property and this table does not follow.
const EffectCase kEffectCases[] = {
    {fire_effect::kSpreadCenter, "Spread_center", kVector3},
    {fire_effect::kSpreadRadius, "Spread_radius", kFloat},
    {fire_effect::kBoxSize, "Box_size", kVector3},
    {fire_effect::kBoxCenter, "Box_center", kVector3},
    {fire_effect::kRotation, "Rotation", kVector3},
    {fire_effect::kPutOutAreaRadius, "PutOutArea_radius", kFloat},
    {fire_effect::kPutOutAreaCenter, "PutOutArea_center", kVector3},
    {fire_effect::kSteamPos, "SteamPos", kVector3},
    {fire_effect::kWindForce, "WindForce", kVector3},
    {fire_effect::kBurnOutMultiplier, "BurnOutMultiplier", kFloat},
    {fire_effect::kFireStrength, "FireStrength", kFloat},
    {fire_effect::kFireParticleMultiplier, "FireParticleMultiplier", kFloat},
    {fire_effect::kFlameLength, "FlameLength", kFloat},
    {fire_effect::kFlameSpeed, "FlameSpeed", kFloat},
    {fire_effect::kFlameLiveliness, "FlameLiveliness", kFloat},
    {fire_effect::kWindMultiplier, "WindMultiplier", kFloat},
    {fire_effect::kFlameLivelinessSpeed, "FlameLivelinessSpeed", kFloat},
    {fire_effect::kSizeChangeRange, "SizeChangeRange", kVector2},
    {fire_effect::kBurstDelayRange, "BurstDelayRange", kVector2},
    {fire_effect::kFlameColor, "FlameColor", kVector4},
    {fire_effect::kFlameColorBlend, "FlameColorBlend", kFloat},
    {fire_effect::kSmokeColor, "SmokeColor", kVector4},
    {fire_effect::kSmokeAlpha, "SmokeAlpha", kFloat},
    {fire_effect::kSmokeVFXMultiplier, "SmokeVFXMultiplier", kFloat},
};

TEST_F(FirePropertyNamesTest, TheShippedFireGraphExposesEveryNameWithItsKind) {
    const auto graph = StandardEffects::Fire();
    for (const EffectCase& c : kEffectCases) {
        // Made into a string so that the characters are compared; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(std::string(c.name), c.spelling);
        const int index = graph->IndexOf(c.name);
        // IndexOf gives a negative number for an unknown name. The test has to stop here, because
        // the cast below would turn -1 into a huge index.
        ASSERT_GE(index, 0) << c.spelling;
        // Compares the kind and not the value, so the graph's defaults can be retuned freely,
        // while changing a Vector3 property to a Vector4 would fail.
        EXPECT_EQ(graph->properties()[static_cast<std::size_t>(index)].defaultValue.index(), c.kind.index())
            << c.spelling;
    }
    EXPECT_EQ(graph->properties().size(), std::size(kEffectCases));
    // The steam burst is sent as an event and is not a property, so it has no row and its spelling
    // is checked by itself.
    EXPECT_EQ(std::string(fire_effect::kSteamBurst), "SteamBurst");
}

TEST_F(FirePropertyNamesTest, TheShippedBurnableShaderDeclaresEveryNameWithItsKind) {
    using Type = Shader::PropertyType;
    // Holds the shader's own property type where EffectCase holds a sample value. Range and Float
    // are different types here, so swapping them counts as a change.
    struct ShaderCase {
        const char* name;
        const char* spelling;
        Type type;
    };
    // The number of rows is not compared with the shader, which may declare further properties
    // without failing this test.
    const ShaderCase cases[] = {
        {burnable_shader::kFireOrigin, "Fire_origin", Type::Vector},
        {burnable_shader::kFireSpread, "Fire_spread", Type::Float},
        {burnable_shader::kFireBright, "Fire_bright", Type::Range},
        {burnable_shader::kCharredWoodBlend, "Charred_wood_blend", Type::Range},
        {burnable_shader::kFireColor, "Fire_color", Type::Color},
        {burnable_shader::kFireMaxBrightness, "Fire_max_brightness", Type::Float},
        {burnable_shader::kFireMinBrightness, "Fire_min_brightness", Type::Float},
        {burnable_shader::kVoronoiMove, "Voronoi_move", Type::Float},
    };
    const auto shader = StandardShaders::Burnable();
    for (const ShaderCase& c : cases) {
        EXPECT_EQ(std::string(c.name), c.spelling);
        const auto& properties = shader->properties();
        const auto found = std::find_if(properties.begin(), properties.end(),
                                        [&](const Shader::Property& p) { return p.name == c.spelling; });
        // Stops before found is dereferenced: the end iterator points to no property.
        ASSERT_NE(found, properties.end()) << c.spelling;
        EXPECT_EQ(found->type, c.type) << c.spelling;
    }
}

} // namespace
