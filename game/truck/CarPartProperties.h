#pragma once

#include "engine/core/Component.h"

namespace game {

/// Occupancy of a truck door: Busy while the firefighter sits behind it.
class CarPartProperties final : public engine::Component {
public:
    enum class PartState { Empty = 0, Busy = 1 };

    PartState partState = PartState::Empty;
};

} // namespace game
