/*
 * Turns the blades from code and leaves the head to a looping clip, whose name links Start to
 * Update.
 */
#include "game/effects/Fan.h"

#include "engine/animation/Animation.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

namespace game {

void Fan::Start() {
    headAnimation_ = GetComponent<engine::Animation>();
    if (headAnimation_ && headAnimation_->clip()) {
        animName = headAnimation_->clip()->name;
        headAnimation_->GetState(animName)->wrapMode = engine::WrapMode::Loop;
    }
}

void Fan::Update() {
    // The default `fanSpeed` of 10 gives 100 degrees per second.
    fanBlades->transform()->Rotate(
        engine::Vector3(0.0f, 0.0f, -fanSpeed * engine::Time::deltaTime() * 10.0f));
    // Empty when Start found no animation or clip, so this also guards the dereference below.
    if (animName.empty()) {
        return;
    }
    (*headAnimation_)[animName].speed = fanHeadSpeed;
    if (!headAnimation_->IsPlaying(animName)) {
        headAnimation_->Play(animName);
    }
}

} // namespace game
