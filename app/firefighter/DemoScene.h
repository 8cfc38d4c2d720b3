#pragma once

namespace app {

/// A small lit street shown in the window while no game scene is registered: ground, a road, a few
/// buildings, a crate, one house on fire, a route line, and a HUD with the title, a progress bar,
/// a frosted title panel and a minimap.
class DemoScene {
public:
    /// Builds it in the active scene.
    static void Build();
};

} // namespace app
