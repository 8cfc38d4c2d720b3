/*
 * Runs a layered state machine over a shared controller: values_ holds the parameter values and
 * layers_ the playback of each layer, both indexed like the controller's own lists. Setters, Play
 * and the CrossFade calls change that state between ticks. Advance then tests transitions, moves
 * state times and blends on, and works out the root motion, which ApplyRootMotion carries out
 * afterwards. Parameter, FindState and Resolve turn names into indices, with -1 for nothing found.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"

#include <algorithm>

namespace engine {
namespace {

const char* KindName(AnimatorControllerParameterType type) {
    switch (type) {
    case AnimatorControllerParameterType::Float:
        return "Float";
    case AnimatorControllerParameterType::Int:
        return "Int";
    case AnimatorControllerParameterType::Bool:
        return "Bool";
    case AnimatorControllerParameterType::Trigger:
        return "Trigger";
    }
    return "?";
}

} // namespace

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    layers_.clear();
    if (!controller_) {
        return;
    }
    for (const auto& parameter : controller_->parameters) {
        // One value per parameter in the controller's order, so an index from Parameter fits both
        // lists. Nothing resizes them later, so the controller must not gain parameters or layers
        // while it is in use here.
        values_.push_back({parameter.defaultValue, 0.0f});
    }
    for (std::size_t i = 0; i < controller_->layers.size(); ++i) {
        const auto& layer = controller_->layers[i];
        LayerState state;
        // Layer 0 starts at full weight whatever its default says, and SetLayerWeight keeps it
        // there.
        state.weight = i == 0 ? 1.0f : Mathf::Clamp01(layer.defaultWeight);
        // Playback starts in the first state, or in none (-1) for an empty layer. A default state
        // that is named and found replaces it; an unknown name leaves the first state in place.
        state.current.state = layer.states.empty() ? -1 : 0;
        if (!layer.defaultState.empty()) {
            const int found = FindState(i, layer.defaultState);
            state.current.state = found >= 0 ? found : state.current.state;
        }
        layers_.push_back(state);
    }
}

// Lets code that runs every frame report a problem without flooding the log. The key decides what
// counts as the same problem; state keys carry a "state:" prefix so that a parameter of the same
// name still gets its own warning.
void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    if (warned_.insert(key).second) {
        Log::Warning("Animator on '{}': {}", name(), message);
    }
}

// Returns the index of the parameter if its type is among the accepted kinds. The first parameter
// with the name settles the result, so a type mismatch gives -1 without looking further.
int Animator::Parameter(std::string_view parameterName,
                        std::initializer_list<AnimatorControllerParameterType> kinds, bool warn) const {
    if (controller_) {
        const auto& parameters = controller_->parameters;
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            if (parameters[i].name != parameterName) {
                continue;
            }
            if (std::find(kinds.begin(), kinds.end(), parameters[i].type) != kinds.end()) {
                return static_cast<int>(i);
            }
            if (warn) {
                WarnOnce(std::string(parameterName),
                         fmt::format("parameter '{}' is a {}, not a {}", parameterName,
                                     KindName(parameters[i].type), KindName(*kinds.begin())));
            }
            return -1;
        }
    }
    if (warn) {
        WarnOnce(std::string(parameterName), fmt::format("parameter '{}' does not exist", parameterName));
    }
    return -1;
}

void Animator::SetFloat(std::string_view parameterName, float value) {
    const int index = Parameter(parameterName, {AnimatorControllerParameterType::Float}, true);
    if (index >= 0) {
        // Also clears the damping velocity, so a later damped call starts from rest.
        values_[static_cast<std::size_t>(index)] = {value, 0.0f};
    }
}

void Animator::SetFloat(std::string_view parameterName, float value, float dampTime, float deltaTime) {
    const int index = Parameter(parameterName, {AnimatorControllerParameterType::Float}, true);
    if (index < 0) {
        return;
    }
    Value& current = values_[static_cast<std::size_t>(index)];
    if (dampTime <= 0.0f) {
        current = {value, 0.0f};
        return;
    }
    // Each call covers only part of the way, so the caller repeats it every frame. The velocity
    // kept beside the number carries the motion from one call to the next.
    current.number =
        Mathf::SmoothDamp(current.number, value, current.velocity, dampTime, Mathf::Infinity, deltaTime);
}

float Animator::GetFloat(std::string_view parameterName) const {
    const int index = Parameter(parameterName, {AnimatorControllerParameterType::Float}, true);
    return index >= 0 ? values_[static_cast<std::size_t>(index)].number : 0.0f;
}

void Animator::SetBool(std::string_view parameterName, bool value) {
    const int index = Parameter(parameterName, {AnimatorControllerParameterType::Bool}, true);
    if (index >= 0) {
        values_[static_cast<std::size_t>(index)].number = value ? 1.0f : 0.0f;
    }
}

bool Animator::GetBool(std::string_view parameterName) const {
    // Triggers are accepted too, and read true while they are still waiting to be used.
    const int index =
        Parameter(parameterName,
                  {AnimatorControllerParameterType::Bool, AnimatorControllerParameterType::Trigger}, true);
    return index >= 0 && values_[static_cast<std::size_t>(index)].number != 0.0f;
}

void Animator::SetInteger(std::string_view parameterName, int value) {
    const int index = Parameter(parameterName, {AnimatorControllerParameterType::Int}, true);
    if (index >= 0) {
        // Integers share the float storage, so values beyond 16,777,216 may be rounded.
        values_[static_cast<std::size_t>(index)].number = static_cast<float>(value);
    }
}

int Animator::GetInteger(std::string_view parameterName) const {
    const int index = Parameter(parameterName, {AnimatorControllerParameterType::Int}, true);
    return index >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(index)].number) : 0;
}

void Animator::SetTrigger(std::string_view parameterName) {
    const int index = Parameter(parameterName, {AnimatorControllerParameterType::Trigger}, true);
    if (index >= 0) {
        // Stays set until a transition that tests it is taken or ResetTrigger clears it.
        values_[static_cast<std::size_t>(index)].number = 1.0f;
    }
}

void Animator::ResetTrigger(std::string_view parameterName) {
    const int index = Parameter(parameterName, {AnimatorControllerParameterType::Trigger}, true);
    if (index >= 0) {
        values_[static_cast<std::size_t>(index)].number = 0.0f;
    }
}

// Needs a controller and a valid layer index; the callers see to both. Matching goes through
// IsName, the same test TryTransitions uses, so a name means the same state in both places.
int Animator::FindState(std::size_t layer, std::string_view stateName) const {
    const auto& states = controller_->layers[layer].states;
    const std::string& layerName = controller_->layers[layer].name;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimatorStateInfo probe{states[i].name, layerName};
        if (probe.IsName(stateName)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns the layer and state as a pair, or -1 for both after a warning. A negative layer searches
// from layer 0 upwards and takes the first match; a layer past the end finds nothing.
std::pair<int, int> Animator::Resolve(std::string_view stateName, int layer) const {
    if (controller_) {
        if (layer >= 0 && layer < layerCount()) {
            const int state = FindState(static_cast<std::size_t>(layer), stateName);
            if (state >= 0) {
                return {layer, state};
            }
        } else if (layer < 0) {
            for (int i = 0; i < layerCount(); ++i) {
                const int state = FindState(static_cast<std::size_t>(i), stateName);
                if (state >= 0) {
                    return {i, state};
                }
            }
        }
    }
    WarnOnce("state:" + std::string(stateName), fmt::format("state '{}' could not be found", stateName));
    return {-1, -1};
}

float Animator::Length(std::size_t layer, int state) const {
    return state >= 0 ? controller_->layers[layer].states[static_cast<std::size_t>(state)].length : 0.0f;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const auto [found, state] = Resolve(stateName, layer);
    if (found < 0) {
        return;
    }
    LayerState& target = layers_[static_cast<std::size_t>(found)];
    // Drops a running blend, since otherwise its end would replace the state set here.
    target.blending = false;
    // Playback is kept in seconds, so a normalized time of 0.5 in a 4 second state starts at 2.
    target.current = {state, normalizedTime * Length(static_cast<std::size_t>(found), state)};
}

void Animator::StartBlend(std::size_t layer, int state, float seconds, float normalizedOffset) {
    LayerState& target = layers_[layer];
    if (target.blending) {
        // An interrupted blend counts as finished: its target becomes the state to blend from, and
        // the older outgoing state is dropped.
        target.current = target.next;
    }
    const Playing next{state, normalizedOffset * Length(layer, state)};
    // With no duration the state is switched at once and the layer is never marked as blending.
    if (seconds <= 0.0f) {
        target.blending = false;
        target.current = next;
        return;
    }
    target.next = next;
    target.blending = true;
    target.blendSeconds = 0.0f;
    target.blendDuration = seconds;
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
    const auto [found, state] = Resolve(stateName, layer);
    if (found >= 0) {
        const auto index = static_cast<std::size_t>(found);
        // The duration is a share of the current state's length, not the target's: 0.25 in a 2
        // second state blends for 0.5 seconds. Without a current state the length is 0, which
        // makes it an immediate switch.
        const float seconds = normalizedDuration * Length(index, layers_[index].current.state);
        StartBlend(index, state, seconds, normalizedTimeOffset);
    }
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer,
                                    float normalizedTimeOffset) {
    const auto [found, state] = Resolve(stateName, layer);
    if (found >= 0) {
        StartBlend(static_cast<std::size_t>(found), state, seconds, normalizedTimeOffset);
    }
}

AnimatorStateInfo Animator::Describe(std::size_t layer, const Playing& playing) const {
    AnimatorStateInfo info;
    if (playing.state < 0) {
        return info;
    }
    const auto& layerData = controller_->layers[layer];
    const auto& state = layerData.states[static_cast<std::size_t>(playing.state)];
    info.name = state.name;
    info.layerName = layerData.name;
    info.length = state.length;
    info.speed = state.speed;
    info.loop = state.loop;
    // Not wrapped at 1, so a looping state keeps counting: 5 seconds into a 2 second state gives
    // 2.5. A state without length reports 0.
    info.normalizedTime = state.length > 0.0f ? playing.seconds / state.length : 0.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        return {};
    }
    // During a blend this is still the outgoing state; the incoming one is reported by
    // GetNextAnimatorStateInfo until the blend ends.
    return Describe(static_cast<std::size_t>(layer), layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!IsInTransition(layer)) {
        return {};
    }
    return Describe(static_cast<std::size_t>(layer), layers_[static_cast<std::size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].blending;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int i = 0; i < layerCount(); ++i) {
        if (controller_->layers[static_cast<std::size_t>(i)].name == layerName) {
            return i;
        }
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        return 0.0f;
    }
    return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        Log::Error("Animator on '{}': layer {} does not exist", name(), layer);
        return;
    }
    // Changes to layer 0 are ignored without a message, because the base layer keeps full weight.
    if (layer > 0) {
        layers_[static_cast<std::size_t>(layer)].weight = Mathf::Clamp01(weight);
    }
}

bool Animator::Holds(const AnimatorController::Condition& condition) const {
    const int index =
        Parameter(condition.parameter,
                  {AnimatorControllerParameterType::Float, AnimatorControllerParameterType::Int,
                   AnimatorControllerParameterType::Bool, AnimatorControllerParameterType::Trigger},
                  true);
    // A condition on an unknown parameter fails in every mode, IfNot included, so its transition
    // is never taken.
    if (index < 0) {
        return false;
    }
    const float value = values_[static_cast<std::size_t>(index)].number;
    switch (condition.mode) {
    case AnimatorConditionMode::If:
        return value != 0.0f;
    case AnimatorConditionMode::IfNot:
        return value == 0.0f;
    case AnimatorConditionMode::Greater:
        return value > condition.threshold;
    case AnimatorConditionMode::Less:
        return value < condition.threshold;
    case AnimatorConditionMode::Equals:
        return value == condition.threshold;
    case AnimatorConditionMode::NotEqual:
        return value != condition.threshold;
    }
    return false;
}

// Takes the first transition in list order whose origin, exit time and conditions all fit, so the
// order in the controller sets the priority. At most one starts per call.
bool Animator::TryTransitions(std::size_t layer) {
    const auto& layerData = controller_->layers[layer];
    LayerState& state = layers_[layer];
    const AnimatorStateInfo current = Describe(layer, state.current);
    for (const auto& transition : layerData.transitions) {
        // An empty origin means any state except the target itself; without that exception the
        // transition would restart its own target for as long as its conditions held.
        const bool fromHere =
            transition.from.empty() ? !current.IsName(transition.to) : current.IsName(transition.from);
        // An exit time of 0.9 in a 2 second state is reached at 1.8 seconds and, in forward play,
        // stays reached on later loops because the normalized time is not wrapped.
        if (!fromHere || (transition.hasExitTime && current.normalizedTime < transition.exitTime)) {
            continue;
        }
        if (!std::all_of(transition.conditions.begin(), transition.conditions.end(),
                         [this](const auto& condition) { return Holds(condition); })) {
            continue;
        }
        const int target = FindState(layer, transition.to);
        if (target < 0) {
            WarnOnce("state:" + transition.to, fmt::format("state '{}' could not be found", transition.to));
            continue;
        }
        // Triggers are used up only now that the transition is certain to happen, so a failed one
        // leaves them set. Layers advance in order, so a trigger used by a lower layer is already
        // cleared for the ones above. Warnings are off because other parameter types are expected
        // here.
        for (const auto& condition : transition.conditions) {
            const int index =
                Parameter(condition.parameter, {AnimatorControllerParameterType::Trigger}, false);
            if (index >= 0) {
                values_[static_cast<std::size_t>(index)].number = 0.0f;
            }
        }
        StartBlend(layer, target, transition.duration, 0.0f);
        return true;
    }
    return false;
}

void Animator::AdvanceLayer(std::size_t layer, float deltaTime) {
    LayerState& state = layers_[layer];
    auto step = [&](Playing& playing) {
        if (playing.state >= 0) {
            playing.seconds +=
                deltaTime * controller_->layers[layer].states[static_cast<std::size_t>(playing.state)].speed;
        }
    };
    // Transitions wait until a running blend is over; only Play and the CrossFade calls can cut
    // one short.
    if (!state.blending) {
        TryTransitions(layer);
    }
    // Runs after the transition test, so a blend started in this tick already advances by this
    // tick's time.
    step(state.current);
    if (state.blending) {
        step(state.next);
        state.blendSeconds += deltaTime;
        // A 0.25 second blend with 0.1 second ticks ends on the third, at 0.3. The incoming state
        // keeps the time it played during the blend instead of starting again.
        if (state.blendSeconds >= state.blendDuration) {
            state.current = state.next;
            state.blending = false;
        }
    }
}

void Animator::Advance(float deltaTime) {
    // Cleared before the early return, so an animator without a controller does not repeat an old
    // displacement.
    deltaPosition_ = Vector3(0.0f);
    if (!controller_) {
        return;
    }
    const float dt = deltaTime * speed;
    for (std::size_t layer = 0; layer < layers_.size(); ++layer) {
        AdvanceLayer(layer, dt);
    }
    // Uses the unscaled step because RootSpeed already includes the animator's speed; using dt
    // would apply it twice. It comes after the layers so that it reflects their new states and
    // blend.
    deltaPosition_ = velocity() * deltaTime;
}

float Animator::RootSpeed(const Playing& playing) const {
    if (playing.state < 0) {
        return 0.0f;
    }
    const auto& state = controller_->layers[0].states[static_cast<std::size_t>(playing.state)];
    if (state.rootMotionSpeed == 0.0f) {
        return 0.0f;
    }
    float scale = 1.0f;
    if (!state.rootMotionParameter.empty()) {
        const int index =
            Parameter(state.rootMotionParameter, {AnimatorControllerParameterType::Float}, true);
        // A missing parameter gives a scale of 0, so the character stays put instead of moving at
        // full speed.
        scale = index >= 0 ? values_[static_cast<std::size_t>(index)].number : 0.0f;
    }
    // With a root speed of 1.5, a state speed of 1, an animator speed of 2 and a parameter of 0.5,
    // the result is 1.5 units per second.
    return state.rootMotionSpeed * state.speed * speed * scale;
}

Vector3 Animator::velocity() const {
    if (!controller_ || layers_.empty()) {
        return Vector3(0.0f);
    }
    // Only the base layer moves the object; higher layers add no root motion.
    const LayerState& base = layers_[0];
    float forwardSpeed = RootSpeed(base.current);
    if (base.blending && base.blendDuration > 0.0f) {
        const float blend = Mathf::Clamp01(base.blendSeconds / base.blendDuration);
        // A quarter of the way from a state moving at 1 to one moving at 3, the speed is 1 * 0.75
        // + 3 * 0.25 = 1.5.
        forwardSpeed = forwardSpeed * (1.0f - blend) + RootSpeed(base.next) * blend;
    }
    return transform()->forward() * forwardSpeed;
}

void Animator::ApplyRootMotion() {
    if (!applyRootMotion || deltaPosition_ == Vector3(0.0f)) {
        return;
    }
    // An enabled CharacterController carries out the move itself; without one, or with it
    // disabled, the position is written directly.
    if (CharacterController* mover = GetComponent<CharacterController>(); mover && mover->enabled()) {
        mover->Move(deltaPosition_);
    } else {
        transform()->SetPosition(transform()->position() + deltaPosition_);
    }
}

void Animator::OnEnable() {
    AnimationSystem::Get().animators.Add(this);
}

void Animator::OnDisable() {
    // The system is looked up and checked, so disabling in a world that has none does nothing.
    if (auto* system = World::Current().FindService<AnimationSystem>()) {
        system->animators.Remove(this);
    }
}

} // namespace engine
