#pragma once

#include "engine/math/Types.h"

namespace engine {

/// One tree painted on a terrain, read and written whole.
struct TreeInstance {
    /// Position across the terrain, 0..1 on each axis of its size.
    Vector3 position{0.0f};
    float widthScale = 1.0f;
    float heightScale = 1.0f;
    /// Turn about the vertical axis, radians.
    float rotation = 0.0f;
    Color color = Color::White();
    Color lightmapColor = Color::White();
    /// Which of the terrain's tree prototypes this tree shows.
    int prototypeIndex = 0;
    /// Scratch value for whoever sorts trees by distance.
    float temporaryDistance = 0.0f;
};

} // namespace engine
