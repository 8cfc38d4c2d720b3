#pragma once

#include "content/hud/HudBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace content {

class GameData;

/// What a playable scene hands its player: the firefighter, the camera that renders it and the HUD.
struct PlayerRigParts {
    engine::Ref<engine::SceneObject> firefighter;
    engine::Ref<engine::Camera> camera;
    /// Tagged "UI_Camera"; world-space widgets take pointers through it.
    engine::Ref<engine::Camera> uiCamera;
    Hud hud;
};

/// Everything that turns a firefighter into the player in a scene: the main camera with its walking
/// and aiming rigs, the look input, the hose's rope solver and template, and the mission HUD with its
/// tips and survival gauges.
class PlayerRig {
public:
    /// Template of the hose rope the firefighter pulls from a truck.
    static constexpr const char* kHoseRope = "Hose Rope";

    /// Wires `firefighter` (built by FirefighterTemplate) into the active scene.
    static PlayerRigParts Build(engine::SceneObject* firefighter, const GameData& data);
    /// Registers `kHoseRope` with the current world's templates.
    static void RegisterTemplates();
};

} // namespace content
