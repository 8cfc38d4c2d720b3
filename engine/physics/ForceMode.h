#pragma once

namespace engine {

/// How Rigidbody::AddForce and its relatives interpret their vector.
enum class ForceMode {
    Force,          ///< newtons, applied over the next step (mass matters)
    Acceleration,   ///< m/s², applied over the next step (mass ignored)
    Impulse,        ///< N·s, changes the velocity at once (mass matters)
    VelocityChange, ///< m/s, changes the velocity at once (mass ignored)
};

} // namespace engine
