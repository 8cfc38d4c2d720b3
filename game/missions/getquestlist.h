#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

/// Holds the player's node for scene set-up; it has no behaviour of its own.
class getquestlist : public engine::Component {
public:
    engine::Ref<engine::Transform> playerTransform;
};

} // namespace game
