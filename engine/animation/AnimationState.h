#pragma once

#include "engine/animation/AnimationClip.h"

#include <memory>
#include <string>

namespace engine {

/// One clip of a legacy Animation with its own playback settings.
class AnimationState {
public:
    AnimationState(std::string name_, std::shared_ptr<AnimationClip> clip_)
        : name(std::move(name_)), clip(std::move(clip_)) {}

    std::string name;
    std::shared_ptr<AnimationClip> clip;
    /// Playback rate; negative values play backwards.
    float speed = 1.0f;
    /// Seconds into the clip.
    float time = 0.0f;
    float weight = 1.0f;
    /// Default uses the clip's mode.
    WrapMode wrapMode = WrapMode::Default;
    /// True while the state plays.
    bool enabled = false;

    float length() const { return clip ? clip->length : 0.0f; }
    /// Time as a share of the length (0 for an empty clip).
    float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
    void SetNormalizedTime(float value) { time = value * length(); }
};

} // namespace engine
