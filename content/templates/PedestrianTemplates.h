#pragma once

#include <string>

namespace engine {
class SceneObject;
}

namespace content {

/// The game's city walkers, one template per look: a model that walks from waypoint to waypoint,
/// steps round obstacles and leaves when the player is far away.
class PedestrianTemplates {
public:
    /// The template of look `variant` (0 .. PedestrianModel::kVariantCount - 1).
    static std::string Name(int variant);
    /// A walker wearing look `variant`.
    static engine::SceneObject* Build(int variant);
    /// Registers every look with the current world's templates.
    static void Register();
};

} // namespace content
