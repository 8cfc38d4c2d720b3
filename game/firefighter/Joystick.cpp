#include "game/firefighter/Joystick.h"

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/VectorMath.h"
#include "engine/scene/Find.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

/// The handle travels a third of the base's size at full deflection.
constexpr float kHandleTravel = 3.0f;

} // namespace

engine::Ref<Joystick> Joystick::Current() {
    if (!current) {
        current = engine::Find::ObjectOfType<Joystick>();
    }
    return current;
}

void Joystick::Awake() {
    backgroundImage = GetComponent<engine::Image>();
    joystickImage = transform()->GetChild(0)->GetComponent<engine::Image>();
    arrowsImage = joystickImage->transform()->GetChild(0)->GetComponent<engine::Image>();
}

float Joystick::Horizontal() const {
    if (!canControl) {
        return 0.0f;
    }
    return inputVector.x != 0.0f ? inputVector.x : engine::Input::GetAxis("Horizontal");
}

float Joystick::Vertical() const {
    if (!canControl) {
        return 0.0f;
    }
    return inputVector.z != 0.0f ? inputVector.z : engine::Input::GetAxis("Vertical");
}

void Joystick::DropDownSpeed() {
    dropToZero = true;
    joystickImage->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
    arrowsImage->SetEnabled(true);
}

void Joystick::FixedUpdate() {
    if (!dropToZero) {
        return;
    }
    if (glm::length(inputVector) > 0.0f) {
        inputVector = engine::VectorMath::MoveTowards(inputVector, engine::Vector3(0.0f),
                                                      dropSpeed * engine::Time::fixedDeltaTime());
    } else {
        dropToZero = false;
    }
}

bool Joystick::HandlesPointerEvent(engine::PointerEvent event) const {
    return event == engine::PointerEvent::Down || event == engine::PointerEvent::Drag ||
           event == engine::PointerEvent::Up;
}

void Joystick::OnPointerDown(const engine::PointerEventData& event) {
    // A new press takes the stick over from a glide still running after the last release, which
    // would otherwise pull the fresh deflection down to zero under a finger held still.
    dropToZero = false;
    OnDrag(event);
}

void Joystick::OnDrag(const engine::PointerEventData& event) {
    const engine::RectTransform* base = backgroundImage->rectTransform();
    engine::Vector2 local{0.0f, 0.0f};
    if (!base->ScreenPointToLocalPoint(event.position, local)) {
        return;
    }
    const engine::Rect area = base->rect();
    // Measured from the middle of the base wherever its pivot sits: a HUD laid out from a screen
    // corner pivots the stick on that corner.
    const engine::Vector2 fromCentre = local - area.center();
    inputVector = engine::Vector3(2.0f * fromCentre.x / area.width, 0.0f, 2.0f * fromCentre.y / area.height);
    if (glm::length(inputVector) > 1.0f) {
        inputVector = glm::normalize(inputVector);
    }
    joystickImage->rectTransform()->SetAnchoredPosition(
        {inputVector.x * area.width / kHandleTravel, inputVector.z * area.height / kHandleTravel});
    arrowsImage->SetEnabled(false);
}

void Joystick::OnPointerUp(const engine::PointerEventData& /*event*/) {
    DropDownSpeed();
}

} // namespace game
