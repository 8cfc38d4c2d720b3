#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Templates.h"

namespace engine {
class SceneObject;
}

namespace game {

/// Plants a random hexagonal forest of tree copies on a ground sized to fit it.
class ForestMaker : public engine::Component {
public:
    engine::Template m_treeTemplate;
    /// Lattice cells per side; the ground grows with it.
    int m_amount = 0;
    engine::Ref<engine::SceneObject> m_ground;
    /// Half the spacing between neighbouring trees, metres.
    float m_radiusDistance = 0.0f;

    /// Scales the ground and places the trees; does nothing without a tree template.
    void Start() override;

    /// Lattice point of row `j`, column `i`: odd rows shift by half a cell.
    static engine::Vector3 LatticePoint(int i, int j, float radiusDistance);
};

} // namespace game
