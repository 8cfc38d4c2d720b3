#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Types.h"

#include <array>

namespace engine {

/// The six planes of a view volume, for telling which boxes a camera (or the sun) can see.
class Frustum {
public:
    /// The volume a view-projection matrix maps into the clip cube.
    explicit Frustum(const Matrix4& viewProjection);
    /// True unless the box lies wholly outside one of the planes (boxes near a corner may pass).
    bool Sees(const Bounds& bounds) const;

private:
    std::array<Vector4, 6> planes_{};
};

} // namespace engine
