#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace content {

/// Draws from the raw Mersenne Twister stream only, whose numbers the standard fixes, so a seed
/// plans the same city and countryside with every standard library.
class CityDice {
public:
    explicit CityDice(std::uint32_t seed) : engine_(seed) {}

    /// In [0, 1).
    float Unit() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }
    float Range(float min, float max) { return min + (max - min) * Unit(); }
    /// In [0, count); 0 when `count` is not positive.
    int Below(int count) {
        return count <= 0 ? 0 : static_cast<int>(engine_() % static_cast<std::uint32_t>(count));
    }
    template <typename T> void Shuffle(std::vector<T>& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
            std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(Below(i + 1))]);
        }
    }
    /// Removes and returns a random item of a non-empty `pool`.
    template <typename T> T Take(std::vector<T>& pool) {
        const auto index = static_cast<std::size_t>(Below(static_cast<int>(pool.size())));
        T taken = pool[index];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
        return taken;
    }

private:
    std::mt19937 engine_;
};

} // namespace content
