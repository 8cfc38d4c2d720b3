#pragma once

#include "engine/core/Component.h"

namespace game {

/// Moves on to the scene with the next build index as soon as its scene starts, without a
/// loading screen.
class NextScene : public engine::Component {
public:
    void Start() override;
};

} // namespace game
