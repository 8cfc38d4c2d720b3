#pragma once

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

/// Fades and locks a whole branch of widgets at once: the object it sits on and everything below.
/// Groups nest: alphas multiply and both switches must allow, up to and including the first group
/// that ignores its parents.
class CanvasGroup final : public Component {
public:
    /// Opacity of the branch, 0..1 (values outside are taken as the nearer end).
    float alpha = 1.0f;
    /// Buttons and sliders of the branch respond.
    bool interactable = true;
    /// Widgets of the branch can be hit by pointers; alpha does not matter for hits.
    bool blocksRaycasts = true;
    /// Groups above this one have no say in the branch.
    bool ignoreParentGroups = false;

    /// What the enabled groups on an object and its parents allow together.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const SceneObject& object);
};

} // namespace engine
