#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"

#include <optional>
#include <vector>

namespace Cindral {
class FlammableObject;
}
namespace game {
class FiredObject;
}

namespace content {

/// The built-in player's reading of the fire he is sent to: what still burns, where to point the jet
/// on it, where to stand to spray it and what stands in his way on foot.
class AutoplaySite {
public:
    /// The running mission's site; the site last driven through may be another one.
    static engine::Ref<game::FiredObject> Running();
    /// Where the running site's approach point is; the origin without one.
    static engine::Vector3 Position();
    /// The burning objects the player has to put out: the site's in the city, all of them in the
    /// tutorial.
    static std::vector<Cindral::FlammableObject*> Burning();
    /// Where to point the jet on `fire`: the middle of its burnable boxes, but no higher or lower
    /// than needed from a nozzle at `height`, so a tall tree is hit at the trunk rather than the crown.
    static engine::Vector3 AimPoint(const Cindral::FlammableObject& fire, float height);
    /// The spot round `fire` to stand and spray from, seen from `from` at body height, with the
    /// nozzle `nozzleBelow` metres lower and a jet `jetRadius` thick; none of the spots `tried`
    /// already; nothing when no spot has room and a clear line to the fire. Of the spots that do,
    /// the nearest that he can walk straight to without passing through flames, squarely in front
    /// of a face (where the line runs clear of its neighbours in a row) before a slanting one.
    static std::optional<engine::Vector3> StandPoint(const Cindral::FlammableObject& fire,
                                                     engine::Vector3 from, float nozzleBelow, float jetRadius,
                                                     const std::vector<engine::Vector3>& tried);
    /// The solid thing standing between `from` and `to` within `reach` metres, as a box round all
    /// of it (a whole truck, not just the panel the sweep touched); nothing when the way is clear.
    static std::optional<engine::Bounds> Blocker(engine::Vector3 from, engine::Vector3 to, float reach);
};

} // namespace content
