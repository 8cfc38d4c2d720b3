/*
 * Plans the whole city as plain data from one seed: a grid of streets and blocks, what stands on
 * each lot, traffic loops with their signals, one burning site per accepted mission request, and
 * filler scenery. Planner works in passes over one CityLayout. Blocks places the large props and
 * fills pools of free places, Sites takes places out of those pools, and Scenery decorates what is
 * left, so these three must run in that order. The passes share one random stream, which makes the
 * order of draws part of the result. The queries at the end test points against the finished plan.
 */
#include "content/city/CityLayout.h"

#include "content/city/CityDice.h"
#include "content/city/CityOutskirts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace content {

namespace {

using engine::Vector2;
using engine::Vector3;
using Type = game::QuestSystem::Type;
using Kind = CityLayout::PropKind;

constexpr int kN = CityLayout::kBlocksPerSide;
constexpr float kHalfRoad = CityLayout::kRoadWidth * 0.5f;
constexpr float kPi = 3.14159265f;
constexpr int kParkCells = 4;
// A lot of 52 m split four ways gives park cells 13 m wide, so a tree ring of radius 4 m fits
// inside one.
constexpr float kParkCell = CityLayout::kLotSize / kParkCells;

// Centre line of a street, the same for both axes. With a pitch of 72 m the lines run at 0, 72,
// 144, 216 and 288, and block i lies between Line(i) and Line(i + 1).
float Line(int index) {
    return static_cast<float>(index) * CityLayout::kPitch;
}

/// A point given in a prop's own frame, turned by `yaw` degrees and moved to `origin`.
Vector3 Place(const Vector3& origin, float yaw, const Vector3& local) {
    // Yaw turns local +z, the front of a model, towards +x: at 90 degrees a point {0, 0, 4} lands
    // at x + 4, and at 180 degrees it lands at z - 4. The site methods rely on this to put fires
    // and approach points in front of a facade.
    const float radians = yaw * kPi / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {origin.x + local.x * c + local.z * s, origin.y + local.y, origin.z - local.x * s + local.z * c};
}

/// Corners (x min, z min, x max, z max) of a footprint prop in its own frame.
std::array<float, 4> LocalBox(const CityLayout::Prop& prop) {
    switch (prop.kind) {
    case Kind::Building: {
        // Widths cycle through 12, 14 and 16 m with the variant: variant 4 has remainder 1, so it
        // is 14 m wide and half is 7. BuildingHalfWidth repeats this formula and must change along
        // with it, or fires would no longer match the facade.
        const float half = (12.0f + static_cast<float>(prop.variant % 3) * 2.0f) * 0.5f;
        return {-half, -5.0f, half, 5.0f};
    }
    case Kind::House:
        return {-4.0f, -3.5f, 4.0f, 3.5f};
    case Kind::FireStation:
        // The box is lopsided, reaching 11 m to local +x but 8 m to -x. The station is placed at
        // yaw 180, so in the world the long end points to -x.
        return {-8.0f, -6.0f, 11.0f, 6.0f};
    case Kind::PowerTransformer:
        return {-1.8f, -1.5f, 1.8f, 1.5f};
    default:
        // Other kinds collapse to a point, so their Footprint is an empty rectangle at the prop's
        // position. Callers check IsFootprint first.
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
}

float BuildingHalfWidth(int variant) {
    return (12.0f + static_cast<float>(variant % 3) * 2.0f) * 0.5f;
}

/// The street side a lot faces: its outward direction and the yaw that turns a model's front to it.
struct Edge {
    // Index into the city's blocks, which are stored row by row: row * kN + column.
    int block = 0;
    // The same numbering is used by Outward, FacingYaw and Area::OutsideSide, so a change here has
    // to reach all three.
    int side = 0; // 0 south (-z), 1 north (+z), 2 west (-x), 3 east (+x)
};

Vector3 Outward(int side) {
    switch (side) {
    case 0:
        return {0.0f, 0.0f, -1.0f};
    case 1:
        return {0.0f, 0.0f, 1.0f};
    case 2:
        return {-1.0f, 0.0f, 0.0f};
    default:
        return {1.0f, 0.0f, 0.0f};
    }
}

// Gives the yaw at which Place turns local +z into Outward(side). For side 2 it is 270 degrees,
// whose sine of -1 sends the front to -x.
float FacingYaw(int side) {
    switch (side) {
    case 0:
        return 180.0f;
    case 1:
        return 0.0f;
    case 2:
        return 270.0f;
    default:
        return 90.0f;
    }
}

// Holds the random stream and the pools of free places while the plan is being filled in. It
// writes straight into the caller's CityLayout, which must outlive it.
class Planner {
public:
    Planner(std::uint32_t seed, CityLayout& city) : dice_(seed), city_(city) {}

    void Streets();
    void Blocks();
    void Traffic();
    void Sites(const std::vector<CityLayout::SiteRequest>& requests);
    void Scenery();

private:
    // Returns the index of the new prop so that callers can pool it or adjust it later. The append
    // may reallocate the props, so a reference to a prop taken earlier must not be used after this
    // call.
    int AddProp(Kind kind, const Vector3& position, float yaw = 0.0f, int variant = 0, int site = -1) {
        CityLayout::Prop prop;
        prop.kind = kind;
        prop.position = position;
        prop.yaw = yaw;
        prop.variant = variant;
        prop.site = site;
        city_.props.push_back(prop);
        return static_cast<int>(city_.props.size()) - 1;
    }
    const CityLayout::Area& Lot(int block) const { return city_.blocks[static_cast<std::size_t>(block)].lot; }
    /// Middle of the sidewalk along one edge of a block, at `along` in [0, 1] of the lot's length.
    Vector3 SidewalkPoint(const Edge& edge, float along, float fromKerb) const;
    /// Centre of the parking strip along one edge of a block.
    Vector3 ParkingPoint(const Edge& edge, float along) const;
    Vector3 ParkCell(int block, int cell) const;

    /// Whether `point` lies where a player stands or walks to put out one of the sites' fires.
    bool NearSite(const Vector3& point) const {
        // Compares ground distance to the approach points, ignoring height. It is useful only once
        // Sites has run, since before that the list is empty and nothing counts as near.
        for (const CityLayout::Site& site : city_.sites) {
            if (std::hypot(point.x - site.position.x, point.z - site.position.z) < kSiteClearance) {
                return true;
            }
        }
        return false;
    }
    static constexpr float kSiteClearance = 8.0f;
    /// Spacing of `count` fires in a row along a front `span` metres long (centre to centre of the
    /// outer ones), at most `widest` apart.
    static float FrontPitch(int count, float span, float widest) {
        // A single fire gets pitch 0, which also spares a division by zero and tells FrontWidth
        // that there is no neighbour. With a span of 6.2 and a widest pitch of 2.6, three fires
        // stand 2.6 m apart and five stand 1.55 m apart.
        return count > 1 ? std::min(widest, span / static_cast<float>(count - 1)) : 0.0f;
    }
    /// Width of each fire in such a row: `widest`, narrowed to leave a gap between neighbours.
    static float FrontWidth(float pitch, float widest) {
        // The 0.2 m taken off is the gap between neighbours: a pitch of 1.55 gives fires 1.35 m
        // wide, while at a pitch of 2.6 the full 1.8 m still fits.
        return pitch > 0.0f ? std::min(widest, pitch - 0.2f) : widest;
    }

    void TreeSite(CityLayout::Site& site, int index, int count);
    void BranchSite(CityLayout::Site& site, int index, int count);
    void TrashSite(CityLayout::Site& site, int index, int count);
    void CarSite(CityLayout::Site& site, int index, int count);
    void HouseSite(CityLayout::Site& site, int index, int count);
    void BuildingSite(CityLayout::Site& site, int index, int count);
    void EnergySite(CityLayout::Site& site, int index, int count);

    // One stream serves the blocks, sites and scenery. Adding, removing or moving a draw shifts
    // the ones after it and so changes the rest of the city for an existing seed.
    CityDice dice_;
    CityLayout& city_;
    // Each pool is filled by Blocks. Sites removes an entry when a mission takes the place, so
    // Scenery cannot use it again.
    std::vector<std::pair<int, int>> parkCells_; // (block, cell) free for a site or scenery
    std::vector<Edge> sidewalkEdges_;            // house and building block edges free for bins
    std::vector<Edge> parkingStrips_;            // every block edge free for parked cars
    // Indexes rather than pointers, because the list of props grows while these are held. They
    // stay right as long as props are only appended.
    std::vector<int> houses_;                    // prop indexes of houses without a site
    std::vector<int> buildings_;                 // prop indexes of buildings without a site
    std::vector<int> courtyards_;                // building blocks without a transformer row
};

Vector3 Planner::SidewalkPoint(const Edge& edge, float along, float fromKerb) const {
    const CityLayout::Area& lot = Lot(edge.block);
    // The kerb lies a sidewalk's width outside the lot.
    const float out = CityLayout::kSidewalkWidth - fromKerb;
    // A distance of 0 from the kerb is 3 m outside the lot, and 0.7 is 2.3 m outside it. Larger
    // values move the point towards the lot.
    return lot.OutsideSide(edge.side, along, out);
}

Vector3 Planner::ParkingPoint(const Edge& edge, float along) const {
    // Starts at the kerb, 7 m from the street's centre line, and goes 1.75 m into the road to
    // reach the strip's centre at 5.25 m.
    return SidewalkPoint(edge, along, 0.0f) + Outward(edge.side) * (kHalfRoad - CityLayout::kParkingOffset);
}

Vector3 Planner::ParkCell(int block, int cell) const {
    const CityLayout::Area& lot = Lot(block);
    // Cells count along x first, then z: cell 6 is column 2, row 1, so its centre is 32.5 m and
    // 19.5 m from the lot's low corner. An Area keeps z in its y component.
    return {lot.min.x + (static_cast<float>(cell % kParkCells) + 0.5f) * kParkCell, 0.0f,
            lot.min.y + (static_cast<float>(cell / kParkCells) + 0.5f) * kParkCell};
}

void Planner::Streets() {
    // Streets run half a road past the outermost centre lines, from -7 to 295, so the corner
    // crossings are full squares.
    const float from = Line(0) - kHalfRoad;
    const float to = Line(kN) + kHalfRoad;
    for (int i = 0; i <= kN; ++i) {
        city_.roads.push_back({{from, Line(i) - kHalfRoad}, {to, Line(i) + kHalfRoad}});
        city_.roads.push_back({{Line(i) - kHalfRoad, from}, {Line(i) + kHalfRoad, to}});
    }
    for (int i = 0; i <= kN; ++i) {
        for (int j = 0; j <= kN; ++j) {
            const float cx = Line(i);
            const float cz = Line(j);
            const float s = CityLayout::kSidewalkWidth;
            // A zebra lies on each arm that leads to another crossing. The four tests drop the
            // arms that would point out of the grid, so a corner crossing gets two and an inner
            // one four.
            if (i < kN) {
                city_.crossings.push_back(
                    {{cx + kHalfRoad, cz - kHalfRoad}, {cx + kHalfRoad + s, cz + kHalfRoad}});
            }
            if (i > 0) {
                city_.crossings.push_back(
                    {{cx - kHalfRoad - s, cz - kHalfRoad}, {cx - kHalfRoad, cz + kHalfRoad}});
            }
            if (j < kN) {
                city_.crossings.push_back(
                    {{cx - kHalfRoad, cz + kHalfRoad}, {cx + kHalfRoad, cz + kHalfRoad + s}});
            }
            if (j > 0) {
                city_.crossings.push_back(
                    {{cx - kHalfRoad, cz - kHalfRoad - s}, {cx + kHalfRoad, cz - kHalfRoad}});
            }
        }
    }
    const float margin = 10.0f;
    city_.extent = {{from - margin, from - margin}, {to + margin, to + margin}};
}

void Planner::Blocks() {
    std::vector<CityLayout::BlockKind> kinds;
    kinds.push_back(CityLayout::BlockKind::FireStation);
    // With 16 blocks this yields one fire station, three parks (4, 8 and 12), eight blocks of
    // houses (the odd numbers) and four of buildings. The counts are fixed, and the shuffle
    // decides only where each kind goes.
    for (int i = 1; i < kN * kN; ++i) {
        kinds.push_back(i % 4 == 0   ? CityLayout::BlockKind::Park
                        : i % 2 == 1 ? CityLayout::BlockKind::Houses
                                     : CityLayout::BlockKind::Buildings);
    }
    dice_.Shuffle(kinds);
    for (int row = 0; row < kN; ++row) {
        for (int column = 0; column < kN; ++column) {
            CityLayout::Block block;
            block.column = column;
            block.row = row;
            block.kind = kinds[static_cast<std::size_t>(row * kN + column)];
            // Half a road plus the sidewalk, 10 m in from the centre line on each side, leaves 52
            // m of the 72 m pitch. The first lot runs from 10 to 62.
            const float inset = kHalfRoad + CityLayout::kSidewalkWidth;
            block.lot = {{Line(column) + inset, Line(row) + inset},
                         {Line(column + 1) - inset, Line(row + 1) - inset}};
            city_.blocks.push_back(block);
            // Puts the walkers' loop 8.5 m from the centre line, the middle of a sidewalk that
            // runs from 7 to 10 m.
            const float walk = kHalfRoad + CityLayout::kSidewalkWidth * 0.5f;
            city_.sidewalks.push_back({{Line(column) + kHalfRoad, Line(row) + kHalfRoad},
                                       {Line(column + 1) - kHalfRoad, Line(row + 1) - kHalfRoad}});
            city_.walkways.push_back({{Line(column) + walk, 0.0f, Line(row) + walk},
                                      {Line(column + 1) - walk, 0.0f, Line(row) + walk},
                                      {Line(column + 1) - walk, 0.0f, Line(row + 1) - walk},
                                      {Line(column) + walk, 0.0f, Line(row + 1) - walk}});
        }
    }
    for (int b = 0; b < static_cast<int>(city_.blocks.size()); ++b) {
        const CityLayout::Block& block = city_.blocks[static_cast<std::size_t>(b)];
        const CityLayout::Area& lot = block.lot;
        for (int side = 0; side < 4; ++side) {
            // The station faces side 0 and the truck spawns before it, so parked cars are kept off
            // that edge.
            if (block.kind != CityLayout::BlockKind::FireStation || side != 0) {
                parkingStrips_.push_back({b, side});
            }
        }
        switch (block.kind) {
        case CityLayout::BlockKind::FireStation: {
            const Vector3 station{lot.Center().x, 0.0f, lot.min.y + 16.0f};
            AddProp(Kind::FireStation, station, 180.0f);
            // Local z 11 is 5 m beyond the station's front wall at 6. Turned by 180 degrees, it
            // lies 5 m inside the lot's low z edge, with the truck heading out to the street.
            city_.spawnPosition = Place(station, 180.0f, {0.0f, 0.1f, 11.0f});
            city_.spawnYaw = 180.0f;
            AddProp(Kind::MissionBoard, {station.x + 13.0f, 0.0f, lot.min.y + 6.0f}, 180.0f);
            break;
        }
        case CityLayout::BlockKind::Park:
            for (int cell = 0; cell < kParkCells * kParkCells; ++cell) {
                parkCells_.emplace_back(b, cell);
            }
            break;
        case CityLayout::BlockKind::Houses:
            // Houses stand along sides 0 and 1 only, four to a side with centres 13 m apart. The
            // middle of the lot stays free for the crate that Scenery puts there.
            for (int side = 0; side < 2; ++side) {
                for (int k = 0; k < 4; ++k) {
                    const float x = lot.min.x + (static_cast<float>(k) + 0.5f) * CityLayout::kLotSize / 4.0f;
                    const float z = side == 0 ? lot.min.y + 4.5f : lot.max.y - 4.5f;
                    houses_.push_back(AddProp(Kind::House, {x, 0.0f, z}, FacingYaw(side), dice_.Below(8)));
                }
                // Only blocks of houses and buildings add their two fronts here, so trash sites
                // and bins do not appear beside parks or the station.
                sidewalkEdges_.push_back({b, side});
            }
            break;
        case CityLayout::BlockKind::Buildings:
            for (int side = 0; side < 2; ++side) {
                for (int k = 0; k < 2; ++k) {
                    const int variant = dice_.Below(12);
                    const float x = lot.min.x + (static_cast<float>(k) + 0.5f) * CityLayout::kLotSize / 2.0f;
                    const float z = side == 0 ? lot.min.y + 6.0f : lot.max.y - 6.0f;
                    const int index = AddProp(Kind::Building, {x, 0.0f, z}, FacingYaw(side), variant);
                    // Between 2 and 6 storeys. A building that later becomes a site may be raised
                    // further by BuildingSite.
                    city_.props[static_cast<std::size_t>(index)].floors = 2 + dice_.Below(5);
                    buildings_.push_back(index);
                }
                sidewalkEdges_.push_back({b, side});
            }
            courtyards_.push_back(b);
            break;
        }
    }
}

void Planner::Traffic() {
    // One signal per crossing and axis; crossings are numbered i * (kN + 1) + j.
    for (int i = 0; i <= kN; ++i) {
        for (int j = 0; j <= kN; ++j) {
            // Signals stand 1.5 m beyond the corner of the crossing's square, on opposite corners
            // for the two axes.
            const float reach = kHalfRoad + 1.5f;
            city_.signals.push_back({{Line(i) + reach, 0.0f, Line(j) - reach}, true});
            city_.signals.push_back({{Line(i) - reach, 0.0f, Line(j) + reach}, false});
        }
    }
    // Must match the push order above, where the signal along x comes first. For i = 1, j = 2 and
    // the other axis it gives (1 * 5 + 2) * 2 + 1 = 15.
    const auto signal = [](int i, int j, bool alongX) { return (i * (kN + 1) + j) * 2 + (alongX ? 0 : 1); };
    // Cars wait 1 m outside the crossing's square and turn round 1 m inside the outer edge of the
    // last one.
    const float stop = kHalfRoad + 1.0f;
    const float turn = kHalfRoad - 1.0f;
    for (int road = 0; road <= kN; ++road) {
        for (bool alongX : {true, false}) {
            CityLayout::Lane lane;
            // Out on the right-hand lane, back on the other, turning round inside the edge crossings.
            const auto point = [&](float along, float offset) {
                return alongX ? Vector3(along, 0.0f, Line(road) + offset)
                              : Vector3(Line(road) + offset, 0.0f, along);
            };
            // Travelling towards +x, the right-hand side is -z, while towards +z it is +x, hence
            // the opposite signs.
            const float right = alongX ? -CityLayout::kLaneOffset : CityLayout::kLaneOffset;
            // Each point is pushed together with one light, because lights[i] belongs to
            // points[i]. The turning points carry -1, as nothing holds a car there.
            lane.points.push_back(point(Line(0) - turn, right));
            lane.lights.push_back(-1);
            for (int i = 1; i <= kN; ++i) {
                lane.points.push_back(point(Line(i) - stop, right));
                lane.lights.push_back(alongX ? signal(i, road, true) : signal(road, i, false));
            }
            lane.points.push_back(point(Line(kN) + turn, right));
            lane.lights.push_back(-1);
            lane.points.push_back(point(Line(kN) + turn, -right));
            lane.lights.push_back(-1);
            // The way back meets the crossings from the far side, so the stop lies at Line(i) +
            // stop. For the street at 216 that is 224.
            for (int i = kN - 1; i >= 0; --i) {
                lane.points.push_back(point(Line(i) + stop, -right));
                lane.lights.push_back(alongX ? signal(i, road, true) : signal(road, i, false));
            }
            lane.points.push_back(point(Line(0) - turn, -right));
            lane.lights.push_back(-1);
            city_.lanes.push_back(std::move(lane));
        }
    }
}

void Planner::TreeSite(CityLayout::Site& site, int index, int count) {
    const Vector3 spot = site.position;
    for (int k = 0; k < count; ++k) {
        // Spreads the trees evenly on a ring of 4 m round the site, so the approach point is the
        // clear middle of the ring.
        const float angle = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(count) + 0.4f;
        const Vector3 at = spot + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * 4.0f;
        AddProp(Kind::Tree, at, dice_.Range(0.0f, 360.0f), dice_.Below(2), index);
        // Burnable points are volume centres, not ground points: 2.6 is half the height of 5.2, so
        // the volume reaches from the ground to the crown.
        site.burnables.push_back(at + Vector3(0.0f, 2.6f, 0.0f));
    }
    site.burnableSize = {3.4f, 5.2f, 3.4f};
}

void Planner::BranchSite(CityLayout::Site& site, int index, int count) {
    for (int k = 0; k < count; ++k) {
        const float angle = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(count);
        const Vector3 at = site.position + Vector3(std::cos(angle) * 3.5f, 0.0f, std::sin(angle) * 2.5f);
        AddProp(Kind::Branch, at, 0.0f, 0, index);
        site.burnables.push_back(at + Vector3(0.0f, 0.4f, 0.0f));
    }
    site.burnableSize = {1.6f, 1.0f, 3.6f};
}

void Planner::TrashSite(CityLayout::Site& site, int index, int count) {
    // Taking the edge out of the pool also keeps Scenery from adding a loose bin to the same
    // front.
    const Edge edge = dice_.Take(sidewalkEdges_);
    const float start = dice_.Range(0.25f, 0.55f);
    // Turns 1.3 m into a share of the lot's length, 0.025, since SidewalkPoint measures along an
    // edge in shares. Volumes 1.2 m wide then stay just apart.
    const float spacing = 1.3f / CityLayout::kLotSize;
    for (int k = 0; k < count; ++k) {
        const Vector3 at = SidewalkPoint(edge, start + spacing * static_cast<float>(k), 0.7f);
        AddProp(Kind::TrashBin, at, FacingYaw(edge.side), 0, index);
        site.burnables.push_back(at + Vector3(0.0f, 0.6f, 0.0f));
    }
    // The approach is level with the middle of the row and 2 m from the kerb, which leaves 1.3 m
    // between it and the bins.
    site.position = SidewalkPoint(edge, start + spacing * static_cast<float>(count - 1) * 0.5f, 2.0f);
    site.burnableSize = {1.2f, 1.4f, 1.2f};
}

void Planner::CarSite(CityLayout::Site& site, int index, int count) {
    const Edge edge = dice_.Take(parkingStrips_);
    const float start = 0.12f;
    // Cars stand 5.8 m apart and their volumes are 5 m long, so 0.8 m stays open between them.
    // Starting at 6.24 m, eight cars fit within the lot's length.
    const float spacing = 5.8f / CityLayout::kLotSize;
    const bool alongX = edge.side < 2;
    for (int k = 0; k < count; ++k) {
        const Vector3 at = ParkingPoint(edge, start + spacing * static_cast<float>(k));
        AddProp(Kind::ParkedCar, at, alongX ? 90.0f : 0.0f, dice_.Below(10), index);
        site.burnables.push_back(at + Vector3(0.0f, 0.9f, 0.0f));
    }
    site.position = SidewalkPoint(edge, start + spacing * static_cast<float>(count - 1) * 0.5f, 1.5f);
    // The volume is not rotated, so its long side is swapped to follow the street.
    site.burnableSize = alongX ? Vector3(5.0f, 1.9f, 2.2f) : Vector3(2.2f, 1.9f, 5.0f);
}

void Planner::HouseSite(CityLayout::Site& site, int index, int count) {
    // This reference points into the list of props. No prop may be added while it is in use, so
    // the method changes the house in place.
    CityLayout::Prop& house = city_.props[static_cast<std::size_t>(dice_.Take(houses_))];
    house.site = index;
    // Every fire burns in one row along the front at the height of a hose, so a player at the
    // approach sees each one with no wall between them and none out of the jet's reach.
    const float pitch = FrontPitch(count, 8.0f - 1.8f, 2.6f);
    for (int k = 0; k < count; ++k) {
        const float x = (static_cast<float>(k) - static_cast<float>(count - 1) * 0.5f) * pitch;
        // The front wall is at local z 3.5, so the fires burn half a metre before it.
        site.burnables.push_back(Place(house.position, house.yaw, {x, 1.3f, 4.0f}));
    }
    // House centres lie 4.5 m inside the lot, so 7 m forward is 2.5 m outside it, on the sidewalk.
    site.position = Place(house.position, house.yaw, {0.0f, 0.0f, 7.0f});
    site.burnableSize = {FrontWidth(pitch, 1.8f), 2.4f, 1.8f};
}

void Planner::BuildingSite(CityLayout::Site& site, int index, int count) {
    CityLayout::Prop& building = city_.props[static_cast<std::size_t>(dice_.Take(buildings_))];
    building.site = index;
    // Raises a low building for a large mission but does not lower a tall one: seven fires ask for
    // 2 + 6 / 3 = 4 storeys.
    building.floors = std::max(building.floors, 2 + (count - 1) / 3);
    const float half = BuildingHalfWidth(building.variant);
    // For a 14 m front the span is 11.6 m and the widest pitch 3.5 m, so four fires stand 3.5 m
    // apart and five stand 2.9 m apart.
    const float pitch = FrontPitch(count, 2.0f * half - 2.4f, half * 0.5f);
    for (int k = 0; k < count; ++k) {
        const float x = (static_cast<float>(k) - static_cast<float>(count - 1) * 0.5f) * pitch;
        site.burnables.push_back(Place(building.position, building.yaw, {x, 1.5f, 5.6f}));
    }
    site.position = Place(building.position, building.yaw, {0.0f, 0.0f, 8.5f});
    site.burnableSize = {FrontWidth(pitch, 2.4f), 2.6f, 2.4f};
}

void Planner::EnergySite(CityLayout::Site& site, int index, int count) {
    const CityLayout::Area& lot = Lot(dice_.Take(courtyards_));
    // Gaps between the transformers, so the jet reaches one past the corner of the next.
    const float pitch = 6.0f;
    // Centres the row on the lot: three transformers start 6 m to the low x side of the middle.
    // Volumes 4 m wide leave gaps of 2 m.
    const float first = lot.Center().x - pitch * static_cast<float>(count - 1) * 0.5f;
    for (int k = 0; k < count; ++k) {
        const Vector3 at{first + pitch * static_cast<float>(k), 0.0f, lot.Center().z + 2.0f};
        AddProp(Kind::PowerTransformer, at, 180.0f, 0, index);
        site.burnables.push_back(at + Vector3(0.0f, 1.4f, 0.0f));
    }
    site.position = {lot.Center().x, 0.0f, lot.Center().z - 4.5f};
    site.burnableSize = {4.0f, 3.0f, 3.6f};
}

void Planner::Sites(const std::vector<CityLayout::SiteRequest>& requests) {
    std::vector<CityLayout::SiteRequest> ordered;
    for (const CityLayout::SiteRequest& request : requests) {
        // Site names have room for two digits, so other numbers are dropped before they can use up
        // a place or a random draw.
        if (request.questIndex >= 1 && request.questIndex <= 99) {
            ordered.push_back(request);
        }
    }
    // Missions draw in order of their number, so for distinct numbers the plan does not depend on
    // the order of the requests.
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.questIndex < b.questIndex; });
    for (const CityLayout::SiteRequest& request : ordered) {
        // A mission with zero or negative iterations still gets one thing to put out.
        const int count = std::max(1, request.iterations);
        const bool needsPark = request.type == Type::tree || request.type == Type::branch;
        // Take needs a non-empty pool. When the right one has run dry, the request is skipped and
        // leaves no site, so there can be fewer sites than requests.
        const bool exhausted = (needsPark && parkCells_.empty()) ||
                               (request.type == Type::trash && sidewalkEdges_.empty()) ||
                               (request.type == Type::car && parkingStrips_.empty()) ||
                               (request.type == Type::house && houses_.empty()) ||
                               (request.type == Type::building && buildings_.empty()) ||
                               (request.type == Type::energy && courtyards_.empty());
        if (exhausted) {
            continue;
        }
        // Read before the append, this is the position the new site will have, and the props store
        // it as their link to the site.
        const int index = static_cast<int>(city_.sites.size());
        city_.sites.emplace_back();
        CityLayout::Site& site = city_.sites.back();
        site.questIndex = request.questIndex;
        site.type = request.type;
        site.complexity = request.complexity;
        if (needsPark) {
            const auto [block, cell] = dice_.Take(parkCells_);
            // Tree and branch sites need their position set before the call, because they build
            // round it. The other kinds work out their own.
            site.position = ParkCell(block, cell);
        }
        switch (request.type) {
        case Type::tree:
            TreeSite(site, index, count);
            break;
        case Type::branch:
            BranchSite(site, index, count);
            break;
        case Type::trash:
            TrashSite(site, index, count);
            break;
        case Type::car:
            CarSite(site, index, count);
            break;
        case Type::house:
            HouseSite(site, index, count);
            break;
        case Type::building:
            BuildingSite(site, index, count);
            break;
        case Type::energy:
            EnergySite(site, index, count);
            break;
        }
    }
}

void Planner::Scenery() {
    for (std::size_t c = 0; c < parkCells_.size(); ++c) {
        const auto [block, cell] = parkCells_[c];
        const Vector3 centre = ParkCell(block, cell);
        const Vector3 jitter{dice_.Range(-3.0f, 3.0f), 0.0f, dice_.Range(-3.0f, 3.0f)};
        // The branches count the cells left over, not cell numbers, so each cell a mission takes
        // shifts the pattern. Index 0 gets the spider, 3 and 6 a tree, 1 and 8 a branch, and 2, 4
        // and 5 two painted trees each.
        if (c == 0) {
            AddProp(Kind::Spider, centre + jitter);
        } else if (c % 3 == 0) {
            AddProp(Kind::Tree, centre + jitter, dice_.Range(0.0f, 360.0f), dice_.Below(2));
        } else if (c % 7 == 1) {
            AddProp(Kind::Branch, centre + jitter, dice_.Range(0.0f, 360.0f));
        } else {
            for (int t = 0; t < 2; ++t) {
                city_.terrainTrees.push_back(
                    centre + Vector3(dice_.Range(-5.0f, 5.0f), 0.0f, dice_.Range(-5.0f, 5.0f)));
            }
        }
    }
    for (const Edge& edge : sidewalkEdges_) {
        // The position is drawn before the test, so a rejected bin uses up the same number of
        // draws as one that is placed.
        const Vector3 at = SidewalkPoint(edge, dice_.Range(0.1f, 0.9f), 0.7f);
        // A bin on a site's approach would stand between the hose and the fire.
        if (!NearSite(at)) {
            AddProp(Kind::TrashBin, at, FacingYaw(edge.side));
        }
    }
    for (const Edge& edge : parkingStrips_) {
        // Zero to two cars per strip. The first lies at a share of 0.15 to 0.25 and the second at
        // 0.50 to 0.60, so their centres are at least 13 m apart.
        const int cars = dice_.Below(3);
        for (int k = 0; k < cars; ++k) {
            const float along = 0.15f + 0.35f * static_cast<float>(k) + dice_.Range(0.0f, 0.1f);
            AddProp(Kind::ParkedCar, ParkingPoint(edge, along), edge.side < 2 ? 90.0f : 0.0f,
                    dice_.Below(10));
        }
    }
    // Courtyards not taken by an energy site get a single transformer that belongs to no mission.
    for (int b : courtyards_) {
        AddProp(Kind::PowerTransformer, {Lot(b).Center().x, 0.0f, Lot(b).Center().z}, 180.0f);
    }
    for (int b = 0; b < static_cast<int>(city_.blocks.size()); ++b) {
        const CityLayout::Block& block = city_.blocks[static_cast<std::size_t>(b)];
        // Bollards guard the corners where trucks cut across; crates wait in the back yards.
        AddProp(Kind::Bollard, SidewalkPoint({b, 0}, 0.0f, 0.4f) + Vector3(-1.5f, 0.0f, 0.0f));
        AddProp(Kind::Bollard, SidewalkPoint({b, 1}, 1.0f, 0.4f) + Vector3(1.5f, 0.0f, 0.0f));
        if (block.kind == CityLayout::BlockKind::Houses) {
            AddProp(Kind::Crate, block.lot.Center() + Vector3(dice_.Range(-15.0f, 15.0f), 0.0f, 0.0f));
        }
    }
}

} // namespace

bool CityLayout::Area::Contains(const engine::Vector3& point) const {
    // Edges count as inside, and height is ignored.
    return point.x >= min.x && point.x <= max.x && point.z >= min.y && point.z <= max.y;
}

engine::Vector3 CityLayout::Area::Center() const {
    return {(min.x + max.x) * 0.5f, 0.0f, (min.y + max.y) * 0.5f};
}

engine::Vector3 CityLayout::Area::OutsideSide(int side, float along, float out) const {
    const float x = min.x + (max.x - min.x) * along;
    const float z = min.y + (max.y - min.y) * along;
    switch (side) {
    case 0:
        return {x, 0.0f, min.y - out};
    case 1:
        return {x, 0.0f, max.y + out};
    case 2:
        return {min.x - out, 0.0f, z};
    default:
        return {max.x + out, 0.0f, z};
    }
}

std::string CityLayout::SiteName(int questIndex, game::QuestSystem::Type type) {
    char number[8];
    // The clamp keeps the number at two digits for any caller, so 7 becomes "07" and -3 becomes
    // "00", and the text fits the buffer.
    std::snprintf(number, sizeof number, "%02d", std::clamp(questIndex, 0, 99));
    return std::string("Site ") + number + " " + game::QuestSystem::TypeName(type);
}

CityLayout CityLayout::Generate(std::uint32_t seed, const std::vector<SiteRequest>& requests) {
    CityLayout city;
    // Stored before planning, since the outskirts step at the end receives nothing but the city.
    city.seed = seed;
    Planner planner(seed, city);
    planner.Streets();
    planner.Blocks();
    planner.Traffic();
    planner.Sites(requests);
    planner.Scenery();
    CityOutskirts::Plan(city);
    return city;
}

bool CityLayout::IsFootprint(PropKind kind) {
    return kind == PropKind::Building || kind == PropKind::House || kind == PropKind::FireStation ||
           kind == PropKind::PowerTransformer;
}

CityLayout::Area CityLayout::Footprint(const Prop& prop) {
    const auto box = LocalBox(prop);
    // Starts inside out, so the first corner replaces all four limits.
    Area area{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (float x : {box[0], box[2]}) {
        for (float z : {box[1], box[3]}) {
            // Turns each corner and keeps the extremes. A house of 8 by 7 m at yaw 90 covers 7 by
            // 8 m; at angles that are not multiples of 90 the result is the larger enclosing
            // rectangle.
            const Vector3 corner = Place(prop.position, prop.yaw, {x, 0.0f, z});
            area.min = {std::min(area.min.x, corner.x), std::min(area.min.y, corner.z)};
            area.max = {std::max(area.max.x, corner.x), std::max(area.max.y, corner.z)};
        }
    }
    return area;
}

bool CityLayout::InsideFootprint(const engine::Vector3& point) const {
    // Walks through the props and works out each footprint anew, so the cost of a query grows with
    // the number of props.
    return std::any_of(props.begin(), props.end(), [&](const Prop& prop) {
        return IsFootprint(prop.kind) && Footprint(prop).Contains(point);
    });
}

bool CityLayout::OnRoad(const engine::Vector3& point) const {
    return std::any_of(roads.begin(), roads.end(), [&](const Area& road) { return road.Contains(point); });
}

} // namespace content
