#pragma once

#include "engine/math/Types.h"

#include <cstdint>

namespace engine {

/// The process-wide seeded random stream. Every draw advances one generator, so a run repeats
/// exactly from its seed; before any InitState it starts from a fixed seed. Not thread-safe: call
/// from the game thread.
class Random {
public:
    /// Restarts the stream; the same seed gives the same sequence of draws on every machine.
    static void InitState(std::uint32_t seed);

    /// Uniform int in [min, maxExclusive); `min` when maxExclusive <= min.
    static int Range(int min, int maxExclusive);
    /// Uniform float between min and max, both ends included (either order).
    static float Range(float min, float maxInclusive);
    /// Uniform float in [0, 1], both ends included.
    static float Value();

    /// Uniform point in the solid unit ball.
    static Vector3 InsideUnitSphere();
    /// Uniform point in the unit disc.
    static Vector2 InsideUnitCircle();
    /// Uniform direction of length 1.
    static Vector3 OnUnitSphere();
};

} // namespace engine
