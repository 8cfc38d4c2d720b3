/*
 * Lays out what surrounds the streets as plain data in a CityLayout: road centre lines, barrier
 * segments and a flat list of fields, water, trees and hills. Plan makes one Planner and runs its
 * steps in a fixed order, because later steps read what earlier ones left: the play area from
 * Barriers, then the lake and the wood centres that must stay clear. Ground areas are Vector2
 * pairs whose y stands for world z. Trees also carry a group number, which marks the ones that
 * belong together.
 */
#include "content/city/CityOutskirts.h"

#include "content/city/CityDice.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

using engine::Vector2;
using engine::Vector3;
using Kind = CityLayout::OutskirtKind;

constexpr float kPi = 3.14159265f;
constexpr int kN = CityLayout::kBlocksPerSide;
constexpr float kHalfRoad = CityLayout::kRoadWidth * 0.5f;
/// Mixed into the city's seed, so the countryside has a stream of its own.
constexpr std::uint32_t kStream = 0x9e3779b9u;

/// Farmland: a grid of fields from just past the verge out to where the fog takes them.
constexpr float kFieldCell = 80.0f;
constexpr float kFieldsFrom = 28.0f;
constexpr float kFieldsTo = 620.0f;
/// Grass lanes between neighbouring fields.
constexpr float kFieldLane = 3.0f;
/// A row of trees along the verge, just past the rail.
constexpr float kVergeFrom = 9.0f;
constexpr float kVergePitch = 13.0f;
/// Verge trees are drawn in stretches this long.
constexpr float kVergeStretch = 80.0f;
constexpr int kWoods = 14;
constexpr int kTreesPerWood = 18;
constexpr float kWoodRadius = 34.0f;
constexpr int kHills = 18;

// The same value serves as an x and as a z, so the street grid is a square from 0 to kN * kPitch.
float Line(int index) {
    return static_cast<float>(index) * CityLayout::kPitch;
}

CityLayout::Area Grown(const CityLayout::Area& area, float by) {
    return {area.min - Vector2(by), area.max + Vector2(by)};
}

class Planner {
public:
    explicit Planner(CityLayout& city) : dice_(city.seed ^ kStream), city_(city) {}

    void Streets();
    void Barriers();
    void Lake();
    void Woods();
    void Fields();
    void Verge();
    void Hills();

private:
    void Add(Kind kind, const Vector3& position, Vector2 size, float yaw = 0.0f, int variant = 0) {
        city_.outskirts.push_back({kind, position, size, yaw, variant, -1});
    }
    /// Starts the next group of trees.
    void Group() { ++group_; }
    // Group() must have run first, or the tree keeps group -1. The group is written after Add
    // because Add fills that field with -1.
    void Tree(const Vector3& position) {
        Add(Kind::Tree, position, Vector2(dice_.Range(0.8f, 1.4f)), dice_.Range(0.0f, 360.0f),
            dice_.Below(3));
        city_.outskirts.back().group = group_;
    }
    /// Whether `point` is clear of the lake by `margin` metres.
    bool Dry(const Vector3& point, float margin) const { return !Grown(lake_, margin).Contains(point); }
    /// A point `out` metres past the rail on `side` (0 south, 1 north, 2 west, 3 east), `along` in
    /// [0, 1] of that side.
    Vector3 PastRail(int side, float along, float out) const;

    // One stream runs from Lake through Hills, so an extra draw in one step changes what the later
    // steps place.
    CityDice dice_;
    CityLayout& city_;
    // Bounds of the lake on the ground, set by Lake(); Dry() has nothing to test against before
    // that.
    CityLayout::Area lake_;
    std::vector<Vector3> woods_;
    int group_ = -1;
};

Vector3 Planner::PastRail(int side, float along, float out) const {
    return city_.playArea.OutsideSide(side, along, out);
}

void Planner::Streets() {
    const float from = Line(0);
    const float to = Line(kN);
    for (int i = 0; i <= kN; ++i) {
        city_.roadLines.push_back({{from, 0.0f, Line(i)}, {to, 0.0f, Line(i)}});
        city_.roadLines.push_back({{Line(i), 0.0f, from}, {Line(i), 0.0f, to}});
    }
}

void Planner::Barriers() {
    using Barrier = CityLayout::Barrier;
    const float low = Line(0) - kHalfRoad;
    const float high = Line(kN) + kHalfRoad;
    const float rail = CityOutskirts::kRailGap;
    // The rail is itself the edge of the play area, and every later distance is measured from it.
    city_.playArea = {{low - rail, low - rail}, {high + rail, high + rail}};
    city_.horizon = Grown(city_.playArea, CityOutskirts::kHorizonReach);
    const Vector2 a = city_.playArea.min;
    const Vector2 b = city_.playArea.max;
    const auto railFrom = [&](Vector2 p, Vector2 q) {
        city_.barriers.push_back({CityLayout::BarrierKind::GuardRail, {p.x, 0.0f, p.y}, {q.x, 0.0f, q.y}});
    };
    // Corner to corner round the square, each piece starting where the last one ended, so the ring
    // closes.
    railFrom({a.x, a.y}, {b.x, a.y});
    railFrom({b.x, a.y}, {b.x, b.y});
    railFrom({b.x, b.y}, {a.x, b.y});
    railFrom({a.x, b.y}, {a.x, a.y});
    // Every street runs from one edge of the city to the other, so its two ends face the rail.
    const float board = CityOutskirts::kBoardGap;
    for (int i = 0; i <= kN; ++i) {
        const float c = Line(i);
        // The rail stands 1.5 m past the road and the board 0.6 m, so a board is met 0.9 m before
        // the rail. `edge` is an x for the first board and a z for the second.
        for (const float edge : {low - board, high + board}) {
            city_.barriers.push_back(Barrier{CityLayout::BarrierKind::StreetEnd,
                                             {edge, 0.0f, c - kHalfRoad},
                                             {edge, 0.0f, c + kHalfRoad}});
            city_.barriers.push_back(Barrier{CityLayout::BarrierKind::StreetEnd,
                                             {c - kHalfRoad, 0.0f, edge},
                                             {c + kHalfRoad, 0.0f, edge}});
        }
    }
}

void Planner::Lake() {
    const int side = dice_.Below(4);
    const Vector3 centre = PastRail(side, dice_.Range(0.25f, 0.75f), dice_.Range(110.0f, 170.0f));
    const Vector2 size{dice_.Range(150.0f, 210.0f), dice_.Range(70.0f, 100.0f)};
    // The long side runs along the city's edge.
    const bool alongX = side < 2;
    // `size` keeps the long side first and the yaw turns it, but the bounds are in world axes and
    // need the swap. A 200 by 80 lake on the west side gets half extents of 40 in x and 100 in z.
    const Vector2 half = alongX ? size * 0.5f : Vector2(size.y, size.x) * 0.5f;
    lake_ = {{centre.x - half.x, centre.z - half.y}, {centre.x + half.x, centre.z + half.y}};
    Add(Kind::Water, centre, size, alongX ? 0.0f : 90.0f);
}

void Planner::Woods() {
    for (int w = 0; w < kWoods; ++w) {
        const Vector3 centre = PastRail(w % 4, dice_.Range(0.05f, 0.95f), dice_.Range(90.0f, 480.0f));
        // Skipped before Group() and the push, so a wood too near the lake leaves neither an empty
        // group nor a gap in the farmland.
        if (!Dry(centre, kWoodRadius)) {
            continue;
        }
        woods_.push_back(centre);
        Group();
        for (int t = 0; t < kTreesPerWood; ++t) {
            const float angle = dice_.Range(0.0f, 2.0f * kPi);
            // The square root spreads trees evenly over the disc instead of crowding the middle: a
            // draw of 0.25 gives 17 m, the radius that encloses a quarter of the area.
            const float reach = kWoodRadius * std::sqrt(dice_.Unit());
            Tree(centre + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * reach);
        }
    }
}

void Planner::Fields() {
    const CityLayout::Area& play = city_.playArea;
    const int cells = static_cast<int>(std::ceil(kFieldsTo / kFieldCell));
    // Eight whole cells (620 / 80 rounded up) put the grid's corner 640 m before the play area.
    // `across` is worked out from x alone and used for both axes, which holds because the play
    // area is square.
    const Vector2 origin = play.min - Vector2(static_cast<float>(cells) * kFieldCell);
    const int across = static_cast<int>(std::ceil((play.max.x - origin.x + kFieldsTo) / kFieldCell));
    for (int i = 0; i < across; ++i) {
        for (int j = 0; j < across; ++j) {
            const Vector2 min = origin + Vector2(static_cast<float>(i), static_cast<float>(j)) * kFieldCell;
            // Pulled in 3 m on every side, so a field is 74 m square and two neighbours lie 6 m
            // apart.
            const CityLayout::Area cell{min + Vector2(kFieldLane), min + Vector2(kFieldCell - kFieldLane)};
            const Vector3 centre = cell.Center();
            // Largest of the four signed gaps, negative when the cell overlaps the play area.
            // Going west, column 7 ends 3 m from the rail and fails on that gap, while column 6
            // ends 83 m away and passes.
            const float nearest = std::max({play.min.x - cell.max.x, cell.min.x - play.max.x,
                                            play.min.y - cell.max.y, cell.min.y - play.max.y});
            if (nearest < kFieldsFrom || CityOutskirts::Outside(city_, centre) > kFieldsTo) {
                continue;
            }
            const bool clear = std::none_of(woods_.begin(), woods_.end(), [&](const Vector3& wood) {
                return std::hypot(wood.x - centre.x, wood.z - centre.z) < kWoodRadius + kFieldCell * 0.5f;
            });
            const CityLayout::Area shore = Grown(lake_, 6.0f);
            // Two rectangles are apart as soon as they are apart on one axis, so one true
            // comparison is enough.
            const bool dry = cell.max.x < shore.min.x || cell.min.x > shore.max.x ||
                             cell.max.y < shore.min.y || cell.min.y > shore.max.y;
            if (!clear || !dry) {
                continue;
            }
            // A meadow now and then, so the farmland is not a chessboard.
            if (dice_.Below(6) == 0) {
                continue;
            }
            Add(Kind::Field, centre, cell.Size(), 0.0f, dice_.Below(4));
            // Hedgerow trees along the field's northern edge on some fields.
            if (dice_.Below(4) == 0) {
                Group();
                // Covers 68 m of the field's 74 m in steps of 8 to 13 m, which gives six to nine
                // trees.
                for (float x = cell.min.x + 4.0f; x < cell.max.x - 2.0f; x += dice_.Range(8.0f, 13.0f)) {
                    Tree({x, 0.0f, cell.max.y + kFieldLane * 0.5f});
                }
            }
        }
    }
}

void Planner::Verge() {
    const float length = city_.playArea.Size().x;
    for (int side = 0; side < 4; ++side) {
        float stretch = 0.0f;
        Group();
        // `length` is the x size but serves all four sides, again relying on the square. Trees end
        // up 10 to 16 m apart.
        for (float at = 6.0f; at < length - 6.0f; at += kVergePitch + dice_.Range(-3.0f, 3.0f)) {
            if (at - stretch > kVergeStretch) {
                stretch = at;
                Group();
            }
            // At most 19 m past the rail, which keeps the row short of the first fields at 28 m.
            const Vector3 spot = PastRail(side, at / length, kVergeFrom + dice_.Range(0.0f, 10.0f));
            if (Dry(spot, 4.0f)) {
                Tree(spot);
            }
        }
    }
}

void Planner::Hills() {
    const Vector3 centre = city_.playArea.Center();
    const float half = city_.playArea.Size().x * 0.5f;
    for (int h = 0; h < kHills; ++h) {
        // Each hill has a 20 degree sector and strays at most 6 degrees, so neighbouring
        // directions stay at least 8 degrees apart.
        const float angle = (static_cast<float>(h) + dice_.Range(-0.3f, 0.3f)) * 2.0f * kPi / kHills;
        const Vector3 direction{std::cos(angle), 0.0f, std::sin(angle)};
        // Out along the direction until the square play area is `out` metres behind.
        const float out = dice_.Range(330.0f, 620.0f);
        // Dividing by the larger component measures the distance along an axis, not along the ray.
        // At 45 degrees with half + out = 800, the hill sits 1131 m away, which is 800 m on each
        // axis.
        const float square = std::max(std::abs(direction.x), std::abs(direction.z));
        const Vector3 spot = centre + direction * ((half + out) / square);
        Add(Kind::Hill, spot, {dice_.Range(180.0f, 340.0f), dice_.Range(28.0f, 70.0f)}, 0.0f, dice_.Below(2));
    }
}

} // namespace

void CityOutskirts::Plan(CityLayout& city) {
    Planner planner(city);
    // The lists are appended to, not cleared, so a second call on the same layout would double
    // them.
    planner.Streets();
    planner.Barriers();
    planner.Lake();
    planner.Woods();
    planner.Fields();
    planner.Verge();
    planner.Hills();
}

// Takes the larger axis gap, not the straight-line distance: a point 30 m past the east edge and
// 40 m past the north edge gives 40, not 50.
float CityOutskirts::Outside(const CityLayout& city, const engine::Vector3& point) {
    const CityLayout::Area& play = city.playArea;
    return std::max(
        {0.0f, play.min.x - point.x, point.x - play.max.x, play.min.y - point.z, point.z - play.max.y});
}

} // namespace content
