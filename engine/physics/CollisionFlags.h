#pragma once

namespace engine {

/// Which sides of a character controller touched something during its last Move; combine with |.
enum class CollisionFlags : int {
    None = 0,
    Sides = 1 << 0,
    Above = 1 << 1,
    Below = 1 << 2,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
/// True when `flags` has any of the bits of `side`.
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags side) {
    return static_cast<int>(flags & side) != 0;
}

} // namespace engine
