#pragma once

namespace engine {

/// SDL as a whole: its parts (video, events, audio) are started and stopped separately and counted
/// by SDL, but the library's own connections (such as the desktop bus) go only with a full shutdown.
class SdlLibrary {
public:
    /// Shuts SDL down when none of its parts is running any more; call after stopping one.
    static void ReleaseIfUnused();
};

} // namespace engine
