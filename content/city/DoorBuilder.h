#pragma once

namespace engine {
class SceneObject;
}

namespace content {

/// Gives the city's doors what opens them. House doors on the streets open to a tap from close by;
/// the fire station's hall and crew doors open by themselves for the firefighter walking up and
/// close behind him; the door of a house on fire opens for anyone who comes to it and closes once
/// the firefighter has gone out of it again.
class DoorBuilder {
public:
    /// Tag of a house door's doorway, the collider a tap must hit; not "Door", which names the truck's.
    static constexpr const char* kHouseDoorTag = "HouseDoor";
    /// Tag of the collider that opens a walk-in door: the firefighter's own.
    static constexpr const char* kWalkerTag = "FireFighter";

    /// Makes `door` (a DoorModels::Hinged door) open and close to a tap within reach.
    static void TapToOpen(engine::SceneObject* door);
    /// Makes `door` (any DoorModels door) open on its own while the firefighter stands in a volume
    /// `depth` metres deep in front of it, as wide as `width` and as tall as `height`.
    static void WalkInto(engine::SceneObject* door, float width, float height, float depth);
    /// Makes `door` (a DoorModels::Hinged door) open through its animator for whatever enters the
    /// same volume as WalkInto's, and close when the firefighter leaves it.
    static void OpensForAnyone(engine::SceneObject* door, float width, float height, float depth);
};

} // namespace content
