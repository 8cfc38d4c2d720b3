#pragma once

namespace engine {
class SceneObject;
}

namespace content {

class GameData;
struct MainMenuSceneParts;

/// The clothing corner's shop: the CharacterCustomization on the corner's trigger volume, one slot per
/// clothing item in seven category panels, the category overview, the buy / wear / back / done
/// controls, the locked-item notice, the shop camera and the protection statistics panel.
class ClothingShopBuilder {
public:
    /// Builds the shop view under `canvas`; `roaming` is the view it replaces while open.
    static void Build(const GameData& data, MainMenuSceneParts& parts, engine::SceneObject* canvas,
                      engine::SceneObject* roaming);
};

} // namespace content
