#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

/// Tints the HUD's siren ring; bound to scene events.
class ChangeSirenCircleIcon : public engine::Component {
public:
    /// The ring image to tint.
    engine::Ref<engine::Image> sirenCircle;

    /// The siren is on: the ring turns yellow.
    void MakeIconYellow();
    /// The siren is off: the ring turns white.
    void MakeIconWhite();
};

} // namespace game
