#pragma once

namespace engine {

/// Smooth 2D gradient noise in [0, 1], the same for the same point in every run and independent of
/// Random's seed. Repeats every 256 units on each axis; non-finite input gives 0.5.
float PerlinNoise(float x, float y);

} // namespace engine
