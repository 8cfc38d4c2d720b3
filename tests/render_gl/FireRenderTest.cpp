/*
 * Renders small scenes with burning objects and judges the pictures by numbers: the share of
 * fire-like pixels, or the mean brightness, inside screen regions projected from boxes in the
 * world. Effect and material parameters are changed between draws, and each change is checked
 * against an unburnt object, an earlier picture or a fixed limit. The last test reads the
 * renderer's frame statistics instead of pixels.
 */
#include "RenderFixture.h"

using namespace engine;
using render_testing::Region;
using render_testing::RenderTest;

namespace {

using FireRenderTest = RenderTest;

TEST_F(FireRenderTest, BurningBoxShowsBrightOrangeFlamesAndThePlainBoxNone) {
    SceneObject* burning = Crate("burning", -2.5f);
    Crate("plain", 2.5f);
    SetOnFire(*burning);
    const Screenshot::Frame frame = Draw(1.5f);
    const float burningShare = FireShare(frame, OnScreen({-2.5f, 1.0f, 0.0f}, Vector3(2.0f)));
    const float plainShare = FireShare(frame, OnScreen({2.5f, 1.0f, 0.0f}, Vector3(2.0f)));
    EXPECT_GT(burningShare, 0.25f);
    EXPECT_LT(plainShare, 0.02f);
}

TEST_F(FireRenderTest, PutOutSphereCoveringTheBoxRemovesItsFlames) {
    SceneObject* burning = Crate("burning", 0.0f);
    VisualEffect* fire = SetOnFire(*burning);
    const Region box = OnScreen({0.0f, 1.0f, 0.0f}, Vector3(2.0f));
    // The flames must show first; otherwise a fire that never started would pass the check below.
    ASSERT_GT(FireShare(Draw(1.0f), box), 0.25f);
    fire->SetVector3(fire_effect::kPutOutAreaCenter, {0.0f, 1.0f, 0.0f});
    // The corners of the 2-unit box lie about 1.73 from its centre, so a radius of 3 covers it
    // with room for flames around it.
    fire->SetFloat(fire_effect::kPutOutAreaRadius, 3.0f);
    EXPECT_LT(FireShare(Draw(1.5f), box), 0.02f);
}

TEST_F(FireRenderTest, FlamesStayInsideTheSpreadSphere) {
    SceneObject* wide =
        Solid("wall", Mesh::Box(), {0.0f, 1.0f, 0.0f}, {8.0f, 2.0f, 1.0f}, Paint({0.25f, 0.3f, 0.4f}));
    VisualEffect* fire = SetOnFire(*wide);
    // The fire started at the left end and has crawled a metre and a half.
    fire->SetVector3(fire_effect::kSpreadCenter, {-4.0f, 1.0f, 0.0f});
    // The wall runs from x = -4 to 4 and the sphere ends at x = -2.5. The first region (-4 to -3)
    // lies within that reach; the second (1 to 4) starts 3.5 units beyond it.
    fire->SetFloat(fire_effect::kSpreadRadius, 1.5f);
    const Screenshot::Frame frame = Draw(1.5f);
    EXPECT_GT(FireShare(frame, OnScreen({-3.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f})), 0.2f);
    EXPECT_LT(FireShare(frame, OnScreen({2.5f, 1.0f, 0.0f}, {3.0f, 2.0f, 1.0f})), 0.02f);
}

TEST_F(FireRenderTest, FlamesDeepInFogFadeAwayInsteadOfGlowingInTheFogColour) {
    RenderSettings& settings = RenderSettings::Get();
    settings.fog = true;
    // The fog is itself orange, so hue cannot separate it from flames. The test compares
    // brightness with the plain crate instead: flames that added light on top of the fog would
    // make their side brighter.
    settings.fogColor = {1.0f, 0.6f, 0.1f, 1.0f};
    settings.fogDensity = 0.5f;
    SceneObject* burning = Crate("burning", -2.5f);
    Crate("plain", 2.5f);
    SetOnFire(*burning);
    const Screenshot::Frame frame = Draw(1.5f);
    // The boxes' front faces, where everything behind the flames is fogged as deeply as they are.
    const float burningLight = MeanLuminance(frame, OnScreen({-2.5f, 1.0f, -1.0f}, {1.4f, 1.4f, 0.0f}));
    const float plainLight = MeanLuminance(frame, OnScreen({2.5f, 1.0f, -1.0f}, {1.4f, 1.4f, 0.0f}));
    EXPECT_NEAR(burningLight, plainLight, 0.02f);
}

TEST_F(FireRenderTest, BurnableMaterialGlowsAndCharsWhereTheFireReached) {
    auto material = Paint({0.5f, 0.45f, 0.4f}, StandardShaders::Burnable());
    Solid("beam", Mesh::Box(), {0.0f, 1.0f, 0.0f}, Vector3(2.0f), material);
    const Region region = OnScreen({0.0f, 1.0f, 0.0f}, Vector3(2.0f), -6);
    const float fresh = MeanLuminance(Draw(0.1f), region);

    // The origin is on the front face. The farthest corners of the box are about 2.45 away, so a
    // spread of 4 takes in all of it.
    material->SetVector(burnable_shader::kFireOrigin, Vector4(0.0f, 1.0f, -1.0f, 0.0f));
    material->SetFloat(burnable_shader::kFireSpread, 4.0f);
    material->SetFloat(burnable_shader::kCharredWoodBlend, 1.0f);
    // With the glow turned off, the drop in brightness measures charring alone.
    material->SetFloat(burnable_shader::kFireBright, 0.0f);
    material->SetFloat(burnable_shader::kFireMinBrightness, 0.0f);
    EXPECT_LT(MeanLuminance(Draw(0.1f), region), fresh * 0.5f);

    material->SetFloat(burnable_shader::kFireBright, 1.0f);
    material->SetFloat(burnable_shader::kFireMaxBrightness, 2.0f);
    EXPECT_GT(FireShare(Draw(0.1f), region), 0.4f);
    // Outside the sphere nothing glows.
    material->SetFloat(burnable_shader::kFireSpread, 0.0f);
    // Glow and charring settings are still on, so only the zero spread can account for the missing
    // fire.
    EXPECT_LT(FireShare(Draw(0.1f), region), 0.02f);
}

TEST_F(FireRenderTest, QualityLevelsChangeResolutionShadowsAndParticles) {
    for (int i = 0; i < 6; ++i) {
        // Six fires, at x = -5 to 5 in steps of 2, ask for enough particles to make the quality
        // levels differ.
        SetOnFire(*Crate("burning", -5.0f + 2.0f * static_cast<float>(i)));
    }
    QualitySettings::SetQualityLevel(0);
    Draw(1.0f);
    // Kept as a copy, because the next Draw produces new statistics.
    const RenderStats low = RenderSystem::Get().lastFrame();
    QualitySettings::SetQualityLevel(2);
    Draw(1.0f);
    const RenderStats high = RenderSystem::Get().lastFrame();

    EXPECT_EQ(low.sceneWidth, kWidth * 3 / 4);
    EXPECT_EQ(high.sceneWidth, kWidth);
    EXPECT_EQ(low.shadowCasters, 0);
    EXPECT_GT(high.shadowCasters, 0);
    EXPECT_LE(low.particlesDrawn, RenderQuality::ForLevel(0, 3).particleBudget);
    EXPECT_GT(high.particlesDrawn, low.particlesDrawn);
}

} // namespace
