#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioSystem;
class Mixer;

/// A sound player at the object's position. Playback runs on real time, like the sound device: a time
/// scale of 0 does not stop it; AudioListener's pause does (unless `ignoreListenerPause`). The mixer reads
/// the voices from here; headless runs keep the same bookkeeping without a device.
class AudioSource : public Component {
public:
    /// A clip started by PlayOneShot, playing alongside the main clip until it ends.
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        float time = 0.0f;
    };

    std::shared_ptr<AudioClip> clip;
    /// Starts over at the end of the clip instead of stopping.
    bool loop = false;
    /// Play whenever the component becomes enabled.
    bool playOnAwake = true;
    bool mute = false;
    bool ignoreListenerPause = false;
    /// Metres within which a 3D sound plays at full volume, and beyond which it fades no further.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    float volume() const { return volume_; }
    /// Clamped to 0..1.
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    /// Playback rate, clamped to -3..3; negative plays backwards.
    void SetPitch(float pitch);
    /// 0 plays flat (2D), 1 fully positioned (3D).
    float spatialBlend() const { return spatialBlend_; }
    /// Clamped to 0..1.
    void SetSpatialBlend(float blend);

    /// Starts the clip from the beginning (restarting it if it plays); without a clip nothing plays.
    void Play();
    /// Stops the clip and every one-shot, and rewinds.
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `oneShot` once over whatever plays, at `volumeScale` of the source's volume.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

    /// True while the clip or a one-shot plays (paused sources are not playing).
    bool isPlaying() const;
    /// Seconds into the clip.
    float time() const { return time_; }
    /// Seeks; wraps into the clip when it loops, else is clamped to it.
    void SetTime(float seconds);
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    friend class Mixer;

    /// Moves playback on by `seconds` of real time.
    void Advance(float seconds);

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float time_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    std::vector<OneShot> oneShots_;
};

} // namespace engine
