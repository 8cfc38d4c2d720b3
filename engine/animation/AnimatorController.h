#pragma once

#include <string>
#include <vector>

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// The authored side of an animator: its parameters, and per layer the states (by name, with their
/// lengths) and the transitions between them. Poses are the renderer's business. Shared by handle.
struct AnimatorController {
    struct Parameter {
        std::string name;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        /// Starting value; ints and bools read it as a whole number and as "not zero".
        float defaultValue = 0.0f;
    };

    struct State {
        std::string name;
        /// Seconds one play-through lasts at speed 1.
        float length = 1.0f;
        float speed = 1.0f;
        bool loop = true;
        /// Metres per second this state carries the object along its forward axis (root motion), at
        /// speed 1; scaled by the float parameter `rootMotionParameter` when one is named.
        float rootMotionSpeed = 0.0f;
        std::string rootMotionParameter;
    };

    /// One test on a parameter: If/IfNot read bools and triggers, the others compare numbers.
    struct Condition {
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        std::string parameter;
        float threshold = 0.0f;
    };

    /// A move from state `from` (any state when empty) to state `to` once every condition holds. Triggers
    /// named by the conditions are used up when it is taken.
    struct Transition {
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
        /// Seconds of cross-fade.
        float duration = 0.25f;
        /// Only taken once the source state's normalised time reaches `exitTime`.
        bool hasExitTime = false;
        float exitTime = 1.0f;
    };

    struct Layer {
        std::string name;
        /// Layer 0 always weighs 1, whatever is set here.
        float defaultWeight = 0.0f;
        std::vector<State> states;
        /// State entered at start; the first state when empty.
        std::string defaultState;
        std::vector<Transition> transitions;
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
};

} // namespace engine
