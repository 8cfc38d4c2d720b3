#pragma once

#include "content/city/CityLayout.h"

namespace content {

/// Plans what lies round the streets: the centre lines a stray truck is put back on, the rail round
/// the streets with a board across every street end, and the countryside out to the horizon
/// (fields, a lake, trees and hills). Draws from its own stream of the city's seed, so the streets
/// and blocks come out the same with or without it.
class CityOutskirts {
public:
    /// Metres between the outer edge of the outer streets and the rail.
    static constexpr float kRailGap = 1.5f;
    /// Metres between the outer edge of the outer streets and a street end's board.
    static constexpr float kBoardGap = 0.6f;
    /// Metres the ground reaches past the rail: more than the city camera's far clip.
    static constexpr float kHorizonReach = 2100.0f;

    /// Fills `roadLines`, `barriers`, `playArea`, `horizon` and `outskirts` of a city whose streets
    /// are planned.
    static void Plan(CityLayout& city);
    /// Metres from `point` out to the play area's edge (0 inside), along the nearer axis.
    static float Outside(const CityLayout& city, const engine::Vector3& point);
};

} // namespace content
