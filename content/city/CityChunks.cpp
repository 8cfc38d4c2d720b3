/*
 * Splits a city's streamable props among its blocks and registers one scene per block that has
 * any. Each such block gets a marker object at its lot centre that owns the prop list, and the
 * registered builder makes the scenery from that list when the scene is asked for. A single
 * streamer on the markers' common parent carries the distances for loading and unloading. Props
 * that do not stream are left out here.
 */
#include "content/city/CityChunks.h"

#include "content/city/ChunkContents.h"
#include "content/city/CityPropBuilder.h"
#include "content/templates/FirefighterTemplate.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/missions/Chunk.h"
#include "game/missions/ChunkLoading.h"
#include "game/missions/Door.h"

#include <glm/geometric.hpp>

#include <limits>

namespace content {

namespace {

using Kind = CityLayout::PropKind;
using Props = std::vector<CityLayout::Prop>;

std::string Name(const CityLayout::Block& block) {
    return CityChunks::kPrefix + std::to_string(block.column) + "-" + std::to_string(block.row);
}

/// The block whose lot centre is nearest: props on a street belong to the block beside it.
std::size_t NearestBlock(const CityLayout& layout, const CityLayout::Prop& prop) {
    std::size_t nearest = 0;
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < layout.blocks.size(); ++i) {
        const engine::Vector3 centre = layout.blocks[i].lot.Center();
        const float distance =
            glm::length(engine::Vector2(centre.x - prop.position.x, centre.z - prop.position.z));
        // Strict comparison gives a tie to the earlier block: with centres at x 0 and 40 in the
        // same row, a prop at 20 goes to the first, one at 25 to the second. With no blocks the
        // result is still 0, so callers must rule that out before indexing.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

void BuildBlock(const std::string& name, const std::weak_ptr<const Props>& contents) {
    // The lock also keeps the list alive until the whole block is built.
    const std::shared_ptr<const Props> props = contents.lock();
    if (!props) {
        return;
    }
    engine::ConstructionScope scope;
    engine::SceneObject* root = engine::SceneObject::Create(name + " Scenery");
    for (const CityLayout::Prop& prop : *props) {
        CityPropBuilder::Build(prop, root);
    }
    // The doors' own search only sees active objects, and a block may come in while he drives.
    engine::SceneObject* player = nullptr;
    engine::World::Current().ForEachTagged(FirefighterTemplate::kPlayerTag, [&](engine::SceneObject& tagged) {
        // Keeps the first tagged object not already being destroyed; if there is none, the doors
        // get null.
        if (!player && !tagged.destroyRequested()) {
            player = &tagged;
        }
    });
    for (game::Door* door : root->GetComponentsInChildren<game::Door>(true)) {
        door->player = player;
    }
}

} // namespace

bool CityChunks::Streams(const CityLayout::Prop& prop) {
    // A prop tied to a site never streams, whatever its kind.
    if (prop.site >= 0) {
        return false;
    }
    switch (prop.kind) {
    case Kind::Building:
    case Kind::House:
    case Kind::ParkedCar:
    case Kind::Branch:
    case Kind::PowerTransformer:
    case Kind::TrashBin:
    case Kind::Bollard:
    case Kind::Crate:
        return true;
    case Kind::Tree:
    case Kind::FireStation:
    case Kind::MissionBoard:
    case Kind::Spider:
        return false;
    }
    return false;
}

// Gives the same name Build uses for the marker and scene, but does not check Streams, so a block
// without streamed props is named too although it has neither.
std::string CityChunks::ChunkOf(const CityLayout& layout, const CityLayout::Prop& prop) {
    return layout.blocks.empty() ? std::string() : Name(layout.blocks[NearestBlock(layout, prop)]);
}

void CityChunks::Build(const CityLayout& layout, engine::SceneObject* parent) {
    if (layout.blocks.empty()) {
        return;
    }
    std::vector<Props> grouped(layout.blocks.size());
    for (const CityLayout::Prop& prop : layout.props) {
        if (Streams(prop)) {
            grouped[NearestBlock(layout, prop)].push_back(prop);
        }
    }
    engine::SceneObject* holder = engine::SceneObject::Create("City Blocks", parent);
    engine::SceneManager& scenes = engine::SceneManager::Get();
    for (std::size_t i = 0; i < layout.blocks.size(); ++i) {
        if (grouped[i].empty()) {
            continue;
        }
        const CityLayout::Block& block = layout.blocks[i];
        const std::string name = Name(block);
        engine::SceneObject* marker = engine::SceneObject::Create(name, holder);
        marker->transform()->SetPosition(block.lot.Center());
        // The list is moved out of `grouped`, which is not read for this block again.
        auto props = std::make_shared<const Props>(std::move(grouped[i]));
        marker->AddComponent<ChunkContents>()->props = props;
        marker->AddComponent<game::Chunk>();
        // Capturing `props` itself would let the registered builder keep the list alive after the
        // marker is gone.
        const std::weak_ptr<const Props> contents = props;
        // The build index follows the block's place in the layout, so skipped empty blocks leave
        // gaps: if block 1 is empty, blocks 0 and 2 get kFirstBuildIndex and kFirstBuildIndex + 2.
        scenes.Register(kFirstBuildIndex + static_cast<int>(i), name,
                        [name, contents](engine::Scene&) { BuildBlock(name, contents); });
    }
    // Added last, once every marker is in place under the holder and its scene is registered.
    auto* streamer = holder->AddComponent<game::ChunkLoading>();
    streamer->checkDistance = kCheckDistance;
    streamer->unloadMargin = kUnloadMargin;
    streamer->canRunChunk = true;
}

} // namespace content
