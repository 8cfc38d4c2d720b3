#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Templates.h"
#include "engine/terrain/Terrain.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Cindral {

/// Lets trees painted on the terrains burn: near an active fire trigger a flammable terrain tree is
/// hidden and a live copy of its template stands in its place; once no trigger is near and the copy
/// is not burning, the tree comes back. A copy that burnt out leaves its tree hidden for good. Sits
/// on the engine's trigger parent (or an ancestor of it), since only fire triggers among its own
/// active children count.
class CindralTerrain : public engine::Component {
public:
    CindralTerrain();

    /// Seconds between two tree checks.
    float updateInterval_seconds = 1.0f;
    /// A tree is near a fire trigger when they are closer than this, metres.
    float minCheckDistance_m = 5.0f;

    /// One tree check over every tree of every terrain found at start.
    void UpdateTrees();

    /// Finds the terrains and starts the repeating tree check.
    void Start() override;
    /// Gives every hidden tree whose copy still stands its size back, so the terrain is saved whole.
    void OnApplicationQuit() override;

private:
    /// (position in `terrains`, position in that terrain's tree list).
    using TreeKey = std::pair<int, int>;
    struct TreeKeyHash {
        std::size_t operator()(const TreeKey& key) const noexcept;
    };
    using CopyMap = std::unordered_map<TreeKey, engine::Ref<engine::SceneObject>, TreeKeyHash>;

    /// Whether copies of `tree` carry a FlammableObject; each template is probed once.
    bool IsFlammableTemplate(const engine::Template& tree);
    void SwapInCopy(const TreeKey& key, engine::Terrain& terrain, const engine::Vector3& worldPosition);
    void SwapBackIfCold(CopyMap::iterator entry, engine::Terrain& terrain);
    /// Writes tree `index` of `terrain` back with the given sizes, all else unchanged.
    static void ResizeTree(engine::Terrain& terrain, int index, float widthScale, float heightScale);

    CopyMap closeEnoughObjs;
    std::vector<engine::Ref<engine::Terrain>> terrains;
    std::unordered_map<std::string, bool> flammableTemplates;
};

} // namespace Cindral
