#pragma once

#include "engine/math/Types.h"
#include "packages/tween/TweenHandle.h"

#include <functional>

namespace engine {
class CanvasGroup;
class Object;
class Transform;
} // namespace engine

namespace tween {

/// Starting and stopping tweens in the current world. A tween on a null target is not started: the
/// call logs a warning and returns an empty handle.
class Tweens {
public:
    /// Fades `group`'s alpha from its value at the start to `alpha` over `duration` seconds.
    static TweenHandle Fade(engine::CanvasGroup* group, float alpha, float duration);
    /// Moves `transform` in a straight line from where it is at the start to world `position`.
    static TweenHandle Move(engine::Transform* transform, const engine::Vector3& position, float duration);
    /// Turns `transform` from its rotation at the start to face world `point` (all axes free); the
    /// facing is worked out when the tween starts.
    static TweenHandle LookAt(engine::Transform* transform, const engine::Vector3& point, float duration);
    /// Any float: reads it with `get` at the start and writes the blend to `end` through `set`; the
    /// tween lives while `target` does.
    static TweenHandle To(const engine::Object* target, std::function<float()> get,
                          std::function<void(float)> set, float end, float duration);
    /// Calls `call` once after `delay` seconds, unless `link` (when given) was destroyed by then.
    static TweenHandle DelayedCall(float delay, std::function<void()> call,
                                   const engine::Object* link = nullptr);

    /// Ends every tween on `target` (completing them first when asked); returns how many.
    static int Kill(const engine::Object* target, bool complete = false);
    /// Ends every tween of the world; returns how many.
    static int KillAll(bool complete = false);
};

} // namespace tween
