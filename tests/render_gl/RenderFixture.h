/*
 * Draws small scenes in a window and turns the pixels read back into numbers that tests compare
 * with thresholds. The window is shared by a suite, while each test gets its own world, camera,
 * sun and ground from SetUp. Tests add objects with helpers such as Solid and Crate, call Draw to
 * step the world and fetch a frame, and pass that frame with a Region to Share or MeanLuminance.
 * OnScreen links the two sides by projecting a world box through the camera into a Region.
 */
#pragma once

#include "engine/app/QualitySettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/effects/VisualEffect.h"
#include "engine/math/QuaternionMath.h"
#include "engine/platform/Display.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/FirePropertyNames.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StandardEffects.h"
#include "engine/render/StandardShaders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace render_testing {

/// A pixel rectangle of the window, (x, y) its bottom-left corner.
struct Region {
    // Pixels from x up to but not including x + width belong to the region, likewise for y; the
    // defaults make it empty.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// A real window (under Xvfb in CI) with a fresh world per test, drawn at full quality: a camera
/// looking at the origin from the south, a sun, grey ground. Skips when there is no display.
class RenderTest : public testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;
    static constexpr float kFrame = 1.0f / 60.0f;

    static void SetUpTestSuite() {
        // Without a display window_ stays null, which is what SetUp takes as its signal to skip.
        if (engine::Display::HasDisplay()) {
            window_ = new engine::Window({"render test", kWidth, kHeight, false});
        }
    }
    static void TearDownTestSuite() {
        delete window_;
        // The pointer is shared by the derived fixtures, so a later suite must not find the
        // deleted window in it.
        window_ = nullptr;
    }

    void SetUp() override {
        // The skip returns from this function only. A derived SetUp goes on running and must check
        // IsSkipped() before it uses world or camera, which are still null.
        if (!window_) {
            GTEST_SKIP() << "no display: rendering is tested under Xvfb";
        }
        // The world comes before the objects, since SceneObject::Create is not told which world to
        // use.
        world = std::make_unique<engine::World>(1);
        window_->SyncScreenSize();
        engine::RenderSystem::Get().Attach(*window_);
        engine::QualitySettings::SetQualityLevel(2);
        // Fog would tint surfaces by distance and shift the colours that tests compare with fixed
        // thresholds.
        engine::RenderSettings::Get().fog = false;

        engine::SceneObject* eye = engine::SceneObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        // From 3 m up and 8 m back the view drops 2 m over 8 m, about 14 degrees downward. It
        // looks toward +z, so an object with a smaller z stands in front.
        eye->transform()->SetPosition({0.0f, 3.0f, -8.0f});
        eye->transform()->LookAt({0.0f, 1.0f, 0.0f});
        camera = eye->AddComponent<engine::Camera>();
        camera->backgroundColor = {0.35f, 0.45f, 0.6f, 1.0f};

        engine::SceneObject* sun = engine::SceneObject::Create("Sun");
        // Light falls 50 degrees below the horizontal, turned 20 degrees from +z toward +x.
        sun->transform()->SetRotation(engine::QuaternionMath::Euler(50.0f, 20.0f, 0.0f));
        auto* light = sun->AddComponent<engine::Light>();
        light->type = engine::LightType::Directional;
        light->shadows = engine::LightShadows::Soft;

        Solid("Ground", engine::Mesh::Plane(), {0, 0, 0}, {3, 1, 3}, Paint({0.35f, 0.35f, 0.35f}));
    }
    // The world goes while the suite's window still exists. This also runs after a skip, where
    // resetting the null pointer does nothing.
    void TearDown() override { world.reset(); }

    // Each call makes a separate material, so recolouring one object leaves the others alone. A
    // null shader selects the standard one.
    std::shared_ptr<engine::Material> Paint(const engine::Color& color,
                                            std::shared_ptr<engine::Shader> shader = nullptr) const {
        auto material =
            std::make_shared<engine::Material>(shader ? shader : engine::StandardShaders::Standard());
        material->SetColor("_Color", color);
        return material;
    }
    engine::SceneObject* Solid(const std::string& name, const std::shared_ptr<engine::Mesh>& mesh,
                               const engine::Vector3& position, const engine::Vector3& scale,
                               std::shared_ptr<engine::Material> material) const {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->transform()->SetPosition(position);
        object->transform()->SetLocalScale(scale);
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
        return object;
    }
    /// A 2 m box standing on the ground at `x`, slate blue so it is never mistaken for fire.
    engine::SceneObject* Crate(const std::string& name, float x) const {
        // With its centre at 1 m the box spans heights 0 to 2, and its sides lie at x - 1 and x +
        // 1: a crate at x = 2 shows a jet coming from the left its face at x = 1.
        return Solid(name, engine::Mesh::Box(), {x, 1.0f, 0.0f}, engine::Vector3(2.0f),
                     Paint({0.25f, 0.3f, 0.4f}));
    }
    /// A fire effect burning over the whole of `box`.
    engine::VisualEffect* SetOnFire(engine::SceneObject& box) const {
        // The effect is a child of the box, but centre and size are read here once as world
        // values, so place and scale the box before calling this.
        auto* effect = engine::SceneObject::Create("Fire", &box)->AddComponent<engine::VisualEffect>();
        effect->SetVisualEffectAsset(engine::StandardEffects::Fire());
        const engine::Vector3 centre = box.transform()->position();
        effect->SetVector3(engine::fire_effect::kBoxCenter, centre);
        effect->SetVector3(engine::fire_effect::kBoxSize, box.transform()->lossyScale());
        effect->SetVector3(engine::fire_effect::kSpreadCenter, centre);
        // Wide enough to take in a whole crate, whose corners are about 1.73 m from its centre.
        effect->SetFloat(engine::fire_effect::kSpreadRadius, 5.0f);
        return effect;
    }
    engine::SceneObject* Hud() const {
        engine::SceneObject* canvas = engine::SceneObject::Create("HUD");
        // The reference size equals the window's, so layout units correspond to window pixels.
        canvas->AddComponent<engine::Canvas>()->referenceResolution = {kWidth, kHeight};
        return canvas;
    }
    /// A widget in `parent` anchored at its bottom-left corner.
    static engine::RectTransform& Place(engine::SceneObject& object, engine::Vector2 position,
                                        engine::Vector2 size) {
        engine::RectTransform& rect = engine::RectTransform::Ensure(object);
        // Both anchors meet in one point, so sizeDelta is the widget's full size and the position
        // is the offset between the two bottom-left corners.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(position);
        return rect;
    }

    /// Runs `seconds` of frames and reads back the last one.
    engine::Screenshot::Frame Draw(float seconds) {
        // Rounding keeps float error from losing a frame: 0.5 s gives 30 frames. At least one
        // frame runs, even for 0 s, so there is a picture to read.
        const int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
        for (int i = 0; i < frames; ++i) {
            world->Step(kFrame);
        }
        return engine::Screenshot::ReadFrame(window_->drawableWidth(), window_->drawableHeight());
    }

    /// The window pixels covered by a world box, grown by `margin` pixels.
    Region OnScreen(const engine::Vector3& centre, const engine::Vector3& size, int margin = 0) const {
        // The limits start inverted, so the first projected corner replaces both.
        engine::Vector2 low(1e9f), high(-1e9f);
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of the index picks a side on one axis: corner 5, binary 101, is (+0.5,
            // -0.5, +0.5). A zero size folds all eight corners into one point, leaving a region
            // made by the margin alone.
            const engine::Vector3 offset((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                         (corner & 4) ? 0.5f : -0.5f);
            // Uses the camera as it is now, so the region fits a frame only if the camera has not
            // moved between the two.
            const engine::Vector3 point = camera->WorldToScreenPoint(centre + offset * size);
            low = glm::min(low, engine::Vector2(point));
            high = glm::max(high, engine::Vector2(point));
        }
        // Clamping keeps later pixel reads inside the window. The upper edges are exclusive, hence
        // kWidth there and kWidth - 1 here.
        const int x0 = std::clamp(static_cast<int>(low.x) - margin, 0, kWidth - 1);
        const int y0 = std::clamp(static_cast<int>(low.y) - margin, 0, kHeight - 1);
        const int x1 = std::clamp(static_cast<int>(high.x) + margin, 0, kWidth);
        const int y1 = std::clamp(static_cast<int>(high.y) + margin, 0, kHeight);
        return {x0, y0, x1 - x0, y1 - y0};
    }

    /// Share of the region's pixels that look like flame: bright, red over green over blue.
    static float FireShare(const engine::Screenshot::Frame& frame, const Region& region) {
        // A pixel of (0.9, 0.6, 0.2) counts; white fails because red must exceed green by 15 %,
        // and so does a yellow of (1.0, 0.9, 0.3).
        return Share(frame, region, [](float r, float g, float b) {
            return r > 0.7f && r > g * 1.15f && g > b && b < 0.5f;
        });
    }
    // The test receives channels scaled to 0..1. The region is not clamped here, so it must
    // already lie inside the frame.
    template <typename Test>
    static float Share(const engine::Screenshot::Frame& frame, const Region& region, Test test) {
        int hits = 0, all = 0;
        for (int y = region.y; y < region.y + region.height; ++y) {
            for (int x = region.x; x < region.x + region.width; ++x) {
                const unsigned char* p = frame.At(x, y);
                hits += test(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f) ? 1 : 0;
                ++all;
            }
        }
        // An empty region gives 0, which satisfies any "less than" check without a pixel being
        // looked at.
        return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
    }
    // The weights add up to 1, so black gives 0 and white gives 1.
    static float Luminance(const unsigned char* p) {
        return (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
    }
    static float MeanLuminance(const engine::Screenshot::Frame& frame, const Region& region) {
        double sum = 0.0;
        for (int y = region.y; y < region.y + region.height; ++y) {
            for (int x = region.x; x < region.x + region.width; ++x) {
                sum += Luminance(frame.At(x, y));
            }
        }
        // The lower bound of 1 avoids dividing by zero: an empty region yields 0.
        return static_cast<float>(sum / std::max(region.width * region.height, 1));
    }

    std::unique_ptr<engine::World> world;
    // Belongs to an object in the world, so it is usable only until TearDown.
    engine::Camera* camera = nullptr;

private:
    static inline engine::Window* window_ = nullptr;
};

} // namespace render_testing
