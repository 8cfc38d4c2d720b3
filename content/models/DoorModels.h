#pragma once

#include "engine/math/Types.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace content {

/// Doors that open, drawn with the model kit and posed by their legacy animation through a
/// DoorSwing. Each stands with its origin at the bottom middle of its opening on a wall face, its
/// +z pointing out of the wall, closed, with an AudioSource for its sounds and the clips below
/// (none plays on its own). What opens them is added by the scene that places them.
class DoorModels {
public:
    /// Tap door clips (Door): open, and close played forwards.
    static constexpr const char* kTapOpen = "DoorOpen";
    static constexpr const char* kTapClose = "DoorClose";
    /// Walk-in door clips (QA_Door): entry from the front (the default clip) and from behind, each
    /// closing when played backwards.
    static constexpr const char* kWalkInFront = "Door_anim";
    static constexpr const char* kWalkInBack = "DoorBack_anim";
    /// The leaf of a hinged door, the panel of a roll-up door.
    static constexpr const char* kLeaf = "Leaf";
    /// The dark opening, with a thin collider over it and the closed leaf: what a tap on the door hits.
    static constexpr const char* kDoorway = "Doorway";

    /// A wooden door `width` x `height` metres: a dark doorway behind a leaf hinged at its left edge
    /// that swings into the wall (away from the front) on a tap or a front entry and out of it on an
    /// entry from behind, creaking open and knocking shut. Carries all four clips.
    static engine::SceneObject* Hinged(const std::string& name, float width, float height,
                                       const engine::Color& colour);
    /// A hall door whose slatted panel rolls up into a drum over the opening, rattling; carries the
    /// walk-in clips.
    static engine::SceneObject* RollUp(const std::string& name, float width, float height,
                                       const engine::Color& colour);
};

} // namespace content
