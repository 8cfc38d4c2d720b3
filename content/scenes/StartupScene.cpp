/*
 * Builds the start scene entirely in code, in one pass. The authored content goes to the game
 * first, then come a camera, the loading screen, the game manager and one node carrying the
 * service components. The loading screen is assembled hidden, and just two handles to it reach the
 * manager: its canvas group and the bar's object.
 */
#include "content/scenes/StartupScene.h"

#include "content/menu/MenuWidgets.h"
#include "content/scenes/GameContent.h"
#include "content/scenes/GameSounds.h"
#include "content/scenes/LoadingProgressBar.h"
#include "content/scenes/SceneDressing.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/missions/GameEvents.h"
#include "game/missions/GameManager.h"
#include "game/services/Ads_Manager.h"
#include "game/services/AnalyticsInit.h"
#include "game/services/AttributionInit.h"
#include "game/services/PushNotificationsInitializer.h"
#include "packages/audio_manager/AudioManager.h"

namespace content {

namespace {

using W = MenuWidgets;

/// Above every other canvas, so it hides the scene starting up behind it.
constexpr int kLoadingOrder = 1000;

// The group sits on the canvas root, so it spans backdrop, labels, bar and spinner together, while
// `bar` is the object holding the slider, not the slider component.
struct LoadingScreen {
    engine::CanvasGroup* group;
    engine::SceneObject* bar;
};

LoadingScreen BuildLoadingScreen() {
    engine::Canvas* canvas = W::Canvas("Loading Screen", kLoadingOrder);
    engine::SceneObject* root = canvas->gameObject();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    engine::Image* backdrop = W::Panel("Backdrop", root, {0.06f, 0.05f, 0.05f, 1.0f}, true);
    W::Stretch(*backdrop->gameObject());
    W::Place(*W::Label("Title", root, "FIREFIGHTER", 72.0f)->gameObject(), {0.5f, 0.6f}, {0, 0}, {900, 110});
    W::Place(*W::Label("Caption", root, "Loading...", 28.0f)->gameObject(), {0.5f, 0.32f}, {0, 0}, {600, 50});
    engine::Slider* slider = W::Bar("Loading Bar", root, 0.0f, 1.0f, W::kAccent, false);
    W::Place(*slider->gameObject(), {0.5f, 0.22f}, {0, 0}, {720, 28});
    // The progress component shares the slider's object, so whoever holds that object can reach
    // both.
    slider->gameObject()->AddComponent<LoadingProgressBar>()->bar = slider;
    SceneDressing::LoadingSpinner(root);
    // Switched off last, once every child is in place; the inactive root hides the whole tree, and
    // the returned pointers still refer to it.
    root->SetActive(false);
    return {group, slider->gameObject()};
}

} // namespace

void StartupScene::Build(const GameContent& content) {
    // Named so that it lives until the function returns: fields assigned after an AddComponent
    // call below are still set inside the scope.
    engine::ConstructionScope scope;
    content.HandToGame();

    engine::SceneObject* camera = engine::SceneObject::Create("Start Camera");
    camera->AddComponent<engine::Camera>();

    const LoadingScreen screen = BuildLoadingScreen();
    auto* manager = engine::SceneObject::Create("Game Manager")->AddComponent<game::GameManager>();
    manager->loadingScreen = screen.group;
    manager->loadingBar = screen.bar;
    // The audio manager outlives every load, so the library is filed once, here.
    GameSounds::Register(audio_manager::AudioManager::Instance());

    engine::SceneObject* services = engine::SceneObject::Create("Services");
    services->AddComponent<game::Ads_Manager>();
    services->AddComponent<game::AnalyticsInit>();
    services->AddComponent<game::AttributionInit>();
    services->AddComponent<game::PushNotificationsInitializer>();
    services->AddComponent<game::GameEvents>();
}

} // namespace content
