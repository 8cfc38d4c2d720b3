#pragma once

#include "engine/math/Types.h"

#include <string>

namespace engine {

/// A picture for UI images, named so the renderer can find its texture; the game only hands sprites
/// around and compares them. An unnamed sprite is none (the image draws its plain colour).
struct Sprite {
    std::string name;
    /// Native size in pixels; zero when unknown.
    Vector2 size{0.0f, 0.0f};

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Sprite& other) const { return name == other.name; }
};

} // namespace engine
