/*
 * Combines the enabled groups from an object up through its parents: alphas of 0.5 and 0.5 give
 * 0.25, and one false switch is enough to forbid.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    Effect effect;
    for (const SceneObject* node = &object; node; node = node->Parent()) {
        bool ignoresParents = false;
        for (const CanvasGroup* group : node->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) {
                continue;
            }
            effect.alpha *= Mathf::Clamp01(group->alpha);
            effect.interactable = effect.interactable && group->interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
            ignoresParents = ignoresParents || group->ignoreParentGroups;
        }
        // Tested after the whole node, so the ignoring group and others on the same object still
        // count.
        if (ignoresParents) {
            break;
        }
    }
    return effect;
}

} // namespace engine
