#include "autoplay/player/AutoplayGamepadHands.h"

#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/NavigationGroup.h"
#include "engine/ui/Selectable.h"
#include "game/firefighter/LimitCameraRotation.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <numbers>

namespace content {

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::InputEvent;
using engine::MoveDirection;
using engine::NavigationGroup;
using engine::Selectable;
using engine::Vector2;

/// Directions a walking stick is held in: the wish is rounded to the nearest, so a slow turn of
/// the wanted way is a few new targets rather than one every frame.
constexpr int kWalkDirections = 16;
/// Share of the asked-for turn the right stick is set to: a new target can come only every tenth of
/// a second, so the view closes in more gently than a mouse dragged every frame would.
constexpr float kLookGain = 0.5f;
/// The right stick's smallest deflection beyond its dead zone; wishes below half of it rest it.
constexpr float kLookFinest = 1.0f / 32.0f;

constexpr std::array<MoveDirection, 4> kMoves{MoveDirection::Left, MoveDirection::Right, MoveDirection::Up,
                                              MoveDirection::Down};

GamepadButton DPad(MoveDirection direction) {
    switch (direction) {
    case MoveDirection::Left:
        return GamepadButton::DPadLeft;
    case MoveDirection::Right:
        return GamepadButton::DPadRight;
    case MoveDirection::Up:
        return GamepadButton::DPadUp;
    case MoveDirection::Down:
    case MoveDirection::None:
        break;
    }
    return GamepadButton::DPadDown;
}

/// The raw stick position that the game reads, past its radial dead zone, as `wanted`.
Vector2 RawFor(Vector2 wanted) {
    const float length = glm::length(wanted);
    if (length <= 0.0f) {
        return {0.0f, 0.0f};
    }
    const float dz = engine::kGamepadStickDeadZone;
    return wanted / length * (dz + std::min(length, 1.0f) * (1.0f - dz));
}

/// `value` rounded to a power of two between kLookFinest and 1, keeping its sign; 0 when it is
/// below half the finest.
float LookLevel(float value) {
    const float size = std::abs(value);
    if (size < kLookFinest * 0.5f) {
        return 0.0f;
    }
    const float level = std::clamp(std::exp2(std::round(std::log2(size))), kLookFinest, 1.0f);
    return value < 0.0f ? -level : level;
}

/// The first D-pad move on the shortest way through `controls` from `from` to `to`, as the focus
/// would walk it; None when the way is not there.
MoveDirection FirstMove(const std::vector<Selectable*>& controls, Selectable* from, Selectable* to) {
    std::map<Selectable*, MoveDirection> firstMove{{from, MoveDirection::None}};
    std::deque<Selectable*> open{from};
    while (!open.empty()) {
        Selectable* at = open.front();
        open.pop_front();
        for (const MoveDirection move : kMoves) {
            Selectable* next = NavigationGroup::Neighbour(controls, *at, move);
            if (!next || firstMove.contains(next)) {
                continue;
            }
            firstMove[next] = at == from ? move : firstMove[at];
            if (next == to) {
                return firstMove[next];
            }
            open.push_back(next);
        }
    }
    return MoveDirection::None;
}

/// The enabled group round `control` that counts it among its own, if any.
NavigationGroup* OwnGroup(Selectable& control) {
    for (engine::Transform* at = control.transform(); at; at = at->parent()) {
        for (NavigationGroup* group : at->gameObject()->GetComponents<NavigationGroup>()) {
            const auto controls = group->Controls();
            if (group->enabled() && std::find(controls.begin(), controls.end(), &control) != controls.end()) {
                return group;
            }
        }
    }
    return nullptr;
}

} // namespace

AutoplayGamepadHands::AutoplayGamepadHands(AutoplayPacer& pacer) : pacer_(pacer) {
    // Plugged in before anything is pressed, as a person's pad would be.
    pacer_.Change(InputEvent::GamepadConnected());
}

void AutoplayGamepadHands::Tap(GamepadButton button) {
    pacer_.Change(InputEvent::GamepadButtonDown(button));
    pacer_.Change(InputEvent::GamepadButtonUp(button));
}

void AutoplayGamepadHands::MoveStick(Stick2& stick, Vector2 target) {
    if (glm::length(target - stick.at) < 1.0e-4f) {
        return;
    }
    stick.at = target;
    pacer_.Change(InputEvent::GamepadAxisMoved(stick.x, target.x),
                  InputEvent::GamepadAxisMoved(stick.y, target.y));
}

void AutoplayGamepadHands::MoveTrigger(GamepadAxis trigger, float& at, float target) {
    if (std::abs(target - at) < 1.0e-4f) {
        return;
    }
    at = target;
    pacer_.Change(InputEvent::GamepadAxisMoved(trigger, target));
}

bool AutoplayGamepadHands::Press(const engine::Ref<engine::SceneObject>& widget) {
    if (!pacer_.idle()) {
        return false;
    }
    Selectable* target = widget ? widget->GetComponent<Selectable>() : nullptr;
    if (!target || !NavigationGroup::IsNavigable(*target)) {
        return false;
    }
    if (glm::length(left_.at) > 0.0f) {
        // The left stick moves the focus too: at rest first.
        MoveStick(left_, {0.0f, 0.0f});
        return false;
    }
    engine::FocusNavigator& navigator = engine::FocusNavigator::current();
    NavigationGroup* group = navigator.TopGroup();
    const std::vector<Selectable*> controls = group ? group->Controls() : std::vector<Selectable*>{};
    if (std::find(controls.begin(), controls.end(), target) == controls.end()) {
        if (!OwnGroup(*target) && CanPress(widget)) {
            missing_ =
                fmt::format("\"{}\" is on the screen but in no NavigationGroup, so the focus cannot reach it",
                            widget->name());
        }
        return false;
    }
    if (!navigator.navigating()) {
        // The first press only shows where the focus is.
        Tap(GamepadButton::A);
        return false;
    }
    const engine::Ref<engine::SceneObject> selected =
        engine::EventSystem::current().currentSelectedGameObject();
    Selectable* focus = selected ? selected->GetComponent<Selectable>() : nullptr;
    if (focus == target) {
        Tap(GamepadButton::A);
        return true;
    }
    if (!focus || std::find(controls.begin(), controls.end(), focus) == controls.end()) {
        // The navigator puts the focus into the group by itself next frame.
        return false;
    }
    MoveDirection move = FirstMove(controls, focus, target);
    if (move == MoveDirection::None) {
        missing_ = fmt::format("the focus cannot be moved from \"{}\" to \"{}\" with the D-pad",
                               selected->name(), widget->name());
        return false;
    }
    Tap(DPad(move));
    return false;
}

bool AutoplayGamepadHands::Act(Action action, const engine::Ref<engine::SceneObject>& button) {
    if (!pacer_.idle()) {
        return false;
    }
    switch (action) {
    case Action::Truck:
    case Action::Leave:
        Tap(GamepadButton::A);
        return true;
    case Action::Hose:
    case Action::Water:
        // The buttons stand for their on-screen controls, and answer only while a tap could reach them.
        if (!CanPress(button)) {
            return false;
        }
        Tap(action == Action::Hose ? GamepadButton::X : GamepadButton::RightShoulder);
        return true;
    }
    return false;
}

void AutoplayGamepadHands::Stick(const engine::Ref<engine::SceneObject>& /*stick*/, Vector2 deflection) {
    if (!pacer_.idle()) {
        return;
    }
    const float length = glm::length(deflection);
    if (length <= 0.0f) {
        MoveStick(left_, {0.0f, 0.0f});
        return;
    }
    const float sector = 2.0f * std::numbers::pi_v<float> / kWalkDirections;
    const float angle = std::round(std::atan2(deflection.y, deflection.x) / sector) * sector;
    const float push = length >= 0.5f ? 1.0f : 0.5f;
    MoveStick(left_, RawFor(Vector2(std::cos(angle), std::sin(angle)) * push));
}

void AutoplayGamepadHands::ReleaseStick() {
    if (pacer_.idle()) {
        MoveStick(left_, {0.0f, 0.0f});
    }
}

void AutoplayGamepadHands::Drag(float mouseX, float mouseY) {
    if (!pacer_.idle()) {
        return;
    }
    // The view takes "Mouse X" as that many finger pixels, and a full stick as kStickFingerSpeed of
    // them a second.
    const float perFull = game::LimitCameraRotation::kStickFingerSpeed * frame_s_;
    const float scale = kLookGain * game::LimitCameraRotation::kMouseToFinger / perFull;
    MoveStick(right_, RawFor({LookLevel(mouseX * scale), LookLevel(mouseY * scale)}));
}

void AutoplayGamepadHands::ReleaseDrag() {
    if (pacer_.idle()) {
        MoveStick(right_, {0.0f, 0.0f});
    }
}

void AutoplayGamepadHands::Drive(const AutoplayDriver::Keys& keys) {
    if (!pacer_.idle()) {
        return;
    }
    const float steer = (keys.right ? 1.0f : 0.0f) - (keys.left ? 1.0f : 0.0f);
    const float throttle = keys.forward ? 1.0f : 0.0f;
    const float brake = keys.back ? 1.0f : 0.0f;
    // One change a call, lets-go first, so the latest wish is what goes next.
    if (throttle < throttle_) {
        MoveTrigger(GamepadAxis::RightTrigger, throttle_, throttle);
    } else if (brake < brake_) {
        MoveTrigger(GamepadAxis::LeftTrigger, brake_, brake);
    } else if (std::abs(steer - left_.at.x) > 1.0e-4f || left_.at.y != 0.0f) {
        MoveStick(left_, {steer, 0.0f});
    } else if (throttle > throttle_) {
        MoveTrigger(GamepadAxis::RightTrigger, throttle_, throttle);
    } else if (brake > brake_) {
        MoveTrigger(GamepadAxis::LeftTrigger, brake_, brake);
    }
}

void AutoplayGamepadHands::LetGo() {
    MoveStick(left_, {0.0f, 0.0f});
    MoveStick(right_, {0.0f, 0.0f});
    MoveTrigger(GamepadAxis::RightTrigger, throttle_, 0.0f);
    MoveTrigger(GamepadAxis::LeftTrigger, brake_, 0.0f);
}

void AutoplayGamepadHands::Advance(float seconds) {
    if (seconds > 0.0f) {
        frame_s_ = seconds;
    }
    pacer_.Advance(seconds);
}

} // namespace content
