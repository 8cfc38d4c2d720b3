/*
 * Plans drives over a square grid of roads that lie on multiples of the pitch in the x-z plane.
 * Route snaps both positions to the nearest road, builds candidate ways through the crossings
 * around them, strips each to its real corners and keeps the cheapest. All of this works on road
 * middle lines; the shift to the right-hand lane comes last, so the helpers expect unshifted
 * points. The methods change no state, so calls are independent of each other.
 */
#include "autoplay/player/AutoplayStreets.h"

#include "content/city/CityLayout.h"
#include "engine/math/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace content {

namespace {

using engine::Vector3;

/// Metres within which two points are one and a point lies on a road's middle line.
constexpr float kSame_m = 0.01f;
/// Extra metres a route is reckoned to cost when its first stretch needs turning the truck round.
constexpr float kTurnRound_m = 100.0f;
/// Metres along the first road at which the route joins it.
constexpr float kMerge_m = 6.0f;

// Unit vector on the ground plane, or zero when the points are within a centimetre. Route relies
// on the zero: it adds no lane offset and never counts as facing backwards.
Vector3 Direction(Vector3 from, Vector3 to) {
    Vector3 way = to - from;
    way.y = 0.0f;
    const float length = glm::length(way);
    return length > kSame_m ? way / length : Vector3(0.0f);
}

/// The right-hand side of a way along `direction`, seen from above.
Vector3 RightOf(Vector3 direction) {
    // Heading +z (0, 0, 1) gives +x (1, 0, 0), and heading +x gives -z.
    return {direction.z, 0.0f, -direction.x};
}

float Length(const std::vector<Vector3>& path) {
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) {
        length += glm::length(path[i] - path[i - 1]);
    }
    return length;
}

/// Drops repeated points and the points a way goes straight through (or turns straight back at).
std::vector<Vector3> Corners(const std::vector<Vector3>& path) {
    std::vector<Vector3> kept;
    for (const Vector3& point : path) {
        if (kept.empty() || glm::length(point - kept.back()) > kSame_m) {
            kept.push_back(point);
        }
    }
    std::vector<Vector3> corners;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0 && i + 1 < kept.size()) {
            // Measured from the last corner kept, not from the previous point, so a run of
            // straight points collapses into one stretch.
            const Vector3 in = Direction(corners.back(), kept[i]);
            const Vector3 out = Direction(kept[i], kept[i + 1]);
            // The cross product is zero for straight on and straight back alike: x = 0, 70, 30 on
            // one road becomes 0, 30, which removes an overshoot to a crossing.
            if (std::abs(in.x * out.z - in.z * out.x) < 1e-3f) {
                continue;
            }
        }
        corners.push_back(kept[i]);
    }
    return corners;
}

} // namespace

AutoplayStreets AutoplayStreets::City() {
    // A row of n blocks is bounded by n + 1 roads.
    return {CityLayout::kBlocksPerSide + 1, CityLayout::kPitch, CityLayout::kLaneOffset};
}

float AutoplayStreets::Clamp(float v) const {
    return std::clamp(v, 0.0f, pitch_ * static_cast<float>(lines_ - 1));
}

Vector3 AutoplayStreets::Nearest(Vector3 point) const {
    const auto line = [this](float v) {
        const float index = std::clamp(std::round(v / pitch_), 0.0f, static_cast<float>(lines_ - 1));
        return index * pitch_;
    };
    // Each candidate snaps one coordinate to a road and only clamps the other to the grid. With
    // pitch 10 and three lines, (12, 4) gives (10, 4) at 2 m and (12, 0) at 4 m, so the first
    // wins.
    const Vector3 alongZ{line(point.x), point.y, Clamp(point.z)};
    const Vector3 alongX{Clamp(point.x), point.y, line(point.z)};
    return glm::length(alongZ - point) <= glm::length(alongX - point) ? alongZ : alongX;
}

bool AutoplayStreets::AlongX(Vector3 at) const {
    // Expects a point already on a road. A crossing lies on both roads and counts as along x.
    return std::abs(at.z - std::round(at.z / pitch_) * pitch_) < kSame_m;
}

std::vector<Vector3> AutoplayStreets::Ends(Vector3 at) const {
    const bool alongX = AlongX(at);
    const float along = alongX ? at.x : at.z;
    std::vector<Vector3> ends;
    for (const float end : {std::floor(along / pitch_) * pitch_, std::ceil(along / pitch_) * pitch_}) {
        const Vector3 crossing = alongX ? Vector3(end, at.y, at.z) : Vector3(at.x, at.y, end);
        // On a crossing floor and ceil agree, so only one end is returned.
        if (ends.empty() || glm::length(crossing - ends.back()) > kSame_m) {
            ends.push_back(crossing);
        }
    }
    return ends;
}

std::vector<Vector3> AutoplayStreets::Across(Vector3 a, Vector3 b, bool firstAlongX) const {
    const Vector3 turn = firstAlongX ? Vector3(b.x, a.y, a.z) : Vector3(a.x, a.y, b.z);
    return {a, turn, b};
}

std::vector<Vector3> AutoplayStreets::Route(Vector3 from, Vector3 heading, Vector3 to) const {
    const Vector3 start = Nearest(from);
    const Vector3 end = Nearest(to);
    const Vector3 facing = Direction(Vector3(0.0f), heading);
    std::vector<Vector3> best;
    float bestCost = std::numeric_limits<float>::max();
    const auto consider = [&](std::vector<Vector3> path) {
        path = Corners(path);
        float cost = Length(path);
        // A dot product below -0.5 means the first stretch points more than 120 degrees away from
        // the heading. A zero heading is never penalised.
        if (path.size() >= 2 && glm::dot(Direction(path[0], path[1]), facing) < -0.5f) {
            cost += kTurnRound_m;
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = std::move(path);
        }
    };
    const bool sameRoad = (AlongX(start) && AlongX(end) && std::abs(start.z - end.z) < kSame_m) ||
                          (!AlongX(start) && !AlongX(end) && std::abs(start.x - end.x) < kSame_m);
    if (sameRoad) {
        consider({start, end});
    }
    // Up to four pairs of crossings are tried. Corners that coincide or lie on a straight line are
    // harmless here, because consider() strips them before costing.
    for (const Vector3& a : Ends(start)) {
        for (const Vector3& b : Ends(end)) {
            std::vector<Vector3> path{start};
            for (const Vector3& corner : Across(a, b, AlongX(start))) {
                path.push_back(corner);
            }
            path.push_back(end);
            consider(std::move(path));
        }
    }
    // Onto the first road a little ahead of where it is met, so the truck merges into its lane
    // instead of turning square onto it.
    if (best.size() >= 2) {
        const float first = glm::length(best[1] - best[0]);
        // The half keeps the joining point short of the next corner: an 8 m stretch is joined at 4
        // m, a 40 m one at 6 m.
        best[0] += Direction(best[0], best[1]) * std::min(kMerge_m, first * 0.5f);
    }
    std::vector<Vector3> route{from};
    for (std::size_t i = 0; i < best.size(); ++i) {
        const Vector3 in = i > 0 ? Direction(best[i - 1], best[i]) : Vector3(0.0f);
        const Vector3 out = i + 1 < best.size() ? Direction(best[i], best[i + 1]) : Vector3(0.0f);
        // At a right-angled corner the two offsets add up to the point where both right-hand lanes
        // meet: +z then +x shifts by (+offset, -offset). This needs the straight-through points
        // gone, since there the sum would be twice the lane offset.
        const Vector3 lane = best[i] + (RightOf(in) + RightOf(out)) * laneOffset_;
        if (glm::length(lane - route.back()) > kSame_m) {
            route.push_back(lane);
        }
    }
    // Callers get at least two points, even when the truck already stands at its goal.
    if (route.size() == 1) {
        route.push_back(from);
    }
    return route;
}

} // namespace content
