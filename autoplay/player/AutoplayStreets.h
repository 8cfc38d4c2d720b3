#pragma once

#include "engine/math/Types.h"

#include <vector>

namespace content {

/// The built-in player's map of the city's streets: a square grid of roads, `lines` of them each way,
/// `pitch` metres apart from the origin. Routes keep to the streets, driving on the right-hand lane,
/// so the truck never cuts across a yard or a park between the houses.
class AutoplayStreets {
public:
    AutoplayStreets(int lines, float pitch, float laneOffset)
        : lines_(lines), pitch_(pitch), laneOffset_(laneOffset) {}
    /// The city's own street grid.
    static AutoplayStreets City();

    /// The nearest point on the middle of any road to `point`.
    engine::Vector3 Nearest(engine::Vector3 point) const;
    /// Corners to drive from `from` to the road point nearest `to`: `from` itself, onto the nearest
    /// road, along the shortest way on the grid (a way that needs no turning round against `heading`
    /// preferred), ending on the right-hand lane beside `to`.
    std::vector<engine::Vector3> Route(engine::Vector3 from, engine::Vector3 heading,
                                       engine::Vector3 to) const;

private:
    /// The crossings at both ends of the road stretch under the road point `at`.
    std::vector<engine::Vector3> Ends(engine::Vector3 at) const;
    /// Road-middle corners from crossing `a` to crossing `b`, leaving along `firstAlongX` first.
    std::vector<engine::Vector3> Across(engine::Vector3 a, engine::Vector3 b, bool firstAlongX) const;
    bool AlongX(engine::Vector3 at) const;
    float Clamp(float v) const;

    int lines_;
    float pitch_;
    float laneOffset_;
};

} // namespace content
