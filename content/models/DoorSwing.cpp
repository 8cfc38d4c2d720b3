#include "content/models/DoorSwing.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/QuaternionMath.h"

#include <algorithm>
#include <cmath>

namespace content {

void DoorSwing::Start() {
    animation_ = GetComponent<engine::Animation>();
    audio_ = GetComponent<engine::AudioSource>();
    Pose();
}

bool DoorSwing::Wanted(float& share) const {
    if (!animation_) {
        return false;
    }
    for (const ClipPose& pose : clips) {
        const engine::AnimationState* state = animation_->GetState(pose.clip);
        if (state && state->enabled) {
            const float played = std::clamp(state->normalizedTime(), 0.0f, 1.0f);
            share = pose.direction * (pose.closes ? 1.0f - played : played);
            return true;
        }
    }
    return false;
}

void DoorSwing::LateUpdate() {
    float wanted = share_;
    if (!Wanted(wanted)) {
        moving_ = 0;
        return;
    }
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
    const float showing = 1.0f - std::abs(share_) * (1.0f - rolledShare);
    leaf->SetLocalScale({1.0f, showing, 1.0f});
}

} // namespace content
