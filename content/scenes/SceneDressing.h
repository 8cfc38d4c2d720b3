#pragma once

#include "engine/math/Types.h"

namespace engine {
class SceneObject;
}

namespace content {

struct CityHandles;

/// The small moving pieces that make the scenes feel alive: the loading spinner, the garage's ceiling
/// fan, wall clock and climbing rope, and in the city the drifting clouds, the station's notice
/// screen, the sparking transformers, the glowing mission board, the crate splinters and the grove with its
/// roadside posts beyond the streets.
class SceneDressing {
public:
    /// A spinner beside the loading bar of the loading screen `root`.
    static void LoadingSpinner(engine::SceneObject* root);
    /// Fan, clock and rope in a garage whose back wall stands at `backWallZ`, `wallHeight` high.
    static void Garage(engine::SceneObject* garage, float backWallZ, float wallHeight);
    /// Clouds, the station's screen and the grove.
    static void City(const CityHandles& city);
    /// A flickering spark lamp on a power transformer.
    static void TransformerSparks(engine::SceneObject* transformer);
    /// The mission board's panel glows and a burst of sparkles greets the player walking up.
    static void MissionBoard(engine::SceneObject* board, engine::SceneObject* panel);
    /// Some seconds after the burning volume `volume` ignites, embers burst out of it once.
    static void FlareUp(engine::SceneObject& volume);
    /// The splinters of a broken crate skid to a stop and are cleared away a few seconds later.
    static void CrateSplinters(engine::SceneObject* broken);
};

} // namespace content
