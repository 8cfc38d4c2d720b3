/*
 * Moves the image's alpha towards 1 while the animator's flag is set and towards 0 otherwise,
 * doing nothing without both components.
 */
#include "content/menu/FadeCurtain.h"

#include "engine/animation/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

namespace content {

void FadeCurtain::Update() {
    auto* animator = gameObject()->GetComponent<engine::Animator>();
    auto* image = gameObject()->GetComponent<engine::Image>();
    if (!animator || !image) {
        return;
    }
    const float target = animator->GetBool(parameter) ? 1.0f : 0.0f;
    // A frame of 0.02 s with fadeSeconds at 1 moves alpha by 0.02; zero or negative fadeSeconds
    // jumps straight to the target.
    const float step = fadeSeconds > 0.0f ? engine::Time::deltaTime() / fadeSeconds : 1.0f;
    image->color.a = engine::Mathf::MoveTowards(image->color.a, target, step);
}

} // namespace content
