#pragma once

namespace engine {
class SceneObject;
}

namespace content {

class GameData;
struct MainMenuSceneParts;

/// The truck corner's shop: the CarCustomization on the corner's trigger volume, one slot per truck,
/// the statistic texts, bars and difference badges, next / previous / buy / use / done controls, the
/// locked-truck notice and the shop camera circling the display spot.
class TruckShopBuilder {
public:
    /// Builds the shop view under `canvas`; `roaming` is the view it replaces while open. Trucks
    /// whose template nobody registered get a display-only body (no wheels) so the garage can show them.
    static void Build(const GameData& data, MainMenuSceneParts& parts, engine::SceneObject* canvas,
                      engine::SceneObject* roaming);
};

} // namespace content
