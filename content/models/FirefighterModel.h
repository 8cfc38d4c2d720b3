#pragma once

#include <string>

namespace engine {
class SceneObject;
}

namespace content {

/// The low-poly firefighter: root at the centre of a 1.8 m character mover, facing +Z, tagged
/// "FireFighter", with an animator and a LimbPoser. Its direct children are the limbs ("Body", "Head",
/// "LeftArm", "RightArm", "LeftLeg", "RightLeg"), "GroundCheck" at the feet and the clothing objects
/// the shop and the mission start dress: "mask01".."mask04", "helmet01".."helmet03", "helmet05",
/// "Sk_Firefighter_Torso", "Sk_Firefighter_NewTorso", "Sk_Firefighter_Leg", "Sk_Firefighter_NewLeg",
/// "Sk_Firefighter_Respiratory_system.balon", "Standart_gloves" and "Standart_boots". Each clothing
/// object's renderer owns the one material all its pieces share, so re-texturing it dresses every
/// piece. The nozzle ("Nozzle", tip "HoseTip") hangs from the right hand, hidden until the hose is held.
class FirefighterModel {
public:
    static constexpr const char* kTag = "FireFighter";
    static constexpr float kHeight = 1.8f;
    static constexpr float kRadius = 0.35f;

    /// The firefighter; with `startingKit` the starting items' objects (mask01, helmet01, the old
    /// jacket and trousers) are shown, otherwise every separate item mesh starts hidden for the
    /// clothing code to show the worn ones.
    static engine::SceneObject* Build(bool startingKit = true);

    /// The clothing objects (direct children) that are one item's own mesh, hidden unless worn.
    static const char* const kItemMeshes[12];
};

} // namespace content
