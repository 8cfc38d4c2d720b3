#pragma once

#include <cstdint>

namespace engine {

/// A small seeded noise generator for sound synthesis. It keeps its own state, so synthesising a
/// clip never moves the game's random stream and the same seed always gives the same clip.
class WhiteNoise {
public:
    /// Any seed works; 0 is replaced by a fixed non-zero one.
    explicit WhiteNoise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

    /// Uniform in [-1, 1).
    float Next() { return static_cast<float>(NextBits() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
    /// Uniform in [0, 1).
    float NextUnit() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }

private:
    std::uint32_t NextBits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    std::uint32_t state_;
};

} // namespace engine
