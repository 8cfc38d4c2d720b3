#pragma once

#include "engine/animation/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <string>

namespace engine {
class Collider;
}

namespace game {

/// A door with a trigger volume and a legacy clip: opened by the E key while the player stands in
/// the volume, or automatically on entry; optionally closed when the player leaves, and optionally
/// opened the other way when the player comes from behind. Closing plays the clip backwards.
class QA_Door : public engine::Component {
public:
    /// Playback speed when opening.
    float OpenSpeed = 1.0f;
    /// Playback speed when closing (the clip runs backwards).
    float CloseSpeed = 1.0f;
    /// Opens on entry and closes on exit; the key does nothing.
    bool isAutomatic = false;
    /// A door opened by key closes when the player leaves.
    bool AutoClose = false;
    /// Picks the opening clip by the side the player enters from.
    bool DoubleSidesOpen = false;
    /// Tag of the colliders that count.
    std::string PlayerTag = "Player";
    /// Clip for entry from the front (local z above 0).
    std::string OpenForwardAnimName = "Door_anim";
    /// Clip for entry from behind.
    std::string OpenBackwardAnimName = "DoorBack_anim";
    /// The clip in use; the default clip's name from the first frame on.
    std::string _animName;
    /// The player is inside the volume.
    bool inTrigger = false;
    /// The key last opened the door.
    bool isOpen = false;
    /// The player's position in this door's local space at the last entry.
    engine::Vector3 relativePos{0.0f};

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// Plays the clip in use forwards from its start at `OpenSpeed`.
    void Open();
    /// Plays the clip in use backwards at `CloseSpeed`, from where it is or else from its end.
    void Close();

private:
    engine::Ref<engine::Animation> animation_;
};

} // namespace game
