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
    /// The fire station: engine hall, hose tower and the truck spawn point "Spawn Place" in front of
    /// the hall doors, facing out.
    static engine::SceneObject* FireStation();

    static constexpr const char* kBuildingTag = "Building";
    static constexpr const char* kSpawnPlace = "Spawn Place";
    static constexpr float kStoreyHeight = 3.0f;
};

} // namespace content
