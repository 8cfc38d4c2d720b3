/*
 * Hooks developer aids into scene loading: a listener runs after each load, builds the overlay if
 * no object with its name is found, then adds a fire-box preview to burnable objects that lack
 * one. The overlay's root is kept across loads, so later loads find it and skip the building.
 * Nothing appears until the first load after the listener is added.
 */
#include "content/scenes/DebugAids.h"

#include "content/menu/MenuWidgets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/effects/FPSDisplay.h"
#include "game/effects/TimeScaleUI.h"
#include "game/fire/DebugFlammableVFXBox.h"
#include "game/fire/FlammableObject.h"
#include "game/missions/SceneLoader.h"

namespace content {

namespace {

using W = MenuWidgets;

/// Above every other canvas, the loading screen included.
constexpr int kOverlayOrder = 2000;
// Both the canvas's name and the key OverlayBuilt searches for, so another object of this name
// would keep the overlay from being built.
constexpr const char* kOverlayName = "Debug Overlay";

void BuildOverlay() {
    // The rows below are 26, 44 and 34 high, 104 of the panel's 130, which leaves 26 for the gaps.
    engine::Canvas* canvas = W::Canvas(kOverlayName, kOverlayOrder);
    engine::SceneObject* root = canvas->gameObject();
    engine::Image* panel = W::Panel("Debug Panel", root, {0.0f, 0.0f, 0.0f, 0.55f}, true);
    W::Place(*panel->gameObject(), {0.0f, 0.0f}, {10.0f, 10.0f}, {260.0f, 130.0f});

    engine::TextLabel* fps = W::Label("Frame Rate", panel->gameObject(), "", 18.0f);
    W::Place(*fps->gameObject(), {0.5f, 1.0f}, {0.0f, -6.0f}, {240.0f, 26.0f});
    fps->gameObject()->AddComponent<game::FPSDisplay>();

    engine::SceneObject* scale = W::Node("Time Scale", panel->gameObject());
    W::Place(*scale, {0.5f, 0.5f}, {0.0f, 4.0f}, {240.0f, 44.0f});
    W::Place(*W::Label("Time Scale Text", scale, "", 16.0f)->gameObject(), {0.5f, 1.0f}, {0.0f, 0.0f},
             {240.0f, 22.0f});
    W::Place(*W::Bar("Time Scale Bar", scale, 0.0f, 1.0f, W::kAccent, false)->gameObject(), {0.5f, 0.0f},
             {0.0f, 2.0f}, {220.0f, 12.0f});
    scale->AddComponent<game::TimeScaleUI>();

    auto* loader = panel->gameObject()->AddComponent<game::SceneLoader>();
    engine::Button* reload = W::Button("Reload Scene", panel->gameObject(), "RELOAD SCENE", W::kButton);
    W::PlaceButton(*reload, {0.5f, 0.0f}, {0.0f, 8.0f}, {200.0f, 34.0f});
    const engine::Ref<game::SceneLoader> held = loader;
    reload->onClick.AddListener([held] { held->ReloadScene(); });
    // Without this the overlay would go with its scene and the listener would build a new one
    // after every load.
    engine::SceneManager::Get().DontDestroyOnLoad(root);
}

void PreviewFireBoxes() {
    engine::World::Current().ForEachObject([](engine::SceneObject& object) {
        // Objects kept across loads are met again on the next one, so those that already have a
        // box are skipped.
        if (object.GetComponent<Cindral::FlammableObject>() &&
            !object.GetComponent<Cindral::DebugFlammableVFXBox>()) {
            object.AddComponent<Cindral::DebugFlammableVFXBox>();
        }
    });
}

} // namespace

void DebugAids::Enable() {
    engine::SceneManager::Get().AddSceneLoadedListener([](engine::Scene&, engine::LoadSceneMode) {
        if (!OverlayBuilt()) {
            BuildOverlay();
        }
        PreviewFireBoxes();
    });
}

bool DebugAids::OverlayBuilt() {
    return engine::Find::ByName(kOverlayName) != nullptr;
}

} // namespace content
