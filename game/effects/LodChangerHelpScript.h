#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/LODGroup.h"

#include <vector>

namespace game {

/// Pulls the first two detail levels of the road groups closer, so roads switch to cheaper meshes sooner.
class LodChangerHelpScript : public engine::Component {
public:
    /// The road groups to tune; set on the scene object.
    std::vector<engine::Ref<engine::LODGroup>> roadLods;

    /// Rewrites every group's first two transition heights (0.4, 0.3) and logs the first group's level count.
    void Start() override;

private:
    std::vector<engine::LOD> lods;
};

} // namespace game
