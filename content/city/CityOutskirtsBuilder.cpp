#include "content/city/CityOutskirtsBuilder.h"

#include "content/city/CityOutskirts.h"
#include "content/city/MeshBatch.h"
#include "content/models/ModelKit.h"
#include "content/models/Palette.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/QuaternionMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <map>

namespace content {

namespace {

using engine::Color;
using engine::Vector3;
using Kind = CityLayout::OutskirtKind;
using MaterialRef = std::shared_ptr<engine::Material>;

/// Thickness of the walls' colliders and of the rail's kerb, metres.
constexpr float kWallThickness = 0.6f;
constexpr float kRailPostPitch = 4.0f;
/// Stripes of a street end's board, metres each.
constexpr float kStripe = 2.0f;

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

/// Draws `batch` on `object`. Far or flat things cast no shadow: it would cost a pass and fall on
/// nothing the player is near.
void Draw(engine::SceneObject* object, const MeshBatch& batch, const MaterialRef& material, bool shadows) {
    ModelKit::Draw(object, batch.Finish(object->name()), material);
    object->GetComponent<engine::MeshRenderer>()->castShadows = shadows;
}

/// The rail's kerb wall, beam and posts along local +z, `length` long and centred on the origin.
MeshBatch Rail(float length) {
    MeshBatch batch;
    batch.Add(*ModelKit::Box({kWallThickness, 0.45f, length + kWallThickness}, {0.0f, 0.225f, 0.0f}), {},
              0.0f, Palette::kConcrete);
    batch.Add(*ModelKit::Box({0.12f, 0.32f, length}, {0.0f, 0.8f, 0.0f}), {}, 0.0f, Palette::kChrome);
    const auto post = ModelKit::Box({0.16f, 0.55f, 0.16f}, {0.0f, 0.7f, 0.0f});
    for (float at = 0.0f; at <= length; at += kRailPostPitch) {
        batch.Add(*post, {0.0f, 0.0f, at - length * 0.5f}, 0.0f, Palette::kSteel);
    }
    return batch;
}

/// Red and white stripes on legs across local +z, `length` long and centred on the origin.
MeshBatch Board(float length) {
    MeshBatch batch;
    const auto leg = ModelKit::Box({0.12f, 0.5f, 0.12f}, {0.0f, 0.25f, 0.0f});
    const auto stripe = ModelKit::Box({0.1f, 0.5f, kStripe}, {0.0f, 0.75f, 0.0f});
    int index = 0;
    for (float at = kStripe * 0.5f; at < length; at += kStripe, ++index) {
        const Vector3 spot{0.0f, 0.0f, at - length * 0.5f};
        batch.Add(*stripe, spot, 0.0f, index % 2 == 0 ? Palette::kFireRed : Palette::kWhite);
        batch.Add(*leg, spot, 0.0f, Palette::kSteel);
    }
    return batch;
}

/// One solid wall along a barrier, its collider standing on the ground, drawn by the same object
/// so the minimap shows it where it stands.
void Wall(engine::SceneObject* parent, const CityLayout::Barrier& barrier, const MaterialRef& paint) {
    const bool rail = barrier.kind == CityLayout::BarrierKind::GuardRail;
    engine::SceneObject* wall = engine::SceneObject::Create(rail ? "Guard Rail" : "Street End", parent);
    const Vector3 along = barrier.to - barrier.from;
    const float length = std::hypot(along.x, along.z);
    wall->transform()->SetPosition((barrier.from + barrier.to) * 0.5f);
    wall->transform()->SetRotation(engine::QuaternionMath::LookRotation(Vector3(along.x, 0.0f, along.z)));
    auto* collider = wall->AddComponent<engine::BoxCollider>();
    // Rails overlap at the corners, so nothing slips between two of them.
    collider->SetSize(
        {kWallThickness, CityOutskirtsBuilder::kWallHeight, length + (rail ? kWallThickness : 0.0f)});
    collider->SetCenter({0.0f, CityOutskirtsBuilder::kWallHeight * 0.5f, 0.0f});
    Draw(wall, rail ? Rail(length) : Board(length), paint, true);
}

/// The parts every tree of the countryside is made of, at scale 1 and standing on its origin.
struct TreeParts {
    std::shared_ptr<engine::Mesh> trunk = ModelKit::Cylinder({0.4f, 1.8f, 0.4f}, {0.0f, 0.9f, 0.0f}, 6);
    std::shared_ptr<engine::Mesh> pine = ModelKit::Cone({3.4f, 6.5f, 3.4f}, {0.0f, 1.4f, 0.0f}, 7);
    std::shared_ptr<engine::Mesh> pineTop = ModelKit::Cone({2.4f, 4.0f, 2.4f}, {0.0f, 5.0f, 0.0f}, 7);
    std::shared_ptr<engine::Mesh> crown =
        ModelKit::Shaped(engine::Mesh::Sphere(7, 5), {4.6f, 4.0f, 4.6f}, {0.0f, 3.8f, 0.0f});
};

/// Trees that stand together, drawn as one mesh per material: the map shows a wood as one patch.
struct Grove {
    MeshBatch trunks;
    MeshBatch broadleaf;
    MeshBatch pines;
};

void AddTree(Grove& grove, const TreeParts& parts, const CityLayout::Outskirt& tree) {
    const float scale = tree.size.x;
    const Color white = Color::White();
    grove.trunks.Add(*parts.trunk, tree.position, tree.yaw, white, scale);
    switch (tree.variant) {
    case 0:
        grove.broadleaf.Add(*parts.crown, tree.position, tree.yaw, white, scale);
        break;
    case 1:
        grove.pines.Add(*parts.pine, tree.position, tree.yaw, white, scale);
        break;
    default:
        grove.pines.Add(*parts.pine, tree.position, tree.yaw, white, scale);
        grove.pines.Add(*parts.pineTop, tree.position, tree.yaw, white, scale);
        break;
    }
}

Color FieldColour(int variant) {
    switch (variant) {
    case 0:
        return Mix(Palette::kLime, Palette::kLeaf, 0.45f);
    case 1:
        return Mix(Palette::kSafetyYellow, Palette::kPlaster, 0.55f);
    case 2:
        return Mix(Palette::kWood, Palette::kBark, 0.3f);
    default:
        return Palette::kLeaf;
    }
}

/// A flat patch standing a little higher the farther it lies, so the depth buffer still tells it
/// from the ground under it.
void Patch(engine::SceneObject* parent, const char* name, const CityLayout& layout,
           const CityLayout::Outskirt& patch, const std::shared_ptr<engine::Mesh>& shape,
           const MaterialRef& paint) {
    const float top = 0.04f + 0.0005f * CityOutskirts::Outside(layout, patch.position);
    engine::SceneObject* object = ModelKit::Solid(
        parent, name, shape, paint, patch.position + Vector3(0.0f, top, 0.0f), {0.0f, patch.yaw, 0.0f});
    object->GetComponent<engine::MeshRenderer>()->castShadows = false;
}

} // namespace

engine::SceneObject* CityOutskirtsBuilder::Build(const CityLayout& layout, engine::SceneObject* parent) {
    engine::SceneObject* root = engine::SceneObject::Create("Outskirts", parent);
    // White, so each part shows the colour on its vertices.
    const MaterialRef paint = ModelKit::Paint(Color::White(), 0.05f);

    engine::SceneObject* walls = engine::SceneObject::Create("Barriers", root);
    for (const CityLayout::Barrier& barrier : layout.barriers) {
        Wall(walls, barrier, paint);
    }

    const MaterialRef fields[] = {
        ModelKit::Paint(FieldColour(0), 0.05f), ModelKit::Paint(FieldColour(1), 0.05f),
        ModelKit::Paint(FieldColour(2), 0.05f), ModelKit::Paint(FieldColour(3), 0.05f)};
    const MaterialRef water = ModelKit::Paint(Palette::kGlass, 0.8f);
    const MaterialRef hills[] = {ModelKit::Paint(Palette::kLeafDark, 0.05f),
                                 ModelKit::Paint(Mix(Palette::kLeafDark, Palette::kLeaf, 0.5f), 0.05f)};
    const TreeParts parts;
    std::map<int, Grove> groves;
    engine::SceneObject* land = engine::SceneObject::Create("Countryside", root);
    for (const CityLayout::Outskirt& item : layout.outskirts) {
        switch (item.kind) {
        case Kind::Field:
            Patch(land, "Field", layout, item,
                  ModelKit::Box({item.size.x, 0.1f, item.size.y}, {0.0f, -0.05f, 0.0f}),
                  fields[item.variant & 3]);
            break;
        case Kind::Water:
            Patch(land, "Lake", layout, item,
                  ModelKit::Cylinder({item.size.x, 0.1f, item.size.y}, {0.0f, -0.04f, 0.0f}, 16), water);
            break;
        case Kind::Hill: {
            // The lower half of a squashed sphere lies under the ground: a dome.
            const auto dome =
                ModelKit::Shaped(engine::Mesh::Sphere(12, 8), {item.size.x, item.size.y * 2.0f, item.size.x});
            ModelKit::Solid(land, "Hill", dome, hills[item.variant & 1], item.position)
                ->GetComponent<engine::MeshRenderer>()
                ->castShadows = false;
            break;
        }
        case Kind::Tree:
            AddTree(groves[item.group], parts, item);
            break;
        }
    }
    const MaterialRef bark = ModelKit::Paint(Palette::kBark, 0.05f);
    const MaterialRef leaf = ModelKit::Paint(Palette::kLeaf, 0.05f);
    const MaterialRef needles = ModelKit::Paint(Palette::kLeafDark, 0.05f);
    for (const auto& entry : groves) {
        const Grove& grove = entry.second;
        engine::SceneObject* trees = engine::SceneObject::Create("Trees", land);
        const std::pair<const MeshBatch*, const MaterialRef*> layers[] = {
            {&grove.trunks, &bark}, {&grove.broadleaf, &leaf}, {&grove.pines, &needles}};
        for (const auto& [batch, material] : layers) {
            if (!batch->empty()) {
                Draw(ModelKit::Node(trees, "Trees Part"), *batch, *material, false);
            }
        }
    }
    return root;
}

} // namespace content
