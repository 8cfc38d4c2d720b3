#pragma once

#include "engine/core/Component.h"

namespace engine {

/// The ears of the scene, usually on the main camera. The statics are the master controls of the
/// current world's sound.
class AudioListener : public Component {
public:
    /// Master volume, 0..1.
    static float volume();
    /// Clamped to 0..1.
    static void SetVolume(float volume);
    /// While paused, sources stand still (those with ignoreListenerPause go on).
    static bool pause();
    static void SetPause(bool paused);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
