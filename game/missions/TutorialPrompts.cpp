/*
 * Keeps the tutorial's wording in one constant table with a row per step and answers both lookups
 * by using the step's number as the row index; Done, which has no row, gets an empty string.
 */
#include "game/missions/TutorialPrompts.h"

#include <array>

namespace game {

namespace {

using engine::InputDevice;

/// Per step: the checklist name, then the prompt for keyboard and mouse, touch and gamepad.
struct Wording {
    const char* title;
    const char* keyboardMouse;
    const char* touch;
    const char* gamepad;
};

// Rows must stand in the order of Step, since position alone ties them together: TakeHose is 3 and
// so reads the fourth row. A row left out would still compile, but the last entry would then hold
// null pointers, from which no std::string may be built.
constexpr std::array<Wording, TutorialPrompts::kStepCount> kWordings{{
    {"Look around", "Look around: click the view, then move the mouse",
     "Look around: drag a finger across the view", "Look around: push the right stick"},
    {"Walk", "Walk: W A S D or the arrow keys", "Walk: push the stick in the lower left corner",
     "Walk: push the left stick"},
    {"Go to the hose point", "Walk up to the hose point at the back of the truck",
     "Walk up to the hose point at the back of the truck",
     "Walk up to the hose point at the back of the truck"},
    {"Take the hose", "Take the hose: press G", "Take the hose: tap HOSE", "Take the hose: press X"},
    {"Aim at the fire", "Aim: turn the view onto the burning bin with the mouse and walk within reach",
     "Aim: drag the view onto the burning bin and walk within reach",
     "Aim: turn onto the burning bin with the right stick and walk within reach"},
    {"Water on", "Water on: press Space or the left mouse button", "Water on: tap WATER",
     "Water on: press the right shoulder button"},
    {"Put the fire out", "Keep the water on the flames until the ring over them is full",
     "Keep the water on the flames until the ring over them is full",
     "Keep the water on the flames until the ring over them is full"},
}};

} // namespace

std::string TutorialPrompts::TitleOf(Step step) {
    const int index = static_cast<int>(step);
    return index < kStepCount ? kWordings[index].title : "";
}

std::string TutorialPrompts::PromptFor(Step step, InputDevice device) {
    const int index = static_cast<int>(step);
    if (index >= kStepCount) {
        return "";
    }
    const Wording& wording = kWordings[index];
    switch (device) {
    case InputDevice::Touch:
        return wording.touch;
    case InputDevice::Gamepad:
        return wording.gamepad;
    case InputDevice::KeyboardMouse:
        // Leaves the switch for the shared return below, so a device value without a case of its
        // own also gets the keyboard and mouse wording.
        break;
    }
    return wording.keyboardMouse;
}

} // namespace game
