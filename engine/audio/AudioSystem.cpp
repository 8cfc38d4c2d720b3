/*
 * Drives audio once per frame from a hook in the world's animation phase, mixing first and
 * advancing the sources second, so that the mixer sees the times at which the frame begins.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Lifecycle.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(world) {
    hook_ = world_.AddPhaseHook(FramePhase::Animate, [this] { Tick(); });
}

AudioSystem::~AudioSystem() {
    // The hook's lambda holds `this`, so it must not outlive the system.
    world_.RemovePhaseHook(hook_);
}

AudioSystem& AudioSystem::Get() {
    return World::Current().Service<AudioSystem>();
}

void AudioSystem::Tick() {
    const float seconds = world_.clock().unscaledDeltaTime;
    if (Mixer* mixer = world_.FindService<Mixer>()) {
        mixer->MixFrame(seconds);
    }
    sources.ForEach([&](AudioSource& source) {
        if (!paused || source.ignoreListenerPause) {
            Lifecycle::SafeCall(&source, "audio", [&] { source.Advance(seconds); });
        }
    });
}

} // namespace engine
