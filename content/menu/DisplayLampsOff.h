#pragma once

#include "engine/core/Component.h"

namespace content {

/// Keeps the lamps of whatever stands below it switched off: a truck on display in the garage has its
/// flashers' lamps dark, which would otherwise paint the walls of its bay red and blue.
class DisplayLampsOff : public engine::Component {
public:
    /// Trucks are swapped while the shop is open, so each frame looks again.
    void LateUpdate() override;
};

} // namespace content
