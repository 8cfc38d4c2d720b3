#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/math/Types.h"

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AnimationSystem;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// Runs an animator controller: parameters game code sets by name, and per layer the current state,
/// advanced every frame after LateUpdate and moved on by the controller's transitions. A name the
/// controller lacks is warned about once and otherwise ignored. State and parameters survive disabling.
class Animator : public Component {
public:
    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    /// Switches controller: parameters take their defaults and every layer enters its default state.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    /// Multiplies the speed of every state.
    float speed = 1.0f;
    /// Moves the object by its base layer's root motion each frame: through a CharacterController on
    /// the object when there is one (so it stops at walls), else by moving its transform.
    bool applyRootMotion = true;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void SetFloat(std::string_view name, float value);
    /// Moves the parameter towards `value` over about `dampTime` seconds (critically damped), as one
    /// step of `deltaTime`; a damp time of 0 or less sets it at once.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    /// Also reads triggers (set and not yet used up).
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition uses it or ResetTrigger clears it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Enters a state at once. Layer -1 means the first layer that has the state.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    /// Blends into a state over `normalizedDuration` of the current state's length.
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    /// Blends into a state over `seconds`.
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                              float normalizedTimeOffset = 0.0f);

    /// The state the layer is in (the source state while blending); empty for an unknown layer.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The state being blended into; empty when not blending.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    /// World displacement the base layer's root motion gave in the last frame.
    Vector3 deltaPosition() const { return deltaPosition_; }
    /// World velocity of the base layer's root motion right now, metres per second.
    Vector3 velocity() const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    /// -1 when there is no layer of that name.
    int GetLayerIndex(std::string_view layerName) const;
    /// 0 for an unknown layer; layer 0 always weighs 1.
    float GetLayerWeight(int layer) const;
    /// Weight clamped to 0..1; an unknown layer is logged and ignored.
    void SetLayerWeight(int layer, float weight);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct Value {
        float number = 0.0f;
        float velocity = 0.0f;
    };
    struct Playing {
        int state = -1;
        float seconds = 0.0f;
    };
    struct LayerState {
        float weight = 0.0f;
        Playing current;
        Playing next;
        float blendSeconds = 0.0f;
        float blendDuration = 0.0f;
        bool blending = false;
    };

    /// One frame of `deltaTime` seconds (before `speed`).
    void Advance(float deltaTime);
    /// Forward root-motion speed of one playing state, metres per second.
    float RootSpeed(const Playing& playing) const;
    /// Moves the object by the last frame's root motion.
    void ApplyRootMotion();
    void AdvanceLayer(std::size_t layer, float deltaTime);
    bool TryTransitions(std::size_t layer);
    bool Holds(const AnimatorController::Condition& condition) const;
    /// Index of the parameter, warning once (and giving -1) when it is missing or of another kind.
    int Parameter(std::string_view name, std::initializer_list<AnimatorControllerParameterType> kinds,
                  bool warn) const;
    int FindState(std::size_t layer, std::string_view stateName) const;
    /// (layer, state) for a request; warns once and gives (-1, -1) when nothing matches.
    std::pair<int, int> Resolve(std::string_view stateName, int layer) const;
    void StartBlend(std::size_t layer, int state, float seconds, float normalizedOffset);
    float Length(std::size_t layer, int state) const;
    AnimatorStateInfo Describe(std::size_t layer, const Playing& playing) const;
    void WarnOnce(const std::string& key, const std::string& message) const;

    std::shared_ptr<AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<LayerState> layers_;
    mutable std::set<std::string, std::less<>> warned_;
    Vector3 deltaPosition_{0.0f};
};

} // namespace engine
