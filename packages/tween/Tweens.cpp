/*
 * Turns a request into a Tween made of a start callback, which records the starting value, and a
 * step callback, which writes the blend for a progress t, then hands it to the current world's
 * Tweener. The two callbacks share the recorded value through a shared_ptr, so the target is not
 * read until the tween starts. A delayed call is the exception: it has neither callback and only
 * uses the tween's delay and completion.
 */
#include "packages/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/ui/CanvasGroup.h"
#include "packages/tween/Tweener.h"

#include <memory>

namespace tween {
namespace {

bool Present(const engine::Object* target, const char* what) {
    if (!target) {
        engine::Log::Warning("Tween: no {} to tween", what);
    }
    return target != nullptr;
}

} // namespace

TweenHandle Tweens::To(const engine::Object* target, std::function<float()> get,
                       std::function<void(float)> set, float end, float duration) {
    if (!Present(target, "target")) {
        return {};
    }
    // The start and step closures are separate objects, so the start value lives on the heap where
    // both reach it. With a start of 0.2 and an end of 1, t = 0.5 writes 0.6; the unclamped blend
    // also lets a t above 1 overshoot the end.
    auto from = std::make_shared<float>(0.0f);
    return Tweener::Get().Add(std::make_shared<Tween>(
        target, duration, [from, get = std::move(get)] { *from = get(); },
        [from, end, set = std::move(set)](float t) { set(engine::Mathf::LerpUnclamped(*from, end, t)); }));
}

TweenHandle Tweens::Fade(engine::CanvasGroup* group, float alpha, float duration) {
    if (!Present(group, "canvas group")) {
        return {};
    }
    // The closures dereference the Ref without a check, so they must only run while the group
    // exists; passing the group as the tween's target ties the two lifetimes together.
    const engine::Ref<engine::CanvasGroup> ref(group);
    return To(
        group, [ref] { return ref->alpha; }, [ref](float value) { ref->alpha = value; }, alpha, duration);
}

TweenHandle Tweens::Move(engine::Transform* transform, const engine::Vector3& position, float duration) {
    if (!Present(transform, "transform")) {
        return {};
    }
    const engine::Ref<engine::Transform> ref(transform);
    auto from = std::make_shared<engine::Vector3>(0.0f);
    return Tweener::Get().Add(std::make_shared<Tween>(
        transform, duration, [ref, from] { *from = ref->position(); },
        [ref, from, position](float t) { ref->SetPosition(*from + (position - *from) * t); }));
}

TweenHandle Tweens::LookAt(engine::Transform* transform, const engine::Vector3& point, float duration) {
    if (!Present(transform, "transform")) {
        return {};
    }
    const engine::Ref<engine::Transform> ref(transform);
    struct Turn {
        engine::Quaternion from{1, 0, 0, 0};
        engine::Quaternion to{1, 0, 0, 0};
    };
    auto turn = std::make_shared<Turn>();
    auto tween = std::make_shared<Tween>(
        transform, duration,
        [ref, turn, point] {
            turn->from = ref->rotation();
            const engine::Vector3 towards = point - ref->position();
            // A point within about 0.00001 units of the transform gives no direction to face, so
            // the tween then runs its duration holding the starting rotation.
            turn->to = glm::dot(towards, towards) > 1e-10f ? engine::QuaternionMath::LookRotation(towards)
                                                           : turn->from;
        },
        [ref, turn](float t) { ref->SetRotation(engine::QuaternionMath::Slerp(turn->from, turn->to, t)); });
    // Tells the Tweener that the step writes nothing but this transform's rotation, so a later
    // tween in the same run can overwrite it. A step that also wrote position would break that
    // promise.
    tween->SetRotationOnly(transform);
    return Tweener::Get().Add(std::move(tween));
}

TweenHandle Tweens::DelayedCall(float delay, std::function<void()> call, const engine::Object* link) {
    // A null link is accepted here because it means the call depends on no object.
    auto tween = std::make_shared<Tween>(link, 0.0f, nullptr, nullptr);
    tween->SetDelay(delay).OnComplete(std::move(call));
    return Tweener::Get().Add(std::move(tween));
}

int Tweens::Kill(const engine::Object* target, bool complete) {
    return Tweener::Get().Kill(target, complete);
}

int Tweens::KillAll(bool complete) {
    return Tweener::Get().KillAll(complete);
}

} // namespace tween
