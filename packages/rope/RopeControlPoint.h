#pragma once

#include "engine/math/Types.h"

#include <string>

namespace rope {

/// One authored point of a rope path, in the rope object's local space. Tangents are handle offsets
/// from the point, as in a drawing tool: zero tangents make straight spans.
struct RopeControlPoint {
    engine::Vector3 position{0.0f};
    /// Handle towards the previous point; the curve arrives along -inTangent.
    engine::Vector3 inTangent{0.0f};
    /// Handle towards the next point; the curve leaves along outTangent.
    engine::Vector3 outTangent{0.0f};
    /// Kept for tools; particles carry no orientation.
    engine::Vector3 normal{0.0f, 1.0f, 0.0f};
    /// Kilograms of each particle generated here; non-positive masses are raised to a small minimum.
    float mass = 0.1f;
    /// Kept with the path for tools; particles carry no orientation, so it has no effect on motion.
    float rotationalMass = 0.1f;
    /// Diameter in metres of the rope here; also sets the particle spacing with the resolution.
    float thickness = 0.1f;
    /// Collision phase, kept for tools; ropes never collide with themselves.
    int phase = 0;
    /// Kept for tools; a rope is drawn with its LineRenderer's own colours.
    engine::Color color = engine::Color::White();
    /// Names the particle group generated for this point.
    std::string name;
};

} // namespace rope
