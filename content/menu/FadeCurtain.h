#pragma once

#include "engine/core/Component.h"

#include <string>

namespace content {

/// Darkens its image while its animator's fade flag is set and clears it again afterwards, so the
/// title camera's jump between paths happens behind a black screen.
class FadeCurtain : public engine::Component {
public:
    /// The animator flag that asks for black.
    std::string parameter = "Fade";
    /// Seconds from clear to black (and back); the camera switches paths one second into the fade.
    float fadeSeconds = 1.0f;

    void Update() override;
};

} // namespace content
