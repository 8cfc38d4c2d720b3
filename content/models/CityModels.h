#pragma once

namespace engine {
class SceneObject;
}

namespace content {

/// The low-poly pieces the city is built from. Each root stands on the ground at its centre with a
/// collider where a player bumps into it; the pieces that can burn are drawn with the burnable shader.
class CityModels {
public:
    /// A block of `floors` storeys (at least 1) tagged "Building"; `variant` picks the facade.
    static engine::SceneObject* Building(int floors, int variant);
    /// A family house with a pitched roof and a front door.
    static engine::SceneObject* House(int variant);
    /// A leafy or conifer tree (by `variant`), collider around the trunk.
    static engine::SceneObject* Tree(int variant);
    static engine::SceneObject* TrashBin();
    /// A parked car; `variant` picks the colour and body.
    static engine::SceneObject* ParkedCar(int variant);
    /// A fallen branch lying on the ground.
    static engine::SceneObject* Branch();
    /// A fenced power transformer with insulators.
    static engine::SceneObject* PowerTransformer();
    /// The fire station: engine hall with three roll-up doors and a crew door, hose tower and the
    /// truck spawn point "Spawn Place" in front of the hall doors, facing out.
    static engine::SceneObject* FireStation();

    static constexpr const char* kBuildingTag = "Building";
    static constexpr const char* kSpawnPlace = "Spawn Place";
    /// The house's door (a hinged DoorModels door on its front face).
    static constexpr const char* kFrontDoor = "Front Door";
    /// The fire station's roll-up hall doors, numbered from 0 after this name, and its crew door on
    /// the hall's +x side near the front.
    static constexpr const char* kHallDoor = "Hall Door ";
    static constexpr const char* kSideDoor = "Crew Door";
    static constexpr float kStoreyHeight = 3.0f;
};

} // namespace content
