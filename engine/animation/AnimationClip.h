#pragma once

#include <string>

namespace engine {

/// What a legacy animation does at the end of its clip. Default defers to the clip, then the component,
/// and finally means Once.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

/// A named, timed animation; the keyframes themselves are the renderer's business. Shared by handle.
struct AnimationClip {
    std::string name;
    /// Seconds at speed 1.
    float length = 1.0f;
    WrapMode wrapMode = WrapMode::Default;
};

} // namespace engine
