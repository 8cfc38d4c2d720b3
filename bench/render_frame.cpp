/*
 * Times whole frames of a partly burning city, drawn into a real window at three quality levels.
 * BM_CityFrame borrows the shared window, makes a World, attaches the renderer to the window and
 * picks the quality before BuildCity fills the scene. BuildCity passes no world when it creates
 * objects, so it is called only while that World exists. A second of warm-up frames follows, then
 * the timed ones, and the counters are read from the renderer's last frame before the World goes
 * away.
 */
#include "engine/app/QualitySettings.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/effects/VisualEffect.h"
#include "engine/math/QuaternionMath.h"
#include "engine/platform/Display.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/FirePropertyNames.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StandardEffects.h"
#include "engine/render/StandardShaders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "packages/minimap/Minimap.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace engine;

// Simulated time per frame, the same however long the frame really takes, so every quality level
// plays the same scene time.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBlocks = 1000;
// Must not exceed kBlocks: BuildCity takes a remainder by kBlocks / kBurning, which would then be
// zero.
constexpr int kBurning = 50;
// 1,000 blocks in 40 columns make 25 rows, so block centres run from 0 to 273 in x and from 0 to
// 168 in z.
constexpr int kColumns = 40;
// Blocks are 4.5 wide, which leaves streets of 2.5 between them.
constexpr float kSpacing = 7.0f;

/// One window for the whole program: opening one per benchmark would measure the driver's start-up.
Window* SharedWindow() {
    // Made on the first call and kept until the program ends. Without a display the null result is
    // kept too, so callers must check for it.
    static const std::unique_ptr<Window> window =
        Display::HasDisplay() ? std::make_unique<Window>(Window::Settings{"render bench", 1280, 720, false})
                              : nullptr;
    return window.get();
}

// Each call makes a separate material, so values set on one do not show on another.
std::shared_ptr<Material> Paint(const Color& color, std::shared_ptr<Shader> shader) {
    auto material = std::make_shared<Material>(std::move(shader));
    material->SetColor("_Color", color);
    return material;
}

/// A city of 1,000 blocks on a grid of streets, 50 of them on fire, with a HUD.
void BuildCity() {
    // One mesh serves every block; the transform's scale gives each its size.
    const std::shared_ptr<Mesh> box = Mesh::Box();
    // Blocks next to the eye end at x = 121.25 and begin again at 123.75, so x = 122 is clear of
    // walls. At a height of 14 it is still below the tallest blocks, which reach 15.
    SceneObject* eye = SceneObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    // Above a street in the middle of the city: much of it in view, much of it behind.
    eye->transform()->SetPosition({122.0f, 14.0f, 45.0f});
    eye->transform()->LookAt({160.0f, 0.0f, 110.0f});
    // The whole grid is about 320 from corner to corner, so the far plane cuts off no block.
    eye->AddComponent<Camera>()->farClipPlane = 400.0f;

    SceneObject* sun = SceneObject::Create("Sun");
    sun->transform()->SetRotation(QuaternionMath::Euler(50.0f, 30.0f, 0.0f));
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->shadows = LightShadows::Soft;

    SceneObject* ground = SceneObject::Create("Ground");
    ground->transform()->SetPosition({140.0f, 0.0f, 85.0f});
    ground->transform()->SetLocalScale({32.0f, 1.0f, 20.0f});
    ground->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Plane());
    ground->AddComponent<MeshRenderer>()->SetSharedMaterial(
        Paint({0.3f, 0.32f, 0.3f}, StandardShaders::Standard()));

    // The blocks that do not burn all share this one material.
    auto plain = Paint({0.55f, 0.52f, 0.48f}, StandardShaders::Standard());
    const auto fire = StandardEffects::Fire();
    for (int i = 0; i < kBlocks; ++i) {
        // Scatters heights from 3 to 15 without random numbers, so the city is the same on every
        // run: block 0 is 3 high, block 1 is 5 and block 7 is 4.
        const float height = 3.0f + static_cast<float>((i * 7919) % 13);
        const Vector3 size(4.5f, height, 4.5f);
        // Half the height in y puts the base on the ground at 0. Block 41 is in column 1, row 1,
        // so it stands at x = 7, z = 7.
        const Vector3 centre(static_cast<float>(i % kColumns) * kSpacing, 0.5f * height,
                             static_cast<float>(i / kColumns) * kSpacing);
        // Every twentieth block burns. With 40 columns these all fall in columns 0 and 20, two to
        // a row.
        const bool burning = i % (kBlocks / kBurning) == 0;
        SceneObject* block = SceneObject::Create("Block");
        block->transform()->SetPosition(centre);
        block->transform()->SetLocalScale(size);
        block->AddComponent<MeshFilter>()->SetSharedMesh(box);
        // A burning block needs its own material, because the fire's origin and spread differ from
        // block to block.
        auto material = burning ? Paint({0.55f, 0.5f, 0.45f}, StandardShaders::Burnable()) : plain;
        if (burning) {
            material->SetVector(burnable_shader::kFireOrigin, Vector4(centre, 0.0f));
            material->SetFloat(burnable_shader::kFireSpread, height);
            material->SetFloat(burnable_shader::kFireBright, 0.8f);
            // The effect gets the same centre and spread as the material above, so flames and
            // scorched surface describe the same fire. Change them together.
            auto* effect = SceneObject::Create("Fire", block)->AddComponent<VisualEffect>();
            effect->SetVisualEffectAsset(fire);
            effect->SetVector3(fire_effect::kBoxCenter, centre);
            effect->SetVector3(fire_effect::kBoxSize, size);
            effect->SetVector3(fire_effect::kSpreadCenter, centre);
            effect->SetFloat(fire_effect::kSpreadRadius, height);
        }
        block->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }

    SceneObject* hud = SceneObject::Create("HUD");
    hud->AddComponent<Canvas>();
    // Anchors and pivot are one and the same corner, so the position is the gap between that
    // corner of the object and that of the screen. Offsets therefore point inwards: negative from
    // the right or the top.
    auto place = [](SceneObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
        RectTransform& rect = RectTransform::Ensure(object);
        rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(position);
    };
    const char* texts[] = {"Burning building", "Put out every fire 3/12", "97 sec",
                           "TIP: buy better clothing"};
    // The count must match the entries in texts. Labels are 40 high and 44 apart, so the fourth
    // sits at -152.
    for (int i = 0; i < 4; ++i) {
        SceneObject* label = SceneObject::Create("Label", hud);
        auto* text = label->AddComponent<TextLabel>();
        text->text = texts[i];
        text->fontSize = i == 0 ? 36.0f : 24.0f;
        place(*label, {0, 1}, {20, -20.0f - 44.0f * static_cast<float>(i)}, {500, 40});
    }
    for (int i = 0; i < 6; ++i) {
        SceneObject* button = SceneObject::Create("Button", hud);
        button->AddComponent<Image>()->color = {0.1f, 0.1f, 0.1f, 0.6f};
        // Buttons 96 wide every 110 run leftwards from the bottom right corner, from -20 to -570.
        place(*button, {1, 0}, {-20.0f - 110.0f * static_cast<float>(i), 20}, {96, 96});
    }
    SceneObject* mapObject = SceneObject::Create("MiniMapCircle", hud);
    auto* map = mapObject->AddComponent<minimap::Minimap>();
    map->followTarget = eye;
    // The map reaches 80 around the eye, so it shows only part of the 273 by 168 grid.
    map->worldRadius = 80.0f;
    place(*mapObject, {1, 1}, {-20, -20}, {220, 220});
}

/// Frame time of the city at quality level `range(0)`, with fires already burning.
void BM_CityFrame(benchmark::State& state) {
    Window* window = SharedWindow();
    if (!window) {
        state.SkipWithError("no display: run under xvfb-run to measure drawing");
        return;
    }
    Log::SetConsoleEnabled(false);
    {
        // The inner block ends the World's life before console logging is switched back on.
        World world(1);
        window->SyncScreenSize();
        RenderSystem& renderer = RenderSystem::Get();
        renderer.Attach(*window);
        QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
        BuildCity();
        // 60 steps are one second of play, which lets the fires build up and keeps first-frame
        // costs out of the timing.
        for (int i = 0; i < 60; ++i) {
            world.Step(kFrame);
            window->SwapBuffers();
        }
        for (auto _ : state) {
            world.Step(kFrame);
            // Presenting the image is part of the measured frame.
            window->SwapBuffers();
        }
        // These describe the last frame alone, not an average over the run.
        const RenderStats& stats = renderer.lastFrame();
        state.counters["particles"] = stats.particlesDrawn;
        state.counters["budget"] = renderer.quality().particleBudget;
        state.counters["meshes"] = stats.meshesDrawn;
        state.counters["culled"] = stats.meshesCulled;
        state.counters["shadowCasters"] = stats.shadowCasters;
        state.counters["sceneWidth"] = stats.sceneWidth;
    }
    Log::SetConsoleEnabled(true);
}

// Runs levels 0, 1 and 2. Real time is used because waiting for the graphics card or the display
// does not count as processor time.
BENCHMARK(BM_CityFrame)->ArgName("quality")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
