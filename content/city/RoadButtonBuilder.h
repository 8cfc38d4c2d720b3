#pragma once

#include "content/hud/HudBuilder.h"

namespace game {
class RoadRecovery;
}

namespace content {

/// The HUD's way back to the road: a round "ROAD" button below the minimap, shown with the truck
/// controls, and the black curtain a put-back fades through, over everything else on the HUD.
class RoadButtonBuilder {
public:
    static constexpr const char* kButtonName = "Road Button";
    static constexpr const char* kCurtainName = "Road Curtain";

    /// Builds both into `hud` and wires them to `recovery`.
    static void Build(const Hud& hud, game::RoadRecovery& recovery);
};

} // namespace content
