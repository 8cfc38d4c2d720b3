#pragma once

#include "autoplay/player/AutoplayDevice.h"
#include "autoplay/player/AutoplayPacer.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <array>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

/// Watches what reaches the input system frame by frame, as a referee beside a player would, and
/// notes every event no person on `device` could have made: another device's events, a pointer
/// faster than the limit, a press let go too soon, too many changes within a second. It knows
/// nothing of the pacer, so a fault there shows here.
class DeviceAudit {
public:
    DeviceAudit(content::AutoplayDevice device, content::HumanLimits limits)
        : device_(device), limits_(limits) {}

    /// Looks at the frame latched at `time_s` seconds, `frame_s` after the one before.
    void Observe(const engine::InputState& state, double time_s, float frame_s) {
        const bool touch = device_ == content::AutoplayDevice::Touch;
        const bool keyboardMouse = device_ == content::AutoplayDevice::KeyboardMouse;
        const bool gamepad = device_ == content::AutoplayDevice::Gamepad;
        for (int k = 1; k < engine::kKeyCodeCount; ++k) {
            const auto key = static_cast<engine::KeyCode>(k);
            Edge(fmt::format("key {}", k), state.keyDown(key), state.keyUp(key), keyboardMouse, time_s);
        }
        for (int b = 0; b < engine::kMouseButtonCount; ++b) {
            Edge(fmt::format("mouse button {}", b), state.mouseButtonDown(b), state.mouseButtonUp(b),
                 keyboardMouse, time_s);
        }
        const float mouseMoved = glm::length(state.mouseDelta());
        if (mouseMoved > 0.0f && !keyboardMouse) {
            Fault(time_s, "mouse motion");
        }
        Speed("mouse", mouseMoved, frame_s, time_s);
        for (const engine::Touch& finger : state.touches()) {
            const std::string name = fmt::format("finger {}", finger.fingerId);
            const bool began = finger.phase == engine::TouchPhase::Began;
            const bool ended =
                finger.phase == engine::TouchPhase::Ended || finger.phase == engine::TouchPhase::Canceled;
            Edge(name, began, ended, touch, time_s);
            Speed(name, glm::length(finger.deltaPosition), frame_s, time_s);
        }
        for (int b = 0; b < engine::kGamepadButtonCount; ++b) {
            const auto button = static_cast<engine::GamepadButton>(b);
            Edge(fmt::format("pad button {}", b), state.gamepadButtonDown(button),
                 state.gamepadButtonUp(button), gamepad, time_s);
        }
        // A stick counts once when it moves to a new target, however many of its axes changed.
        for (const auto& [name, axes] : kPadControls) {
            std::array<float, 2> now{state.gamepadAxisRaw(axes[0]), state.gamepadAxisRaw(axes[1])};
            auto& before = padAt_[name];
            if (now != before) {
                Target(name, gamepad, time_s);
                before = now;
            }
        }
        for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) {
            if (state.axisOverride(axis)) {
                Fault(time_s, fmt::format("the \"{}\" axis set directly", axis));
            }
        }
        ++frames_;
    }

    const std::vector<std::string>& faults() const { return faults_; }
    /// Presses, releases and new stick or trigger targets seen, of every kind.
    int changes() const { return changes_; }
    int frames() const { return frames_; }

private:
    using Axes = std::array<engine::GamepadAxis, 2>;
    /// The pad's analogue controls; a trigger is its one axis twice.
    static constexpr std::array<std::pair<const char*, Axes>, 4> kPadControls{{
        {"left stick", {engine::GamepadAxis::LeftX, engine::GamepadAxis::LeftY}},
        {"right stick", {engine::GamepadAxis::RightX, engine::GamepadAxis::RightY}},
        {"left trigger", {engine::GamepadAxis::LeftTrigger, engine::GamepadAxis::LeftTrigger}},
        {"right trigger", {engine::GamepadAxis::RightTrigger, engine::GamepadAxis::RightTrigger}},
    }};

    void Target(const std::string& control, bool allowed, double time_s) {
        if (!allowed) {
            Fault(time_s, control + " used");
        }
        Count(time_s);
    }

    void Edge(const std::string& control, bool down, bool up, bool allowed, double time_s) {
        if (!down && !up) {
            return;
        }
        if (!allowed) {
            Fault(time_s, control + " used");
        }
        if (down) {
            pressedAt_s_[control] = time_s;
        } else if (const auto pressed = pressedAt_s_.find(control); pressed != pressedAt_s_.end()) {
            if (time_s - pressed->second < limits_.minHold_s) {
                Fault(time_s, fmt::format("{} held {:.3f} s", control, time_s - pressed->second));
            }
            pressedAt_s_.erase(pressed);
        }
        Count(time_s);
    }

    void Count(double time_s) {
        ++changes_;
        recent_.push_back(time_s);
        while (!recent_.empty() && recent_.front() <= time_s - 1.0) {
            recent_.pop_front();
        }
        if (static_cast<int>(recent_.size()) > limits_.changesPerSecond) {
            Fault(time_s, fmt::format("{} changes within a second", recent_.size()));
        }
    }

    void Speed(const std::string& pointer, float moved_px, float frame_s, double time_s) {
        if (frame_s > 0.0f && moved_px / frame_s > limits_.pointerSpeed_px_s) {
            Fault(time_s, fmt::format("{} at {:.0f} px/s", pointer, moved_px / frame_s));
        }
    }

    void Fault(double time_s, const std::string& what) {
        // The first few say what went wrong; a flood of the same adds nothing.
        if (faults_.size() < 20) {
            faults_.push_back(fmt::format("{:.2f} s: {}", time_s, what));
        }
    }

    content::AutoplayDevice device_;
    content::HumanLimits limits_;
    std::map<std::string, double> pressedAt_s_;
    std::map<std::string, std::array<float, 2>> padAt_;
    std::deque<double> recent_;
    std::vector<std::string> faults_;
    int changes_ = 0;
    int frames_ = 0;
};

} // namespace e2e
