#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/LineRenderer.h"
#include "game/truck/CalculatePath.h"

#include <vector>

namespace minimap {
class Minimap;
} // namespace minimap

namespace game {

/// The part of the mission's route still ahead of the firefighter, or of the truck he drives: every
/// frame it is drawn flat on the road from the route's point nearest him to the site, and on the
/// minimap, until he arrives (the route's own arrival, or within `arrivedWithin` of the site, where the
/// fire is in front of him) or the mission ends; the minimap also pins the running mission's site
/// until the mission ends.
class RouteAhead : public engine::Component {
public:
    /// The route being followed; its corners are read, its own line is left as it is.
    engine::Ref<CalculatePath> route;
    /// World-space strip drawn on the road; empty while no route is active.
    engine::Ref<engine::LineRenderer> ribbon;
    /// Metres over the ground from the site within which the firefighter is at the site and the route
    /// steps aside, as the HUD's site marker does.
    float arrivedWithin = 12.0f;
    /// Metres the strip floats over the route's corners, so it never flickers into the asphalt.
    float lift = 0.15f;
    /// The HUD's minimap, which gets the same route and the site's pin; optional.
    engine::Ref<minimap::Minimap> minimap;
    engine::Color pinColor{0.95f, 0.2f, 0.75f, 1.0f};
    /// Canvas units across the pin.
    float pinSize = 22.0f;

    /// The route from the point of `corners` nearest to `from` (measured over the ground) to its end;
    /// empty for fewer than two corners.
    static std::vector<engine::Vector3> Remaining(const std::vector<engine::Vector3>& corners,
                                                  const engine::Vector3& from);

    /// Follows the firefighter after the updates, so the strip starts where he stands this frame.
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Pin(engine::SceneObject* site);
    void Show(const std::vector<engine::Vector3>& ahead);

    engine::Ref<engine::SceneObject> pinned_;
    int pinId_ = 0;
};

} // namespace game
