/*
 * Rebuilds the constrained node's rotation from its captured rest rotation on each call, so aims
 * never pile up from frame to frame. The weighted centre of the sources gives the direction, and a
 * slerp picks how much of the turn is kept.
 */
#include "engine/animation/MultiAimConstraint.h"

#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"

namespace engine {

void MultiAimConstraint::Apply(float blend) {
    Transform* node = constrainedObject.Get();
    if (node == nullptr) {
        return;
    }
    Vector3 target(0.0f);
    float total = 0.0f;
    // Sources at x = 0 with weight 1 and x = 4 with weight 3 sum to 12 over 4, a centre at x = 3.
    for (const Source& source : sourceObjects) {
        if (source.transform && source.weight > 0.0f) {
            target += source.transform->position() * source.weight;
            total += source.weight;
        }
    }
    const Quaternion parentRotation =
        node->parent() ? node->parent()->rotation() : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    const Quaternion rest = parentRotation * restLocalRotation;
    const float share = Mathf::Clamp01(blend * weight);
    const Vector3 toTarget = total > 0.0f ? target / total - node->position() : Vector3(0.0f);
    // Going back to rest drops the previous frame's aim; the length test also keeps normalize
    // below from dividing by zero.
    if (share <= 0.0f || glm::length(toTarget) < 1e-5f) {
        node->SetLocalRotation(restLocalRotation);
        return;
    }
    const Vector3 axisNow = rest * glm::normalize(aimAxis);
    const Quaternion aimed = QuaternionMath::FromToRotation(axisNow, glm::normalize(toTarget)) * rest;
    node->SetRotation(QuaternionMath::Slerp(rest, aimed, share));
}

} // namespace engine
