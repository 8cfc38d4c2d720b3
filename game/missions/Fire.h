#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

/// A burning group made of plain volumes: before the first frame every direct child becomes a
/// 5 m fire box (a kinematic body with a collider, tagged "Fire") that the firefighter's survival
/// reacts to.
class Fire : public engine::Component {
public:
    /// Edge of each fire box in metres.
    static constexpr float kVolumeSize = 5.0f;

    /// The children made into fire volumes.
    std::vector<engine::Ref<engine::SceneObject>> fire;

    void Start() override;
};

} // namespace game
