#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"

#include <string>

namespace game {

/// A door the player opens and closes by tapping it from close by: a "Fire1" press within 2 m of
/// the player whose pointer ray hits a collider tagged `doorTag` plays "DoorOpen" or "DoorClose" on
/// this object's legacy animation.
class Door : public engine::Component {
public:
    /// The object tagged "Player": as the scene set it, else found before the first frame.
    engine::Ref<engine::SceneObject> player;
    /// Metres between this door and the player, refreshed every frame.
    float distance = 0.0f;
    /// The last ray from the main camera through the pointer.
    engine::Ray ray;
    /// Whether the last tap opened the door.
    bool opened = false;
    /// Tag of the colliders a tap must hit. The city's house doors take their own: the truck's doors
    /// own "Door", and the firefighter looks for the closest "Door" to get in.
    std::string doorTag = "Door";

    void Start() override;
    void Update() override;
};

} // namespace game
