/*
 * Drives one animation clip in two directions from trigger events and key presses. Start must run
 * first, since it caches the animation and the default clip name that Open and Close index by.
 * Trigger entry may swap that name, and the next Open or Close then uses it.
 */
#include "game/missions/QA_Door.h"

#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"

namespace game {

void QA_Door::Start() {
    animation_ = GetComponent<engine::Animation>();
    const auto& clip = animation_->clip();
    if (!clip) {
        throw engine::MissingReferenceError("the door's animation has no default clip");
    }
    _animName = clip->name;
}

void QA_Door::Update() {
    if (inTrigger && engine::Input::GetKeyDown(engine::KeyCode::E) && !isAutomatic) {
        isOpen = !isOpen;
        if (isOpen) {
            Open();
        } else {
            Close();
        }
    }
}

void QA_Door::Open() {
    engine::AnimationState& state = (*animation_)[_animName];
    state.speed = OpenSpeed;
    state.SetNormalizedTime(0.0f);
    animation_->Play(_animName);
}

void QA_Door::Close() {
    engine::AnimationState& state = (*animation_)[_animName];
    state.speed = -CloseSpeed;
    const float current = state.normalizedTime();
    // Backward play needs a position above 0 to run from: a clip at 0.4 returns from 0.4, while
    // one at 0 is first put at its end, 1.
    state.SetNormalizedTime(current > 0.0f ? current : 1.0f);
    animation_->Play(_animName);
}

void QA_Door::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(PlayerTag)) {
        return;
    }
    if (DoubleSidesOpen) {
        relativePos = transform()->InverseTransformPoint(other.transform()->position());
        // A z of exactly 0 counts as behind.
        _animName = relativePos.z > 0.0f ? OpenForwardAnimName : OpenBackwardAnimName;
    }
    if (isAutomatic) {
        Open();
    }
    inTrigger = true;
}

void QA_Door::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(PlayerTag)) {
        return;
    }
    if (isAutomatic) {
        Close();
    } else {
        inTrigger = false;
    }
    // Automatic entry leaves isOpen alone, so this branch concerns doors opened by key.
    if (AutoClose && isOpen) {
        Close();
        inTrigger = false;
        isOpen = false;
    }
}

} // namespace game
