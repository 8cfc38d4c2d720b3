#pragma once

#include "content/data/GameData.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/firefighter/MovementInput.h"
#include "game/progression/CarCustomization.h"
#include "game/progression/CharacterCustomization.h"
#include "game/progression/GarageCamera.h"
#include "game/progression/GraphicsTab.h"
#include "game/progression/SliderPercentCounter.h"
#include "game/progression/TabGroup.h"
#include "game/ui/MainMenu.h"
#include "packages/camera_rig/OrbitCamera.h"

#include <array>
#include <vector>

namespace content {

/// What the built main-menu scene hands out: the components and controls the scene assembler, the
/// autoplay player and tests reach for. Everything else is wired inside the scene.
struct MainMenuSceneParts {
    engine::Ref<game::MainMenu> menu;
    /// The garage firefighter; its movement is switched on when the player leaves the title view.
    engine::Ref<engine::SceneObject> firefighter;
    engine::Ref<game::MovementInput> movement;
    /// The title view's camera and the garage's roaming camera.
    engine::Ref<game::GarageCamera> garageCamera;
    engine::Ref<camera_rig::OrbitCamera> roamingCamera;
    /// What the garage cameras look at: a point on the firefighter, moved per clothing category.
    engine::Ref<engine::Transform> lookTarget;
    /// Markers over the two corners and the spot the truck on display stands on.
    engine::Ref<engine::SceneObject> clothesMark, carMark, displaySpot;

    engine::Ref<game::CharacterCustomization> clothingShop;
    /// Trigger volume of the clothing corner (it carries the clothing shop).
    engine::Ref<engine::SceneObject> clothingCorner;
    /// Category buttons, by CharacterPart_SO::Cloth.
    std::array<engine::Ref<engine::Button>, 7> clothCategoryButtons;
    engine::Ref<engine::Button> clothBuyButton, clothWearButton, clothBackButton, clothExitButton;

    engine::Ref<game::CarCustomization> truckShop;
    /// Trigger volume of the truck corner (it carries the truck shop).
    engine::Ref<engine::SceneObject> truckCorner;
    engine::Ref<engine::Button> truckNextButton, truckPrevButton, truckBuyButton, truckUseButton,
        truckExitButton;

    /// The garage view's canvas and, on it, the roaming controls the shop views replace.
    engine::Ref<engine::SceneObject> lobbyCanvas, roamingView;
    /// Title view.
    engine::Ref<engine::Button> startButton, freeCoinsButton;
    /// Garage view: the top bar and the roaming controls.
    engine::Ref<engine::Button> settingsButton, profileButton, mapButton;
    /// The mission map, its info card's start button and the markers in mission order.
    engine::Ref<engine::SceneObject> missionMap;
    engine::Ref<engine::Button> playButton;
    std::vector<engine::Ref<engine::Button>> missionMarkers;

    /// Settings panel.
    engine::Ref<game::TabGroup> settingsTabs;
    engine::Ref<game::GraphicsTab> graphics;
    /// Sound, music and camera speed, by SliderPercentCounter::SliderType.
    std::array<engine::Ref<engine::Slider>, 3> settingsSliders;

    /// Profile panel.
    engine::Ref<engine::Button> saveProfileButton;
};

/// The main menu: a lit garage with the firefighter to walk around, the clothing corner and the truck
/// corner with their shop views, the title camera gliding along the garage's paths, and the menu
/// screens (title, profile and money bar, settings, profile, mission map with a marker per mission,
/// free coins, rating prompt) on canvases laid out for 1280x720 that scale with the screen.
class MainMenuScene {
public:
    /// Builds the whole scene into the active scene from the authored data; the components start
    /// with the next frame. Missions are put into the QuestSystem when it holds none yet.
    static MainMenuSceneParts Build(const GameData& data);
};

} // namespace content
