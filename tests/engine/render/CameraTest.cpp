/*
 * Checks how a camera maps between world, viewport and screen space, and how Camera::main() picks
 * a camera. The mapping tests fix the screen at 800 by 600 because pixel positions and the aspect
 * ratio depend on it. One of them sends a point to the screen and back, both directly and as a
 * ray, in each projection. Screen points carry the depth in z, without which the way back to the
 * world would be ambiguous.
 */
#include "support/TestWorld.h"

#include "engine/app/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

#include <cmath>

using namespace engine;

namespace {

class CameraTest : public testing_support::WorldTest {
protected:
    Camera* MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
        auto* object = Make(name);
        object->SetTag(tag);
        return object->AddComponent<Camera>();
    }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, ScreenPointsAndRaysRoundTripForBothProjections) {
    Screen::SetSize(800, 600);
    auto* camera = MakeCamera("cam");
    camera->transform()->SetPosition({1, 2, -10});
    camera->transform()->SetRotation(QuaternionMath::Euler(10, 30, 0));
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        camera->orthographic = orthographic;
        const Vector3 point(3, 1, 4);
        const Vector3 screen = camera->WorldToScreenPoint(point);
        ExpectNear(camera->ScreenToWorldPoint(screen), point, 1e-3f);
        const Ray ray = camera->ScreenPointToRay(screen);
        // Projects the point onto the ray. The dot product is a distance along the ray only if the
        // direction has unit length, so this check relies on that too.
        const Vector3 closest = ray.GetPoint(glm::dot(point - ray.origin, ray.direction));
        ExpectNear(closest, point, 1e-3f);
        EXPECT_NEAR(screen.z,
                    glm::dot(point - camera->transform()->position(), camera->transform()->forward()), 1e-3f);
    }
}

TEST_F(CameraTest, ThePictureHasRightToTheRightAndUpAtTheTop) {
    Screen::SetSize(800, 600);
    auto* camera = MakeCamera("cam");
    // An unmoved camera looks along +z, so a point straight ahead lands in the middle of the 800
    // by 600 screen with its distance as z.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 5}), {400, 300, 5}, 1e-3f);
    const Vector3 rightUp = camera->WorldToViewportPoint({1, 1, 5});
    EXPECT_GT(rightUp.x, 0.5f);
    EXPECT_GT(rightUp.y, 0.5f);
    // The top edge of the picture is half the vertical field of view up.
    const float top = 5.0f * std::tan(30.0f * Mathf::Deg2Rad);
    // At distance 5 the upper edge lies 5 * tan(30°), about 2.89, above the centre, which is
    // viewport y = 1.
    EXPECT_NEAR(camera->WorldToViewportPoint({0, top, 5}).y, 1.0f, 1e-4f);
    ExpectNear(camera->ViewportPointToRay({0.5f, 0.5f, 0}).direction, {0, 0, 1}, 1e-5f);
    EXPECT_NEAR(camera->aspect(), 800.0f / 600.0f, 1e-6f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera("ui", "UI_Camera");
    auto* disabled = MakeCamera("off", "MainCamera");
    disabled->SetEnabled(false);
    auto* main = MakeCamera("main", "MainCamera");
    MakeCamera("later", "MainCamera");
    // The camera made first is passed over because it is disabled, and "later" because an enabled
    // camera with the tag was made before it.
    EXPECT_EQ(Camera::main(), main);
    main->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main()->name(), "later");
}

} // namespace
