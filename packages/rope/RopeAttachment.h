#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "packages/rope/RopeParticleGroup.h"

#include <memory>

namespace rope {

/// How an attachment holds its particles.
enum class RopeAttachmentType {
    /// The particles sit exactly on the target's position every step; the rope never pulls the target.
    Static,
};

/// Pins a particle group of the rope on this object to a transform. Any number may sit on one rope.
/// While the target is destroyed, the group belongs to another blueprint, or the attachment is
/// disabled, the particles move freely.
class RopeAttachment : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    RopeAttachmentType attachmentType = RopeAttachmentType::Static;
    /// A group of the rope's blueprint (RopeBlueprint::groups()).
    std::shared_ptr<RopeParticleGroup> particleGroup;
};

} // namespace rope
