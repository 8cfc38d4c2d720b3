#pragma once

namespace engine {

/// Keyboard keys the game and its development shortcuts read. Mouse buttons are not keys: they are
/// read by index (0 left, 1 right, 2 middle).
enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Delete,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

/// Number of KeyCode values, for tables indexed by key.
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::F12) + 1;

/// Mouse buttons tracked by the input state: 0 left, 1 right, 2 middle.
inline constexpr int kMouseButtonCount = 3;

} // namespace engine
