#pragma once

#include "content/hud/HudBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/missions/SurvivalFeedback.h"

namespace content {

class GameData;

/// What a playable scene hands its player: the firefighter, the camera that renders it and the HUD.
struct PlayerRigParts {
    engine::Ref<engine::SceneObject> firefighter;
    engine::Ref<engine::Camera> camera;
    /// Tagged "UI_Camera"; world-space widgets take pointers through it.
    engine::Ref<engine::Camera> uiCamera;
    Hud hud;
    /// The edge flash, cough, low-air warning and breathing over the firefighter's levels.
    engine::Ref<game::SurvivalFeedback> feedback;
};

/// Everything that turns a firefighter into the player in a scene: the main camera with its walking
/// and aiming rigs, the look input, the hose's rope solver and template, and the mission HUD with its
/// tips, survival gauges and their feedback, and the put-out ring over the object being sprayed.
class PlayerRig {
public:
    /// Template of the hose rope the firefighter pulls from a truck.
    static constexpr const char* kHoseRope = "Hose Rope";

    /// Wires `firefighter` (built by FirefighterTemplate) into the active scene.
    static PlayerRigParts Build(engine::SceneObject* firefighter, const GameData& data);
    /// Moves `widget`, a child of `hud`'s canvas added after it was built, just under the pause menu
    /// and the result screens, which cover the whole HUD.
    static void UnderTheMenus(const Hud& hud, engine::SceneObject& widget);
    /// Registers `kHoseRope` with the current world's templates.
    static void RegisterTemplates();
};

} // namespace content
