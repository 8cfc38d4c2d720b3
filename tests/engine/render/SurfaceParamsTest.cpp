/*
 * Checks what SurfaceParams::From reads out of a material: its main colour, its burn values, and
 * whether it counts as transparent or unlit. Each test builds a material on a custom or standard
 * shader, sets properties or the render queue, and compares the struct that From returns.
 */
#include "support/TestWorld.h"

#include "engine/render/FirePropertyNames.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/StandardShaders.h"
#include "engine/render/SurfaceParams.h"

using namespace engine;

namespace {

using SurfaceParamsTest = testing_support::WorldTest;
using Type = Shader::PropertyType;

TEST_F(SurfaceParamsTest, MainColourComesFromTheNameTheContentUses) {
    struct Case {
        const char* declared;
        const char* set;
        Color expected;
    };
    const Case cases[] = {
        {"_Color", "_Color", {0.1f, 0.2f, 0.3f, 1.0f}},
        {"_BaseColor", "_BaseColor", {0.1f, 0.2f, 0.3f, 1.0f}},
        {"_MainColor", "_MainColor", {0.1f, 0.2f, 0.3f, 1.0f}},
        // A declared default counts when nothing is set.
        {"_BaseColor", "", {0.5f, 0.5f, 0.5f, 1.0f}},
        // A set value counts even when the shader does not declare it.
        {"_Other", "_MainColor", {0.1f, 0.2f, 0.3f, 1.0f}},
    };
    for (const Case& c : cases) {
        // The shader name joins both strings, so each case registers under its own name, for
        // example "Case _Color_Color" and "Case _Other_MainColor". The declared default is grey,
        // which differs from the colour set below, so the result shows which of the two was used.
        auto shader = Shader::Create(std::string("Case ") + c.declared + c.set,
                                     {{c.declared, Type::Color, Vector4(0.5f, 0.5f, 0.5f, 1.0f)}});
        Material material(shader);
        if (*c.set) {
            material.SetColor(c.set, {0.1f, 0.2f, 0.3f, 1.0f});
        }
        EXPECT_EQ(SurfaceParams::From(&material).mainColor, c.expected) << c.declared << " / " << c.set;
    }
}

TEST_F(SurfaceParamsTest, BurnableShaderValuesAreRead) {
    Material material(StandardShaders::Burnable());
    material.SetVector(burnable_shader::kFireOrigin, {1, 2, 3, 0});
    material.SetFloat(burnable_shader::kFireSpread, 4.0f);
    material.SetFloat(burnable_shader::kFireBright, 0.5f);
    material.SetFloat(burnable_shader::kCharredWoodBlend, 0.25f);
    const SurfaceParams surface = SurfaceParams::From(&material);
    // Stops the test on failure, so the burn values are compared only for a surface that counts as
    // burnable.
    ASSERT_TRUE(surface.burnable);
    EXPECT_EQ(surface.burn.origin, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(surface.burn.spread, 4.0f);
    EXPECT_FLOAT_EQ(surface.burn.bright, 0.5f);
    EXPECT_FLOAT_EQ(surface.burn.charred, 0.25f);
    // The temporary shared_ptr lives until the end of the full expression, so the raw pointer
    // stays valid while From reads it.
    EXPECT_FALSE(SurfaceParams::From(std::make_shared<Material>(StandardShaders::Standard()).get()).burnable);
}

TEST_F(SurfaceParamsTest, QueueAndNameDecideBlendingAndLighting) {
    Material glass(StandardShaders::Transparent());
    Material flat(StandardShaders::Unlit());
    Material solid(StandardShaders::Standard());
    EXPECT_TRUE(SurfaceParams::From(&glass).transparent);
    EXPECT_TRUE(SurfaceParams::From(&flat).unlit);
    EXPECT_FALSE(SurfaceParams::From(&solid).transparent);
    EXPECT_FALSE(SurfaceParams::From(&solid).unlit);
    // The queue alone turns this Standard material transparent, so the flag follows the material's
    // current queue and not just its shader.
    solid.SetRenderQueue(3000);
    EXPECT_TRUE(SurfaceParams::From(&solid).transparent);
}

} // namespace
