#pragma once

namespace engine {
class SceneObject;
}

namespace content {

/// The templates the city's components copy at run time: the live copies of painted trees, the walkers the
/// spawner places and the broken version of a crate.
class CityTemplates {
public:
    static constexpr const char* kBurnableTree = "City Burnable Tree";
    static constexpr const char* kBrokenCrate = "City Broken Crate";
    /// Walker templates are this prefix followed by 0 .. PedestrianModel::kVariantCount - 1.
    static constexpr const char* kWalkerPrefix = "City Walker ";

    /// Registers every template not yet known to the current world.
    static void Register();

    /// Adds a burnable volume of full size `size` centred `localCenter` above `model`'s origin, so a
    /// model keeps its own collider while fire and water work on the volume. The volume wakes with
    /// `model` unless `lightsWhenWoken`, in which case it is built switched off and catches fire the
    /// moment it is switched on.
    static engine::SceneObject* AddFireVolume(engine::SceneObject* parent, const char* name,
                                              float localCenterY, float sizeX, float sizeY, float sizeZ,
                                              bool lightsWhenWoken);
};

} // namespace content
