#include "autoplay/player/AutoplayKeyboardMouseHands.h"

#include "engine/app/Screen.h"
#include "engine/input/Cursor.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace content {

namespace {

using engine::InputEvent;
using engine::KeyCode;
using engine::Vector2;

/// Deflection of the wished-for stick beyond which a direction's key is held.
constexpr float kKeyThreshold = 0.38f;
/// "Mouse X" is the pointer's motion times this.
constexpr float kMouseAxisPerPixel = 0.1f;
/// Where the view is held, as shares of the screen: above the middle, clear of the HUD's buttons,
/// and how far from there the pointer may wander before it is lifted and put back.
constexpr Vector2 kLookSpot{0.5f, 0.7f};
constexpr Vector2 kLookReach{0.3f, 0.15f};

Vector2 ScreenShare(Vector2 share) {
    return {share.x * static_cast<float>(engine::Screen::width()),
            share.y * static_cast<float>(engine::Screen::height())};
}

} // namespace

bool AutoplayKeyboardMouseHands::Press(const engine::Ref<engine::SceneObject>& widget) {
    Vector2 centre;
    if (!pacer_.idle() || !CanPress(widget) || !Centre(widget, centre)) {
        return false;
    }
    ReleaseDrag();
    pacer_.MouseTo(centre);
    pacer_.Change(InputEvent::MouseButtonDown(0));
    pacer_.Change(InputEvent::MouseButtonUp(0));
    return true;
}

bool AutoplayKeyboardMouseHands::Act(Action action, const engine::Ref<engine::SceneObject>& button) {
    if (!pacer_.idle()) {
        return false;
    }
    switch (action) {
    case Action::Truck:
    case Action::Leave:
        TapKey(KeyCode::F);
        return true;
    case Action::Hose:
    case Action::Water:
        // The keys stand for their buttons, and answer only while a tap could reach the button.
        if (!CanPress(button)) {
            return false;
        }
        TapKey(action == Action::Hose ? KeyCode::G : KeyCode::Space);
        return true;
    }
    return false;
}

void AutoplayKeyboardMouseHands::TapKey(KeyCode key) {
    pacer_.Change(InputEvent::KeyDown(key));
    pacer_.Change(InputEvent::KeyUp(key));
}

void AutoplayKeyboardMouseHands::Stick(const engine::Ref<engine::SceneObject>& /*stick*/,
                                       Vector2 deflection) {
    std::set<KeyCode> wanted;
    if (deflection.y > kKeyThreshold) {
        wanted.insert(KeyCode::W);
    } else if (deflection.y < -kKeyThreshold) {
        wanted.insert(KeyCode::S);
    }
    if (deflection.x > kKeyThreshold) {
        wanted.insert(KeyCode::D);
    } else if (deflection.x < -kKeyThreshold) {
        wanted.insert(KeyCode::A);
    }
    if (wanted.empty() && glm::length(deflection) > 0.0f) {
        // A slight push still walks: the key of its larger part.
        wanted.insert(std::abs(deflection.x) > std::abs(deflection.y)
                          ? (deflection.x > 0 ? KeyCode::D : KeyCode::A)
                          : (deflection.y > 0 ? KeyCode::W : KeyCode::S));
    }
    HoldOnly(wanted);
}

void AutoplayKeyboardMouseHands::ReleaseStick() {
    HoldOnly({});
}

void AutoplayKeyboardMouseHands::Drive(const AutoplayDriver::Keys& keys) {
    std::set<KeyCode> wanted;
    if (keys.forward) {
        wanted.insert(KeyCode::W);
    }
    if (keys.back) {
        wanted.insert(KeyCode::S);
    }
    if (keys.left) {
        wanted.insert(KeyCode::A);
    }
    if (keys.right) {
        wanted.insert(KeyCode::D);
    }
    HoldOnly(wanted);
}

void AutoplayKeyboardMouseHands::HoldOnly(const std::set<KeyCode>& wanted) {
    if (!pacer_.idle()) {
        return;
    }
    for (const KeyCode key : held_) {
        if (!wanted.contains(key)) {
            pacer_.Change(InputEvent::KeyUp(key));
            held_.erase(key);
            return;
        }
    }
    for (const KeyCode key : wanted) {
        if (!held_.contains(key)) {
            pacer_.Change(InputEvent::KeyDown(key));
            held_.insert(key);
            return;
        }
    }
}

void AutoplayKeyboardMouseHands::Drag(float mouseX, float mouseY) {
    if (!pacer_.idle()) {
        return;
    }
    Vector2 move = Vector2(mouseX, mouseY) / kMouseAxisPerPixel;
    // Asked for at most what the pointer covers in a frame, so the latest wish is what moves it.
    const float most = 2000.0f * 0.9f * frame_s_;
    if (glm::length(move) > most) {
        move *= most / glm::length(move);
    }
    // A captured pointer turns the view by its motion alone, with no edge to come back from; its
    // button would work the water.
    if (engine::Cursor::captured()) {
        ReleaseDrag();
        if (glm::length(move) > 0.0f) {
            pacer_.MouseTo(pacer_.mouseAfterQueue() + move);
        }
        return;
    }
    const Vector2 spot = ScreenShare(kLookSpot);
    const Vector2 reach = ScreenShare(kLookReach);
    if (!buttonDown_) {
        pacer_.MouseTo(spot);
        pacer_.Change(InputEvent::MouseButtonDown(0));
        buttonDown_ = true;
        return;
    }
    const Vector2 to = pacer_.mouseAfterQueue() + move;
    if (std::abs(to.x - spot.x) > reach.x || std::abs(to.y - spot.y) > reach.y) {
        // At the edge of the view's area: lift, go back to the far side, hold again.
        pacer_.Change(InputEvent::MouseButtonUp(0));
        const Vector2 away = glm::length(move) > 0.0f ? -glm::normalize(move) : Vector2(0.0f);
        pacer_.MouseTo(spot + Vector2(away.x * reach.x, away.y * reach.y) * 0.8f);
        pacer_.Change(InputEvent::MouseButtonDown(0));
        return;
    }
    if (glm::length(move) > 0.0f) {
        pacer_.MouseTo(to);
    }
}

void AutoplayKeyboardMouseHands::ReleaseDrag() {
    if (buttonDown_) {
        pacer_.Change(InputEvent::MouseButtonUp(0));
        buttonDown_ = false;
    }
}

void AutoplayKeyboardMouseHands::LetGo() {
    for (const KeyCode key : held_) {
        pacer_.Change(InputEvent::KeyUp(key));
    }
    held_.clear();
    ReleaseDrag();
}

void AutoplayKeyboardMouseHands::Advance(float seconds) {
    if (seconds > 0.0f) {
        frame_s_ = seconds;
    }
    pacer_.Advance(seconds);
}

} // namespace content
