#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"

namespace game {

/// The on-screen movement stick. Its own image is the base, the first child the handle and the
/// handle's first child the arrows hint. Dragging inside the base gives a vector of length up to 1;
/// releasing lets it glide back to zero. Without a deflection the keyboard axes answer.
class Joystick : public engine::Component, public engine::PointerHandler {
public:
    /// The vector is gliding back to zero after a release.
    bool dropToZero = false;
    /// Units per second of that glide.
    float dropSpeed = 2.0f;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> joystickImage;
    engine::Ref<engine::Image> arrowsImage;
    /// Off: both axes read 0, whatever the stick or the keyboard say.
    bool canControl = true;
    /// x horizontal, z vertical, y always 0; length at most 1.
    engine::Vector3 inputVector{0.0f, 0.0f, 0.0f};

    /// The cached stick; empty until one is found in the loaded scenes.
    static inline engine::Ref<Joystick> current;
    /// The cached stick, else the first one in the loaded scenes (then cached). Dereferencing the
    /// result when the scenes hold none raises the engine's missing-reference error.
    static engine::Ref<Joystick> Current();

    /// Stick right, or the "Horizontal" axis while the stick is centred.
    float Horizontal() const;
    /// Stick up, or the "Vertical" axis while the stick is centred.
    float Vertical() const;
    /// Lets the vector glide to zero, recentres the handle and shows the arrows.
    void DropDownSpeed();

    void Awake() override;
    void FixedUpdate() override;
    bool HandlesPointerEvent(engine::PointerEvent event) const override;
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
};

} // namespace game
