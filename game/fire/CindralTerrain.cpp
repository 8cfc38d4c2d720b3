#include "game/fire/CindralTerrain.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/VectorMath.h"
#include "engine/terrain/TerrainData.h"
#include "game/fire/FireTrigger.h"
#include "game/fire/FlameEngine.h"
#include "game/fire/FlammableObject.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace Cindral {
namespace {

const std::string kUpdateOperation = "UpdateTrees";
constexpr float kRadiansToDegrees = 57.29578f;
/// A burnt-out copy lingers this long past its burn-out before it is cleared away for good.
constexpr float kBurntCopyGrace_s = 5.0f;

bool IsFinite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// The enabled fire triggers' positions sorted along x, so a tree only measures its distance to the
/// triggers inside its own x window instead of to every trigger. A trigger counts as near exactly
/// when its distance is below the check distance, as in a plain walk over all of them.
class NearTriggers {
public:
    NearTriggers(const std::vector<FireTrigger*>& triggers, float checkDistance) : distance_(checkDistance) {
        if (!(checkDistance > 0.0f)) {
            return;
        }
        for (const FireTrigger* trigger : triggers) {
            const engine::Vector3 position = trigger->transform()->position();
            // Never near anything, and a NaN would break the sort.
            if (trigger->enabled() && IsFinite(position)) {
                positions_.push_back(position);
            }
        }
        std::sort(positions_.begin(), positions_.end(),
                  [](const engine::Vector3& a, const engine::Vector3& b) { return a.x < b.x; });
        // The window is a little wider than the distance so rounding at its edges never drops a trigger;
        // the exact distance test below decides.
        slack_ = distance_ * 1e-3f + 1e-3f;
    }

    bool AnyNear(const engine::Vector3& point) const {
        if (positions_.empty() || !IsFinite(point)) {
            return false;
        }
        const float low = point.x - distance_ - slack_;
        const float high = point.x + distance_ + slack_;
        auto it = std::lower_bound(positions_.begin(), positions_.end(), low,
                                   [](const engine::Vector3& p, float x) { return p.x < x; });
        for (; it != positions_.end() && it->x <= high; ++it) {
            if (engine::VectorMath::Distance(*it, point) < distance_) {
                return true;
            }
        }
        return false;
    }

private:
    float distance_;
    float slack_ = 0.0f;
    std::vector<engine::Vector3> positions_;
};

} // namespace

std::size_t CindralTerrain::TreeKeyHash::operator()(const TreeKey& key) const noexcept {
    return std::hash<unsigned long long>{}(
        (static_cast<unsigned long long>(static_cast<unsigned>(key.first)) << 32) |
        static_cast<unsigned>(key.second));
}

CindralTerrain::CindralTerrain() {
    RegisterOperation(kUpdateOperation, [this] { UpdateTrees(); });
}

void CindralTerrain::Start() {
    for (engine::Terrain* terrain : engine::Terrain::activeTerrains()) {
        terrains.emplace_back(terrain);
    }
    InvokeRepeating(kUpdateOperation, updateInterval_seconds, updateInterval_seconds);
}

void CindralTerrain::UpdateTrees() {
    const NearTriggers near(GetComponentsInChildren<FireTrigger>(), minCheckDistance_m);
    for (int t = 0; t < static_cast<int>(terrains.size()); ++t) {
        engine::Terrain* terrain = terrains[static_cast<std::size_t>(t)].Get();
        if (!terrain || !terrain->terrainData) {
            continue;
        }
        const engine::TerrainData& data = *terrain->terrainData;
        std::vector<bool> flammablePrototypes;
        for (const engine::TreePrototype& prototype : data.treePrototypes) {
            flammablePrototypes.push_back(IsFlammableTemplate(prototype.prefab));
        }
        const engine::Vector3 size = data.size;
        const engine::Vector3 origin = terrain->GetPosition();
        for (int i = 0; i < data.treeInstanceCount(); ++i) {
            const engine::TreeInstance& tree = data.treeInstances()[static_cast<std::size_t>(i)];
            if (tree.prototypeIndex < 0 ||
                tree.prototypeIndex >= static_cast<int>(flammablePrototypes.size()) ||
                !flammablePrototypes[static_cast<std::size_t>(tree.prototypeIndex)]) {
                continue;
            }
            const engine::Vector3 world = size * tree.position + origin;
            const TreeKey key{t, i};
            if (near.AnyNear(world)) {
                if (!closeEnoughObjs.contains(key)) {
                    SwapInCopy(key, *terrain, world);
                }
                continue;
            }
            if (auto entry = closeEnoughObjs.find(key); entry != closeEnoughObjs.end() && entry->second) {
                SwapBackIfCold(entry, *terrain);
            }
        }
    }
}

void CindralTerrain::SwapInCopy(const TreeKey& key, engine::Terrain& terrain,
                                const engine::Vector3& worldPosition) {
    engine::TreeInstance tree = terrain.terrainData->GetTreeInstance(key.second);
    const engine::Template& prefab =
        terrain.terrainData->treePrototypes[static_cast<std::size_t>(tree.prototypeIndex)].prefab;
    engine::Transform* parent = FlameEngine::instance()->runTimeTreeParent.Get();
    engine::SceneObject* copy = engine::Instantiate(
        prefab, worldPosition, engine::QuaternionMath::Euler(0.0f, tree.rotation * kRadiansToDegrees, 0.0f),
        parent);
    copy->transform()->SetLocalScale({tree.widthScale, tree.heightScale, tree.widthScale});
    tree.widthScale = 0.0f;
    tree.heightScale = 0.0f;
    terrain.terrainData->SetTreeInstance(key.second, tree);
    closeEnoughObjs[key] = copy;
}

void CindralTerrain::SwapBackIfCold(CopyMap::iterator entry, engine::Terrain& terrain) {
    engine::SceneObject* copy = entry->second.Get();
    // A copy that lost its flammable part cannot be judged; it stays as it is.
    const FlammableObject* flammable = copy->GetComponentInChildren<FlammableObject>();
    if (!flammable) {
        return;
    }
    if (!flammable->onFire) {
        const engine::Vector3 scale = copy->transform()->localScale();
        ResizeTree(terrain, entry->first.second, scale.x, scale.y);
        engine::Destroy(copy);
        closeEnoughObjs.erase(entry);
    } else if (flammable->onFireTimer >
                   flammable->burnOutStart_s + flammable->burnOutLength_s + kBurntCopyGrace_s &&
               flammable->isReignitable != ReIgnitable::Always) {
        // The entry stays, with its copy gone, so the burnt tree remains hidden and is never copied again.
        engine::Destroy(copy);
    }
}

void CindralTerrain::OnApplicationQuit() {
    for (const auto& [key, copy] : closeEnoughObjs) {
        engine::Terrain* terrain = terrains[static_cast<std::size_t>(key.first)].Get();
        if (!copy || !terrain || !terrain->terrainData) {
            continue;
        }
        const engine::Vector3 scale = copy->transform()->localScale();
        ResizeTree(*terrain, key.second, scale.x, scale.y);
    }
}

bool CindralTerrain::IsFlammableTemplate(const engine::Template& tree) {
    if (const auto known = flammableTemplates.find(tree.name()); known != flammableTemplates.end()) {
        return known->second;
    }
    bool flammable = false;
    if (tree) {
        // Templates are factories, so the only way to see what a copy carries is to build one. The
        // probe is switched off before its build closes, so none of its components ever wakes.
        engine::ConstructionScope asleep;
        if (engine::SceneObject* probe = (*engine::TemplateRegistry::Get().Find(tree.name()))()) {
            flammable = probe->GetComponentInChildren<FlammableObject>() != nullptr;
            probe->SetActive(false);
            engine::Destroy(probe);
        }
    }
    flammableTemplates.emplace(tree.name(), flammable);
    return flammable;
}

void CindralTerrain::ResizeTree(engine::Terrain& terrain, int index, float widthScale, float heightScale) {
    engine::TreeInstance tree = terrain.terrainData->GetTreeInstance(index);
    tree.widthScale = widthScale;
    tree.heightScale = heightScale;
    terrain.terrainData->SetTreeInstance(index, tree);
}

} // namespace Cindral
