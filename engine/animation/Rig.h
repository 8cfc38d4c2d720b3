#pragma once

#include "engine/core/Component.h"

namespace engine {

/// A group of rig constraints (the MultiAimConstraints on this object and below it), blended over
/// the animated pose by `weight`. A RigBuilder above it runs it.
class Rig : public Component {
public:
    /// 0 leaves the pose alone, 1 applies the constraints fully; read each frame, clamped to 0..1.
    float weight = 1.0f;
};

} // namespace engine
