#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace content {

/// A full-screen shade under the menu's popups: shown while any of `panels` is, so the title, the
/// garage and their buttons neither show through a popup nor peek out beside it.
class PopupShade : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> panels;

    /// Panels open and close from many places, so the shade looks after each frame's changes.
    void LateUpdate() override;
};

} // namespace content
