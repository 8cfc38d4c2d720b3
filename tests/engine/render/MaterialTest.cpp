/*
 * Exercises materials, the shaders that declare their properties, and the renderers that hold
 * them. The fixture's shader declares five properties, and the defaults and type answers expected
 * in the tests trace back to that list. The tests follow a value from the shader's declaration
 * into a shared material and on to a renderer's own copy, checking who sees a later change. The
 * last test covers state that belongs to the current world: shader lookup by name and global
 * shader values.
 */
#include "support/TestWorld.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

class MaterialTest : public testing_support::WorldTest {
protected:
    // Two entries give a default, and 0.25 and the orange are what the tests expect to read back.
    // As a member, the shader is created after the WorldTest base, and the last test relies on
    // finding it by name in the fixture's world.
    std::shared_ptr<Shader> burnable = Shader::Create(
        "Cindral/Burnable", {{"Fire_bright", Shader::PropertyType::Range, Vector4(0.25f, 0, 0, 0)},
                             {"Fire_color", Shader::PropertyType::Color, Vector4(1, 0.5f, 0, 1)},
                             {"Fire_origin", Shader::PropertyType::Vector},
                             {"_BaseMap", Shader::PropertyType::Texture},
                             {"_Steps", Shader::PropertyType::Int}});
};

TEST_F(MaterialTest, ReadingTheMaterialCopiesTheSharedOneOnceForThatRendererOnly) {
    auto shared = std::make_shared<Material>(burnable);
    shared->name = "Wood";
    auto* first = Make("first")->AddComponent<MeshRenderer>();
    auto* second = Make("second")->AddComponent<MeshRenderer>();
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);

    // The first call makes the copy and puts it in the renderer's own slot, which is why
    // sharedMaterial() returns the instance from then on.
    const auto instance = first->material();
    EXPECT_NE(instance, shared);
    EXPECT_EQ(first->material(), instance);
    EXPECT_EQ(first->sharedMaterial(), instance);
    EXPECT_EQ(instance->name, "Wood (Instance)");

    // A write to the instance must not leak back: 0.9 stays there, while the shared material and
    // the second renderer still read the shader's 0.25.
    instance->SetFloat("Fire_bright", 0.9f);
    EXPECT_FLOAT_EQ(shared->GetFloat("Fire_bright"), 0.25f);
    EXPECT_FLOAT_EQ(second->sharedMaterial()->GetFloat("Fire_bright"), 0.25f);

    // In the other direction, an edit to the shared material reaches the second renderer, which
    // still holds that object, but not the first, whose instance keeps 0.9.
    shared->SetFloat("Fire_bright", 0.5f);
    EXPECT_FLOAT_EQ(second->sharedMaterial()->GetFloat("Fire_bright"), 0.5f);
    EXPECT_FLOAT_EQ(first->material()->GetFloat("Fire_bright"), 0.9f);
}

TEST_F(MaterialTest, EveryMaterialSlotGetsItsOwnCopyAndEmptySlotsStayEmpty) {
    auto a = std::make_shared<Material>(burnable);
    auto* renderer = Make("r")->AddComponent<MeshRenderer>();
    // With no material set there is nothing to copy, so the answer is null and not a fresh
    // material.
    EXPECT_EQ(renderer->material(), nullptr);
    // One material fills both slots, yet the copies must differ, so copying goes slot by slot and
    // not by distinct material.
    renderer->SetSharedMaterials({a, a});
    const auto owned = renderer->materials();
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_NE(owned[0], a);
    EXPECT_NE(owned[0], owned[1]);
    // A second read returns the same pointers, so values set on a copy are not lost by asking
    // again.
    EXPECT_EQ(renderer->materials(), owned);
}

TEST_F(MaterialTest, PropertiesAreAnsweredFromTheShaderDeclarations) {
    const Material material(burnable);
    // A Range answers as a float, and a plain Vector such as Fire_origin answers as a colour.
    // _MainColor is not declared, so all its answers are no.
    struct Case {
        const char* name;
        bool property, isFloat, isColor, isTexture, isInt;
    } cases[] = {
        {"Fire_bright", true, true, false, false, false}, {"Fire_color", true, false, true, false, false},
        {"Fire_origin", true, false, true, false, false}, {"_BaseMap", true, false, false, true, false},
        {"_Steps", true, false, false, false, true},      {"_MainColor", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(material.HasProperty(c.name), c.property);
        EXPECT_EQ(material.HasFloat(c.name), c.isFloat);
        EXPECT_EQ(material.HasColor(c.name), c.isColor);
        EXPECT_EQ(material.HasTexture(c.name), c.isTexture);
        EXPECT_EQ(material.HasInt(c.name), c.isInt);
    }
    // A material without a shader has no declarations to ask and must answer no instead of
    // following the null pointer.
    EXPECT_FALSE(Material(nullptr).HasProperty("Fire_bright"));
}

TEST_F(MaterialTest, ValuesFallBackToShaderDefaultsAndColoursShareTheVectorStore) {
    Material material(burnable);
    // A new material carries its shader's name until it is given one of its own.
    EXPECT_EQ(material.name, "Cindral/Burnable");
    EXPECT_FLOAT_EQ(material.GetFloat("Fire_bright"), 0.25f);
    EXPECT_EQ(material.GetColor("Fire_color"), Color(1, 0.5f, 0, 1));
    // A name that is neither set nor declared reads as zero.
    EXPECT_FLOAT_EQ(material.GetFloat("Unknown"), 0.0f);

    // Written as a colour and read as a vector: r, g, b, a come back as x, y, z, w.
    material.SetColor("Fire_origin", Color(1, 2, 3, 0));
    EXPECT_EQ(material.GetVector("Fire_origin"), Vector4(1, 2, 3, 0));
    // An undeclared name can still be stored and read back, but HasFloat says no because it goes
    // by the shader's declarations.
    material.SetFloat("Undeclared", 3.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("Undeclared"), 3.0f);
    EXPECT_FALSE(material.HasFloat("Undeclared"));

    const auto texture = Texture::Solid("white", Color::White());
    material.SetTexture("_MainTex", texture);
    material.SetTextureOffset("_MainTex", {0.0f, 0.75f});
    EXPECT_EQ(material.GetTexture("_MainTex"), texture);
    // Setting the offset alone must leave the scale at its default of one.
    EXPECT_EQ(material.GetTextureScale("_MainTex"), Vector2(1, 1));
    EXPECT_EQ(material.GetTextureOffset("_MainTex"), Vector2(0, 0.75f));
}

TEST_F(MaterialTest, KeywordsSwitchOnOnceAndOff) {
    Material material(burnable);
    material.EnableKeyword("_EMISSION");
    // The repeat must not add a second entry, or the single DisableKeyword below would leave one
    // behind.
    material.EnableKeyword("_EMISSION");
    material.EnableKeyword("_FIRE");
    EXPECT_TRUE(material.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(material.shaderKeywords(), (std::vector<std::string>{"_EMISSION", "_FIRE"}));
    material.DisableKeyword("_EMISSION");
    EXPECT_FALSE(material.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(material.shaderKeywords(), (std::vector<std::string>{"_FIRE"}));
}

TEST_F(MaterialTest, ACopyKeepsKeywordsFlagsAndValuesButChangesApart) {
    Material original(burnable);
    original.EnableKeyword("_EMISSION");
    original.globalIlluminationFlags = MaterialGlobalIlluminationFlags::RealtimeEmissive;
    original.SetFloat("Fire_bright", 0.7f);
    Material copy(original);
    // Writing after the copy was made shows that the two keep separate values: the original must
    // still read 0.7.
    copy.SetFloat("Fire_bright", 0.1f);
    EXPECT_TRUE(copy.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(copy.globalIlluminationFlags, MaterialGlobalIlluminationFlags::RealtimeEmissive);
    EXPECT_FLOAT_EQ(original.GetFloat("Fire_bright"), 0.7f);
}

TEST_F(MaterialTest, ShadersAreFoundByNameInTheirWorldAndGlobalsDefaultToZero) {
    EXPECT_EQ(Shader::Find("Cindral/Burnable"), burnable);
    EXPECT_EQ(Shader::Find("Missing/Shader"), nullptr);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("WindPower"), 0.0f);
    Shader::SetGlobalFloat("WindPower", 0.5f);
    Shader::SetGlobalVector("WindNoiseSpeed", {0.1f, 0.2f, 0, 0});
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("WindPower"), 0.5f);
    EXPECT_EQ(Shader::GetGlobalVector("WindNoiseSpeed"), Vector4(0.1f, 0.2f, 0, 0));
    {
        // Constructing a second world makes it the one the static Shader calls use, so the
        // fixture's shader and its 0.5 for WindPower are out of sight. When it is destroyed at the
        // closing brace, the fixture's world is current again.
        World other;
        EXPECT_EQ(Shader::Find("Cindral/Burnable"), nullptr);
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("WindPower"), 0.0f);
    }
    EXPECT_EQ(Shader::Find("Cindral/Burnable"), burnable);
}

} // namespace
