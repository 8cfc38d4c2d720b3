#pragma once

namespace engine {
class SceneObject;
}

namespace content {

class TruckCatalogue;

/// The fire trucks the truck records name: a model body with its vehicle controller, doors, hose
/// point, flashers, siren, driving cameras and collision damage.
class TruckTemplates {
public:
    /// A complete truck wearing body `variant`.
    static engine::SceneObject* Build(int variant);
    /// Registers every truck record's template with the current world's templates, each wearing the
    /// body the catalogue gives it.
    static void Register(const TruckCatalogue& trucks);
};

} // namespace content
