#pragma once

namespace engine {
class SceneObject;
}

namespace content {

/// The playable firefighter: the model with its movement, abilities, arm-aiming rig and survival.
/// Cameras, HUD and the scene's water jet are wired by the scene that places it.
class FirefighterTemplate {
public:
    /// The template the open world copies.
    static constexpr const char* kName = "FireFighter";
    /// Tag of the child that doors and the garage camera look for.
    static constexpr const char* kPlayerTag = "Player";
    /// The firefighter's own layer, "Player": his body stays out of the sweeps and checks made from
    /// inside it (the hose jet, the ground check, the hose rope).
    static constexpr int kPlayerLayer = 8;

    /// A firefighter; with `startingKit` wearing the starting items (nothing dresses it later),
    /// otherwise with every item mesh hidden for the mission start to dress.
    static engine::SceneObject* Build(bool startingKit);
    /// Registers `kName` (undressed) with the current world's templates and names `kPlayerLayer`.
    static void Register();
};

} // namespace content
