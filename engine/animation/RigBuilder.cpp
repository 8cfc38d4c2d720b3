/*
 * Collects the rigs and constraints below the object once, then applies them from that cached list
 * whenever the animation system evaluates it. Enabling builds the list if needed and registers
 * with the system; disabling only unregisters, so the captured rest poses last until the next
 * Build.
 */
#include "engine/animation/RigBuilder.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/MultiAimConstraint.h"
#include "engine/animation/Rig.h"
#include "engine/math/Mathf.h"

namespace engine {

void RigBuilder::Build() {
    rigs_.clear();
    layers_.clear();
    for (Rig* rig : GetComponentsInChildren<Rig>(true)) {
        Layer layer{Ref<Rig>(rig), {}};
        for (MultiAimConstraint* constraint : rig->GetComponentsInChildren<MultiAimConstraint>(true)) {
            if (!constraint->constrainedObject) {
                constraint->constrainedObject = constraint->transform();
            }
            // Whatever local rotation the node has at this moment becomes its rest pose, so Build
            // must run while the node is unaimed.
            constraint->restLocalRotation = constraint->constrainedObject->localRotation();
            layer.constraints.emplace_back(constraint);
        }
        rigs_.emplace_back(rig);
        layers_.push_back(std::move(layer));
    }
}

void RigBuilder::Evaluate() {
    for (const Layer& layer : layers_) {
        const Rig* rig = layer.rig.Get();
        if (rig == nullptr) {
            continue;
        }
        // An inactive rig still runs with weight 0, which returns its nodes to rest; skipping it
        // would freeze them in their last aim.
        const float weight = rig->isActiveAndEnabled() ? Mathf::Clamp01(rig->weight) : 0.0f;
        for (const Ref<MultiAimConstraint>& constraint : layer.constraints) {
            if (MultiAimConstraint* live = constraint.Get(); live != nullptr && live->enabled()) {
                live->Apply(weight);
            }
        }
    }
}

void RigBuilder::OnEnable() {
    // Building again on every enable could capture an already aimed rotation as rest.
    if (layers_.empty()) {
        Build();
    }
    AnimationSystem::Get().rigBuilders.Add(this);
}

void RigBuilder::OnDisable() {
    // The lookup may find no system, and then there is nothing to unregister from.
    if (auto* system = World::Current().FindService<AnimationSystem>()) {
        system->rigBuilders.Remove(this);
    }
}

} // namespace engine
