#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

/// Keeps the fire icons under this object turned towards the camera.
class FireIconsAlwaysFacedToPlayer : public engine::Component {
public:
    /// Seconds each turn takes.
    static constexpr float kTurn_s = 0.5f;

    /// The node the icons face; set on the scene object.
    engine::Ref<engine::Transform> mainCamera;

    /// Starts a look-at turn towards `mainCamera` for every direct child.
    void Update() override;
};

} // namespace game
