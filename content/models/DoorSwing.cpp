/*
 * Turns a clip's progress into a door pose. Start finds the components on the same object and
 * applies the initial pose; after that each LateUpdate gets the wanted share, compares it with the
 * stored one, plays a sound if needed and poses the leaf. The stored share is kept while no clip
 * plays, so the door stays where it was.
 */
#include "content/models/DoorSwing.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/QuaternionMath.h"

#include <algorithm>
#include <cmath>

namespace content {

void DoorSwing::Start() {
    animation_ = GetComponent<engine::Animation>();
    animator_ = GetComponent<engine::Animator>();
    audio_ = GetComponent<engine::AudioSource>();
    Pose();
}

bool DoorSwing::Wanted(float& share) const {
    const auto pose = [&](const ClipPose& clip, float normalizedTime) {
        const float played = std::clamp(normalizedTime, 0.0f, 1.0f);
        // A closing clip a quarter played gives 1 - 0.25 = 0.75 open.
        share = clip.direction * (clip.closes ? 1.0f - played : played);
    };
    if (animation_) {
        for (const ClipPose& clip : clips) {
            const engine::AnimationState* state = animation_->GetState(clip.clip);
            if (state && state->enabled) {
                pose(clip, state->normalizedTime());
                return true;
            }
        }
    }
    // Reached only when no listed legacy clip is enabled, so the Animation takes precedence.
    if (animator_) {
        const engine::AnimatorStateInfo state = animator_->GetCurrentAnimatorStateInfo(0);
        for (const ClipPose& clip : clips) {
            if (state.IsName(clip.clip)) {
                pose(clip, state.normalizedTime);
                return true;
            }
        }
    }
    return false;
}

void DoorSwing::LateUpdate() {
    float wanted = share_;
    if (!Wanted(wanted)) {
        // Forgetting the direction lets the next movement sound again.
        moving_ = 0;
        return;
    }
    // Sizes are compared so that a leaf going from -0.2 to -0.5 counts as opening.
    const float change = std::abs(wanted) - std::abs(share_);
    const int moving = change > 1e-4f ? 1 : (change < -1e-4f ? -1 : 0);
    if (moving != 0 && moving != moving_ && audio_) {
        const auto& sound = moving > 0 ? openSound : closeSound;
        if (sound) {
            audio_->PlayOneShot(sound);
        }
    }
    moving_ = moving;
    share_ = wanted;
    Pose();
}

void DoorSwing::Pose() {
    if (!leaf) {
        return;
    }
    if (motion == Motion::Hinge) {
        leaf->SetLocalRotation(engine::QuaternionMath::Euler(0.0f, share_ * openAngle, 0.0f));
        return;
    }
    // With a `rolledShare` of 0.08, half open shows 0.54 of the panel.
    const float showing = 1.0f - std::abs(share_) * (1.0f - rolledShare);
    leaf->SetLocalScale({1.0f, showing, 1.0f});
}

} // namespace content
