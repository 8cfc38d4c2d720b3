#pragma once

#include "engine/animation/AnimationState.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Legacy clip player: named clips, each with a state (speed, time), one playing at a time. Time advances
/// every frame after LateUpdate; at the end of a clip its wrap mode decides what happens.
class Animation : public Component {
public:
    /// The default clip, played by Play() and on enable when `playAutomatically`.
    const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    /// Sets the default clip, adding it under its own name if it is not there yet.
    void SetClip(std::shared_ptr<AnimationClip> clip);
    bool playAutomatically = true;
    /// Used by states and clips whose own mode is Default.
    WrapMode wrapMode = WrapMode::Default;

    /// Adds (or replaces) the state named `name` playing `clip`.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    /// Null when there is no such state.
    AnimationState* GetState(std::string_view name) const;
    /// The state of that name; raises MissingReferenceError (ending the callback) when there is none.
    AnimationState& operator[](std::string_view name) const;

    /// Plays the default clip; false without one.
    bool Play();
    /// Plays the named state from its current time and stops every other one; false (logged) when unknown.
    bool Play(std::string_view name);
    /// Stops and rewinds every state.
    void Stop();
    /// Stops and rewinds one state.
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    void Advance(float deltaTime);
    WrapMode Resolve(const AnimationState& state) const;

    std::shared_ptr<AnimationClip> clip_;
    std::vector<std::unique_ptr<AnimationState>> states_;
};

} // namespace engine
