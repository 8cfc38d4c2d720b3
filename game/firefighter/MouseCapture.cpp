#include "game/firefighter/MouseCapture.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

#include <cmath>

namespace game {

namespace {

/// Look-axis travel (tenths of a pixel of mouse motion) under which a press and release is a click.
constexpr float kClickTravel = 1.0f;

bool AltHeld() {
    return engine::Input::GetKey(engine::KeyCode::LeftAlt) ||
           engine::Input::GetKey(engine::KeyCode::RightAlt);
}

} // namespace

bool MouseCapture::ViewOpen() const {
    return engine::Time::timeScale() > 0.0f && engine::Input::touchCount() == 0 &&
           engine::EventSystem::current().Reachable(*gameObject());
}

void MouseCapture::Update() {
    if (engine::Cursor::captured()) {
        if (!ViewOpen() || AltHeld() || engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
            engine::Cursor::SetCaptured(false);
        }
        pressedOnView_ = false;
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        const auto hits = engine::EventSystem::current().RaycastAll(engine::Input::mousePosition());
        pressedOnView_ = !hits.empty() && hits.front().gameObject == gameObject();
        dragged_ = 0.0f;
    } else if (pressedOnView_) {
        dragged_ +=
            std::fabs(engine::Input::GetAxisRaw("Mouse X")) + std::fabs(engine::Input::GetAxisRaw("Mouse Y"));
    }
    // Taken on the release, so the click that captures is not also the first click of a captured mouse;
    // a press that turned the view was the free pointer's drag, and leaves the pointer free.
    if (engine::Input::GetMouseButtonUp(0)) {
        if (pressedOnView_ && dragged_ < kClickTravel && ViewOpen() && !AltHeld()) {
            engine::Cursor::SetCaptured(true);
        }
        pressedOnView_ = false;
    }
}

void MouseCapture::OnDisable() {
    pressedOnView_ = false;
    engine::Cursor::SetCaptured(false);
}

} // namespace game
