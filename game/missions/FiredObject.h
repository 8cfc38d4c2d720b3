#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// A mission site: the burning objects of one mission and the smoke fog around them.
class FiredObject : public engine::Component {
public:
    /// Smoke fog around the site; optional.
    engine::Ref<engine::SceneObject> fireFog;
    /// Set when the site's mission was won.
    bool questCompleted = false;

    /// Switches the fog off.
    void FogDisable();
};

} // namespace game
