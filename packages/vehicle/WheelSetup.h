#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace vehicle {

/// Where one wheel sits on the vehicle and what it does.
struct WheelSetup {
    /// Top of the suspension travel in the body's local space; the wheel hangs below it.
    engine::Vector3 localPosition{0.0f};
    /// Turns with the steering.
    bool steers = false;
    /// Takes a share of the engine's torque.
    bool drives = false;
    /// The handbrake acts on it.
    bool handbrake = false;
    /// Optional wheel mesh, posed every frame (suspension, steering, spin). It must carry no collider.
    engine::Ref<engine::Transform> visual;
};

} // namespace vehicle
