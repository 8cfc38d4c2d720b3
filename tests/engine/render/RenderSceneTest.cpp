/*
 * Checks how RenderScene::Gather turns the world's objects into the lists a frame is drawn from:
 * visible items, shadow casters, footprints, lights and the viewing camera. SetUp adds a camera
 * with the main camera tag, and the tests place boxes or lights along its line of sight on the z
 * axis. Gathering comes last, because the scene reflects the world as it stands at that moment;
 * moving an object afterwards calls for another Gather.
 */
#include "support/TestWorld.h"

#include "engine/core/Transform.h"
#include "engine/math/QuaternionMath.h"
#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/StandardShaders.h"

using namespace engine;

namespace {

class RenderSceneTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        SceneObject* eye = Make("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
    }

    // The boxes share one mesh, but each gets a material of its own, so a test can colour one
    // without touching the others.
    MeshRenderer* Box(const std::string& name, const Vector3& position, bool transparent = false) {
        SceneObject* object = Make(name);
        object->transform()->SetPosition(position);
        object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Material>(transparent ? StandardShaders::Transparent()
                                                                           : StandardShaders::Standard()));
        return renderer;
    }
    Light* AddLight(LightType type, const Vector3& position, float intensity) {
        SceneObject* object = Make("Light");
        object->transform()->SetPosition(position);
        auto* light = object->AddComponent<Light>();
        light->type = type;
        light->intensity = intensity;
        return light;
    }
    RenderScene Gather() {
        RenderScene scene;
        scene.Gather(world);
        return scene;
    }

    std::shared_ptr<Mesh> mesh = Mesh::Box();
    Camera* camera = nullptr;
};

TEST_F(RenderSceneTest, DrawsWhatTheCameraSeesAndCastsShadowsFromEverything) {
    Box("ahead", {0, 0, 10});
    Box("behind", {0, 0, -10});
    const RenderScene scene = Gather();
    ASSERT_TRUE(scene.hasCamera);
    ASSERT_EQ(scene.opaque.size(), 1u);
    // glm stores matrices by column, so column 3 holds the translation, with 1 as its last
    // component.
    EXPECT_EQ(scene.opaque.front().model[3], Vector4(0, 0, 10, 1));
    // The box behind is culled from view but still counts as a caster, since something out of
    // sight can throw a shadow into the picture.
    EXPECT_EQ(scene.culled, 1);
    EXPECT_EQ(scene.casters.size(), 2u);
}

TEST_F(RenderSceneTest, InactiveObjectsAndDisabledRenderersAreLeftOut) {
    Box("off", {0, 0, 10})->gameObject()->SetActive(false);
    Box("disabled", {0, 0, 12})->SetEnabled(false);
    Box("on", {0, 0, 14});
    const RenderScene scene = Gather();
    EXPECT_EQ(scene.opaque.size(), 1u);
    EXPECT_EQ(scene.footprints.size(), 1u);
}

TEST_F(RenderSceneTest, SortsOpaqueNearFirstAndBlendedFarFirst) {
    Box("far", {0, 0, 30});
    Box("near", {0, 0, 5});
    Box("glass far", {0, 0, 25}, true);
    Box("glass near", {0, 0, 8}, true);
    const RenderScene scene = Gather();
    ASSERT_EQ(scene.opaque.size(), 2u);
    ASSERT_EQ(scene.transparent.size(), 2u);
    // Near opaque surfaces go first so that the depth test can reject what they hide. Blended ones
    // go far to near, because each mixes with what is already drawn behind it.
    EXPECT_LT(scene.opaque[0].distance, scene.opaque[1].distance);
    EXPECT_GT(scene.transparent[0].distance, scene.transparent[1].distance);
    // The two opaque boxes cast shadows; the glass ones do not.
    EXPECT_EQ(scene.casters.size(), 2u);
}

TEST_F(RenderSceneTest, WithoutMainCameraTheDeepestEnabledCameraViews) {
    // Without the tag the fixture's camera loses its preference, though it stays enabled, and the
    // choice falls to the highest depth value, here 4 over 1.
    camera->gameObject()->SetTag("Untagged");
    SceneObject* low = Make("low");
    low->AddComponent<Camera>()->depth = 1.0f;
    SceneObject* high = Make("high");
    high->transform()->SetPosition({5, 5, 5});
    high->AddComponent<Camera>()->depth = 4.0f;
    EXPECT_EQ(Gather().camera.position, Vector3(5, 5, 5));
}

TEST_F(RenderSceneTest, StrongestSunAndTheNearestLocalLights) {
    AddLight(LightType::Directional, {}, 0.5f);
    // The stronger light is turned to shine straight down, so the direction check below also tells
    // which of the two was picked.
    AddLight(LightType::Directional, {}, 2.0f)->transform()->SetRotation(QuaternionMath::Euler(90, 0, 0));
    // Created from 200 m down to 20 m, the reverse of the expected order, so the result cannot be
    // right by creation order alone.
    for (int i = 10; i >= 1; --i) {
        AddLight(LightType::Point, {0, 0, static_cast<float>(i) * 20.0f}, 1.0f)->range = 5.0f;
    }
    // At 1 m this would be the nearest light, but with zero intensity it must not take a place in
    // the list.
    AddLight(LightType::Point, {0, 0, 1}, 0.0f);
    const RenderScene scene = Gather();
    ASSERT_TRUE(scene.hasSun);
    // The intensity is already multiplied into the sun's colour.
    EXPECT_FLOAT_EQ(scene.sun.color.r, 2.0f);
    EXPECT_NEAR(scene.sun.direction.y, -1.0f, 1e-5f);
    ASSERT_EQ(scene.lights.size(), static_cast<std::size_t>(RenderScene::kMaxLocalLights));
    EXPECT_FLOAT_EQ(scene.lights.front().position.z, 20.0f);
    // Ten lit candidates stand 20 m apart, so a last one at 160 m means the eight nearest were
    // kept and those at 180 m and 200 m dropped.
    EXPECT_FLOAT_EQ(scene.lights.back().position.z, 160.0f);
}

TEST_F(RenderSceneTest, LevelOfDetailShowsOneLevelByScreenSize) {
    MeshRenderer* fine = Box("fine", {0, 0, 4});
    MeshRenderer* coarse = Box("coarse", {0, 0, 4});
    fine->sharedMaterial()->SetColor("_Color", Color::Red());
    coarse->sharedMaterial()->SetColor("_Color", Color::Blue());
    // Each level gives the smallest share of the screen height at which it still shows: fine from
    // 0.5, coarse from 0.01, nothing below. That makes 0.7 fine and 0.2 coarse, while the roughly
    // 0.001 at 900 m shows neither.
    Make("group")->AddComponent<LODGroup>()->SetLODs({{0.5f, {fine}}, {0.01f, {coarse}}});
    // Moves both boxes together and gathers again. The colours tell which level was drawn, and the
    // length of the list would give away both being drawn at once.
    auto shownAt = [&](float distance) {
        fine->transform()->SetPosition({0, 0, distance});
        coarse->transform()->SetPosition({0, 0, distance});
        std::vector<Color> shown;
        for (const auto& item : Gather().opaque) {
            shown.push_back(item.surface.mainColor);
        }
        return shown;
    };
    // A 1 m box covers about 0.7 of a 60 degree view at 1.2 m, 0.2 at 4 m and nearly nothing at 900 m.
    EXPECT_EQ(shownAt(1.2f), std::vector<Color>{Color::Red()});
    EXPECT_EQ(shownAt(4.0f), std::vector<Color>{Color::Blue()});
    EXPECT_TRUE(shownAt(900.0f).empty());
}

} // namespace
