#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/missions/Fire.h"

#include <vector>

namespace game {

/// Lights a random choice of burning groups.
class FireManagement : public engine::Component {
public:
    /// Every candidate group; set on the scene object.
    std::vector<engine::Ref<Fire>> fires;
    /// Groups not lit by the last GenerateFire.
    std::vector<engine::Ref<Fire>> disabledFires;
    /// Groups lit so far.
    std::vector<engine::Ref<Fire>> activeFires;
    /// Groups to light per call.
    int firesCount = 3;

    /// Switches on `firesCount` groups drawn without repetition from `fires`; asking for more than
    /// there are lights them all.
    void GenerateFire();
};

} // namespace game
