#pragma once

#include "engine/core/Component.h"

namespace game {

/// Marks the truck's own minimap marker object.
class FireTrackMinimapPointer : public engine::Component {};

} // namespace game
