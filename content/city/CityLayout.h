#pragma once

#include "engine/math/Types.h"
#include "game/missions/QuestSystem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content {

/// The plan of the city before anything is built: a square grid of blocks between two-lane streets
/// with parking strips and sidewalks, what stands on every lot, the traffic lanes, the walkers'
/// routes and the mission sites. Pure data, the same for the same seed and missions on every machine,
/// so a layout can be checked without building a scene.
class CityLayout {
public:
    /// A rectangle on the ground plane (x across, z deep).
    struct Area {
        engine::Vector2 min{0.0f};
        engine::Vector2 max{0.0f};
        bool Contains(const engine::Vector3& point) const;
        engine::Vector3 Center() const;
        engine::Vector2 Size() const { return max - min; }
        /// A ground point `out` metres outside side `side` (0 low z, 1 high z, 2 low x, 3 high x), a
        /// share `along` (0..1) of the way along it.
        engine::Vector3 OutsideSide(int side, float along, float out) const;
    };

    enum class BlockKind { FireStation, Park, Houses, Buildings };

    struct Block {
        int column = 0;
        int row = 0;
        BlockKind kind = BlockKind::Park;
        /// The ground inside the sidewalks.
        Area lot;
    };

    enum class PropKind {
        Building,
        House,
        Tree,
        TrashBin,
        ParkedCar,
        Branch,
        PowerTransformer,
        FireStation,
        MissionBoard,
        Bollard,
        Crate,
        Spider
    };

    /// One thing standing in the city. Props of a site belong to it and are built with it.
    struct Prop {
        PropKind kind = PropKind::Tree;
        engine::Vector3 position{0.0f};
        /// Turn about the vertical axis, degrees; always a multiple of 90 for lots facing a street.
        float yaw = 0.0f;
        int variant = 0;
        /// Storeys of a building.
        int floors = 1;
        /// Index into `sites`, or -1 for scenery.
        int site = -1;
    };

    /// Where a mission burns: its props, and the points its burnable volumes sit on.
    struct Site {
        int questIndex = 0;
        game::QuestSystem::Type type = game::QuestSystem::tree;
        game::QuestSystem::Complexity complexity = game::QuestSystem::easy;
        /// The approach point, on walkable ground in front of what burns.
        engine::Vector3 position{0.0f};
        /// Centre of each burnable volume, one per object the mission asks to put out.
        std::vector<engine::Vector3> burnables;
        /// Full size of the burnable volumes.
        engine::Vector3 burnableSize{1.0f};
        /// Half size of the trigger volume around the site.
        engine::Vector3 approachHalfSize{10.0f, 3.0f, 10.0f};
    };

    /// The scene-object name of a site: five characters, the mission number in two digits, a tail.
    static std::string SiteName(int questIndex, game::QuestSystem::Type type);

    /// A car lane: corners in travel order, closed into a loop; `lights[i]` is the signal that holds
    /// cars at corner i, or -1.
    struct Lane {
        std::vector<engine::Vector3> points;
        std::vector<int> lights;
    };

    /// A signal at a crossing; lights of one crossing with a different `alongX` never show green
    /// together.
    struct Signal {
        engine::Vector3 position{0.0f};
        bool alongX = true;
    };

    /// One mission the city must offer a site for.
    struct SiteRequest {
        int questIndex = 0;
        game::QuestSystem::Type type = game::QuestSystem::tree;
        game::QuestSystem::Complexity complexity = game::QuestSystem::easy;
        int iterations = 1;
    };

    /// A straight stretch of a street's centre line, from one end of the street to the other.
    struct RoadLine {
        engine::Vector3 from{0.0f};
        engine::Vector3 to{0.0f};
    };

    enum class BarrierKind { GuardRail, StreetEnd };

    /// A wall no truck or walker passes, standing on the ground along `from`..`to`.
    struct Barrier {
        BarrierKind kind = BarrierKind::GuardRail;
        engine::Vector3 from{0.0f};
        engine::Vector3 to{0.0f};
    };

    enum class OutskirtKind { Field, Water, Tree, Hill };

    /// Scenery past the barriers. Fields and water: `size` is the patch (x across, y deep) turned by
    /// `yaw`; trees: `size.x` scales the tree; hills: `size` is (diameter, height).
    struct Outskirt {
        OutskirtKind kind = OutskirtKind::Field;
        engine::Vector3 position{0.0f};
        engine::Vector2 size{1.0f};
        float yaw = 0.0f;
        int variant = 0;
        /// Trees that stand together (a wood, a hedgerow, a stretch of verge) share a number.
        int group = -1;
    };

    static constexpr int kBlocksPerSide = 4;
    static constexpr float kLotSize = 52.0f;
    static constexpr float kRoadWidth = 14.0f;
    static constexpr float kSidewalkWidth = 3.0f;
    /// Distance of a driving lane's centre from the road's centre line.
    static constexpr float kLaneOffset = 1.75f;
    /// Distance of the parking strip's centre from the road's centre line.
    static constexpr float kParkingOffset = 5.25f;
    static constexpr float kPitch = kLotSize + kRoadWidth + 2.0f * kSidewalkWidth;

    std::uint32_t seed = 0;
    std::vector<Block> blocks;
    /// Street surfaces (parking strips included), crossings overlapping.
    std::vector<Area> roads;
    /// Sidewalk rings, one per block, as the outer rectangle of the ring.
    std::vector<Area> sidewalks;
    /// Zebra crossings, each across one street at a crossing's edge.
    std::vector<Area> crossings;
    std::vector<Prop> props;
    std::vector<Site> sites;
    std::vector<Lane> lanes;
    std::vector<Signal> signals;
    /// Closed rectangles along the middle of every sidewalk ring, corners in walking order.
    std::vector<std::vector<engine::Vector3>> walkways;
    /// Painted trees of the parks: ground positions.
    std::vector<engine::Vector3> terrainTrees;
    /// The fire station's truck spawn point and its heading (degrees about the vertical axis).
    engine::Vector3 spawnPosition{0.0f};
    float spawnYaw = 0.0f;
    /// The streets and blocks lie inside this area.
    Area extent;
    /// Centre lines of every street.
    std::vector<RoadLine> roadLines;
    /// The walls round the streets: a rail all round and a board across every street end.
    std::vector<Barrier> barriers;
    /// Inside the barriers: where a truck or a firefighter can be.
    Area playArea;
    /// The ground, reaching past the far clip of a camera anywhere in the play area.
    Area horizon;
    /// Fields, water, trees and hills between the barriers and the horizon.
    std::vector<Outskirt> outskirts;

    /// Plans the city for `seed` with one site per request (requests of unknown numbers or past 99
    /// are skipped, so every site name stays readable).
    static CityLayout Generate(std::uint32_t seed, const std::vector<SiteRequest>& requests);

    /// Whether `point` lies under a building, house, fire station or transformer.
    bool InsideFootprint(const engine::Vector3& point) const;
    /// Whether `point` lies on a street surface.
    bool OnRoad(const engine::Vector3& point) const;
    /// The ground area a footprint prop covers (rotated by its yaw).
    static Area Footprint(const Prop& prop);
    /// Whether a prop of this kind is an obstacle walkers and cars go round.
    static bool IsFootprint(PropKind kind);
};

} // namespace content
