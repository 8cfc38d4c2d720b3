#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

#include <vector>

namespace engine {

/// Turns `constrainedObject` so its `aimAxis` points at the weighted centre of its sources. Applied by
/// the RigBuilder above its Rig after the animators, as a blend from the object's rest pose (its local
/// rotation when the rig was built) by the rig weight × `weight`.
class MultiAimConstraint : public Component {
public:
    struct Source {
        Ref<Transform> transform;
        float weight = 1.0f;
    };

    /// Share of the aim applied, 0..1.
    float weight = 1.0f;
    /// The node turned; this object's own transform when empty at build time.
    Ref<Transform> constrainedObject;
    /// Aim targets; sources with no transform or a non-positive weight are skipped.
    std::vector<Source> sourceObjects;
    /// The constrained object's local axis that points at the target.
    Vector3 aimAxis{0.0f, 0.0f, 1.0f};

    /// The rest local rotation of the constrained object; captured by RigBuilder::Build.
    Quaternion restLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Applies the aim with `blend` (0..1) from the rest pose; nothing without a usable source.
    void Apply(float blend);
};

} // namespace engine
