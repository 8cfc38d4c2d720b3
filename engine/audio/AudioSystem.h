#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace engine {

class AudioSource;

/// Moves the playback of every enabled audio source of a world on by the frame's real time, in the
/// animation phase, and holds the listener's master settings. The sound device (when there is one)
/// mixes from the same sources.
class AudioSystem : public WorldService {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    static AudioSystem& Get();

    float masterVolume = 1.0f;
    bool paused = false;
    ComponentRegistry<AudioSource> sources;

private:
    void Tick();

    World& world_;
    World::HookId hook_;
};

} // namespace engine
