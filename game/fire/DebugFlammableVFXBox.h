#pragma once

#include "engine/core/Component.h"

namespace Cindral {

/// Authoring preview of an object's fire boxes. The game has no authoring mode, so in a running
/// game it switches itself off as soon as it is created.
class DebugFlammableVFXBox : public engine::Component {
public:
    /// Disables this component.
    void Awake() override;
};

} // namespace Cindral
