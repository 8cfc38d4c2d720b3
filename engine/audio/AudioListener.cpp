/*
 * Forwards the master volume and pause to the audio system, so they belong to the world rather
 * than to one listener, and keeps enabled listeners registered there.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/math/Mathf.h"

namespace engine {

float AudioListener::volume() {
    return AudioSystem::Get().masterVolume;
}

void AudioListener::SetVolume(float volume) {
    AudioSystem::Get().masterVolume = Mathf::Clamp01(volume);
}

bool AudioListener::pause() {
    return AudioSystem::Get().paused;
}

void AudioListener::SetPause(bool paused) {
    AudioSystem::Get().paused = paused;
}

void AudioListener::OnEnable() {
    AudioSystem::Get().listeners.Add(this);
}

void AudioListener::OnDisable() {
    // Without an audio system there is no registration to undo.
    if (auto* system = World::Current().FindService<AudioSystem>()) {
        system->listeners.Remove(this);
    }
}

} // namespace engine
