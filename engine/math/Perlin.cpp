#include "engine/math/Perlin.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// A fixed shuffle of 0..255 made at compile time from a constant seed, so the lattice is the same
// everywhere and cannot drift with the game's random stream.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 256> base{};
    for (int i = 0; i < 256; ++i) {
        base[i] = static_cast<std::uint8_t>(i);
    }
    std::uint64_t state = 0x2545F4914F6CDD1Dull;
    for (int i = 255; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const int j = static_cast<int>(state % static_cast<std::uint64_t>(i + 1));
        const std::uint8_t swap = base[i];
        base[i] = base[j];
        base[j] = swap;
    }
    std::array<std::uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i) {
        doubled[i] = base[i & 255];
    }
    return doubled;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

// Eight unit gradients, 45 degrees apart; unit length bounds the noise by sqrt(2)/2.
constexpr double kDiagonal = 0.70710678118654752440;
constexpr double kGradients[8][2] = {{1, 0},  {kDiagonal, kDiagonal},   {0, 1},  {-kDiagonal, kDiagonal},
                                     {-1, 0}, {-kDiagonal, -kDiagonal}, {0, -1}, {kDiagonal, -kDiagonal}};

double Fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double Corner(int hash, double dx, double dy) {
    const double* g = kGradients[hash & 7];
    return g[0] * dx + g[1] * dy;
}

// Cell index in 0..255 without converting huge coordinates to int.
int Cell(double floored) {
    return static_cast<int>(floored - 256.0 * std::floor(floored / 256.0)) & 255;
}

} // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return 0.5f;
    }
    const double fx = std::floor(static_cast<double>(x));
    const double fy = std::floor(static_cast<double>(y));
    const int xi = Cell(fx);
    const int yi = Cell(fy);
    const double dx = x - fx;
    const double dy = y - fy;
    const double u = Fade(dx);
    const double v = Fade(dy);

    const auto& p = kPermutation;
    const int aa = p[p[xi] + yi];
    const int ab = p[p[xi] + yi + 1];
    const int ba = p[p[xi + 1] + yi];
    const int bb = p[p[xi + 1] + yi + 1];

    const double bottom = Corner(aa, dx, dy) + u * (Corner(ba, dx - 1.0, dy) - Corner(aa, dx, dy));
    const double top =
        Corner(ab, dx, dy - 1.0) + u * (Corner(bb, dx - 1.0, dy - 1.0) - Corner(ab, dx, dy - 1.0));
    const double noise = bottom + v * (top - bottom);
    const double scaled = 0.5 + noise / (2.0 * kDiagonal);
    return static_cast<float>(scaled < 0.0 ? 0.0 : (scaled > 1.0 ? 1.0 : scaled));
}

} // namespace engine
