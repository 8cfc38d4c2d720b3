#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace engine {

class AudioListener;
class AudioSource;

/// Moves the playback of every enabled audio source of a world on by the frame's real time, in the
/// animation phase, and holds the listener's master settings. When the world has a Mixer, it mixes
/// the frame's sound from the same sources just before they move on.
class AudioSystem : public WorldService {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    static AudioSystem& Get();

    float masterVolume = 1.0f;
    bool paused = false;
    ComponentRegistry<AudioSource> sources;
    /// Enabled listeners; the first one is the ears that positioned sources are heard from.
    ComponentRegistry<AudioListener> listeners;

private:
    void Tick();

    World& world_;
    World::HookId hook_;
};

} // namespace engine
