/*
 * Turns requested gestures into scripted input and keeps them running by countdown. A request
 * sends the opening event (key down, finger down, mouse button down) and stores the seconds left;
 * Tick then takes the frame's time off each stored gesture, sends its movement and, once nothing
 * is left, the closing event. Each kind of gesture has its own slot, so a stick push, a look drag
 * and a pinch can overlap. LetGo closes whatever is still open at once.
 */
#include "autoplay/monkey/MonkeyHands.h"

#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <vector>

namespace content {

// A key already down is not pressed again, only extended: with 0.4 s left, a request for 1.0 s
// makes it 1.0, while one for 0.2 s leaves it at 0.4.
void MonkeyHands::HoldKey(engine::KeyCode key, float seconds) {
    const auto held = keys_.find(key);
    if (held != keys_.end()) {
        held->second = std::max(held->second, seconds);
        return;
    }
    input_.PressKey(key);
    keys_[key] = seconds;
}

void MonkeyHands::TapKey(engine::KeyCode key) {
    // A tap on a held key is dropped, because its release would end a hold that keys_ still counts
    // as running.
    if (keys_.count(key) == 0) {
        input_.TapKey(key);
    }
}

bool MonkeyHands::Tap(engine::Vector2 at) {
    if (tapFrames_ > 0) {
        return false;
    }
    input_.Tap(kTapFinger, at);
    // Two calls of Tick bring this back to 0, and only then is the next tap accepted.
    tapFrames_ = 2;
    return true;
}

bool MonkeyHands::Stick(engine::Vector2 centre, float radius, engine::Vector2 push, float seconds) {
    if (stick_) {
        return false;
    }
    // Down at the centre first, so the push is a drag the stick follows.
    input_.BeginTouch(kStickFinger, centre);
    stick_ = StickHold{centre, radius, push, seconds};
    return true;
}

bool MonkeyHands::Drag(engine::Vector2 from, engine::Vector2 velocity, float seconds, bool mouse) {
    if (mouse) {
        if (mouseDrag_ || clickFrames_ > 0) {
            return false;
        }
        // The pointer moves before the button goes down, so the drag starts at `from` and not
        // wherever the mouse was left.
        input_.MoveMouse(from);
        input_.PressMouseButton(0);
        mouseDrag_ = Move{from, velocity, seconds};
        return true;
    }
    if (look_) {
        return false;
    }
    input_.BeginTouch(kLookFinger, from);
    look_ = Move{from, velocity, seconds};
    return true;
}

bool MonkeyHands::Pinch(engine::Vector2 centre, float speed, float seconds) {
    if (pinch_) {
        return false;
    }
    // Must be set before the loop, since PinchAt reads pinch_. The spread is measured from the
    // centre, so the fingers start 240 pixels apart.
    pinch_ = PinchHold{centre, 120.0f, speed, seconds};
    for (const int finger : kPinchFingers) {
        input_.BeginTouch(finger, PinchAt(finger));
    }
    return true;
}

bool MonkeyHands::Click(engine::Vector2 at) {
    if (mouseDrag_ || clickFrames_ > 0) {
        return false;
    }
    input_.Click(at);
    clickFrames_ = 2;
    return true;
}

bool MonkeyHands::MoveMouse(engine::Vector2 to) {
    if (mouseDrag_ || clickFrames_ > 0) {
        return false;
    }
    input_.MoveMouse(to);
    return true;
}

void MonkeyHands::Scroll(float notches) {
    input_.Scroll({0.0f, notches});
}

void MonkeyHands::ConnectPad() {
    if (!padConnected_) {
        input_.ConnectGamepad();
        padConnected_ = true;
    }
}

// Unlike HoldKey, a second request for the same axis replaces both its value and its time, even
// with a shorter one.
void MonkeyHands::HoldPadAxis(engine::GamepadAxis axis, float value, float seconds) {
    input_.SetGamepadAxis(axis, value);
    padAxes_[axis] = seconds;
}

void MonkeyHands::TapPadButton(engine::GamepadButton button) {
    input_.TapGamepadButton(button);
}

engine::Vector2 MonkeyHands::PinchAt(int finger) const {
    // The first pinch finger sits left of the centre, the other right: centre x 400 and spread 120
    // give 280 and 520.
    const float side = finger == kPinchFingers[0] ? -1.0f : 1.0f;
    return pinch_->centre + engine::Vector2(side * pinch_->spread, 0.0f);
}

void MonkeyHands::Tick(float dt) {
    tapFrames_ = std::max(0, tapFrames_ - 1);
    clickFrames_ = std::max(0, clickFrames_ - 1);
    // Expired keys are gathered first, because erasing from keys_ inside the range-for would
    // invalidate its iterator.
    std::vector<engine::KeyCode> up;
    for (auto& [key, left] : keys_) {
        if ((left -= dt) <= 0.0f) {
            up.push_back(key);
        }
    }
    for (const engine::KeyCode key : up) {
        input_.ReleaseKey(key);
        keys_.erase(key);
    }
    for (auto axis = padAxes_.begin(); axis != padAxes_.end();) {
        if ((axis->second -= dt) <= 0.0f) {
            input_.SetGamepadAxis(axis->first, 0.0f);
            axis = padAxes_.erase(axis);
        } else {
            ++axis;
        }
    }
    if (stick_) {
        // The push is a fraction of the radius: push (1, 0) with radius 80 holds the finger 80
        // pixels from the centre along x.
        input_.MoveTouch(kStickFinger, stick_->centre + stick_->push * stick_->radius);
        if ((stick_->left_s -= dt) <= 0.0f) {
            EndStick();
        }
    }
    if (look_) {
        // The step is sent before the time is checked, so the last frame still moves the finger.
        // At 300 pixels a second and a dt of 0.02 that is 6 pixels.
        look_->at += look_->velocity * dt;
        input_.MoveTouch(kLookFinger, look_->at);
        if ((look_->left_s -= dt) <= 0.0f) {
            EndLook();
        }
    }
    if (mouseDrag_) {
        mouseDrag_->at += mouseDrag_->velocity * dt;
        input_.MoveMouse(mouseDrag_->at);
        if ((mouseDrag_->left_s -= dt) <= 0.0f) {
            EndMouseDrag();
        }
    }
    if (pinch_) {
        // The lower bound keeps the fingers at least 40 pixels apart, so they never cross. Speed
        // applies to each finger, so the gap changes at twice that rate.
        pinch_->spread = std::clamp(pinch_->spread + pinch_->speed * dt, 20.0f, 500.0f);
        for (const int finger : kPinchFingers) {
            input_.MoveTouch(finger, PinchAt(finger));
        }
        if ((pinch_->left_s -= dt) <= 0.0f) {
            EndPinch();
        }
    }
}

void MonkeyHands::EndStick() {
    input_.EndTouch(kStickFinger);
    stick_.reset();
}

void MonkeyHands::EndLook() {
    input_.EndTouch(kLookFinger);
    look_.reset();
}

void MonkeyHands::EndMouseDrag() {
    input_.ReleaseMouseButton(0);
    mouseDrag_.reset();
}

void MonkeyHands::EndPinch() {
    for (const int finger : kPinchFingers) {
        input_.EndTouch(finger);
    }
    pinch_.reset();
}

void MonkeyHands::LetGo() {
    for (const auto& [key, left] : keys_) {
        input_.ReleaseKey(key);
    }
    keys_.clear();
    for (const auto& [axis, left] : padAxes_) {
        input_.SetGamepadAxis(axis, 0.0f);
    }
    padAxes_.clear();
    if (stick_) {
        EndStick();
    }
    if (look_) {
        EndLook();
    }
    if (mouseDrag_) {
        EndMouseDrag();
    }
    if (pinch_) {
        EndPinch();
    }
}

} // namespace content
