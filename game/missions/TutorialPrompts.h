#pragma once

#include "engine/input/InputDevice.h"

#include <string>

namespace game {

/// The tutorial's lesson, one control at a time, and what it tells the player at each step.
class TutorialPrompts {
public:
    /// The steps in teaching order; Done follows the last.
    enum class Step { LookAround, Walk, GoToHosePoint, TakeHose, Aim, WaterOn, PutOut, Done };
    static constexpr int kStepCount = static_cast<int>(Step::Done);

    /// The step's short name for the task panel's checklist.
    static std::string TitleOf(Step step);
    /// The instruction for `step`, worded for the controls of `device`; empty for Done.
    static std::string PromptFor(Step step, engine::InputDevice device);
};

} // namespace game
