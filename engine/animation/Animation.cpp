/*
 * Plays named clips by advancing the time of whichever states are enabled; an enabled flag is all
 * that "playing" means here. Play and Stop only change flags and times, and AnimationSystem calls
 * Advance once a frame to move the time on and apply the wrap mode. The component takes part only
 * while it is registered with that system, between OnEnable and OnDisable.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <algorithm>

namespace engine {

// A null clip clears the default but leaves the states alone. If a state of the clip's name
// already exists, it keeps the clip it has.
void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
    clip_ = std::move(clip);
    if (clip_ && !GetState(clip_->name)) {
        AddClip(clip_, clip_->name);
    }
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    if (AnimationState* existing = GetState(name)) {
        // Only the clip is swapped, so speed, time and enabled flag carry over and pointers to the
        // state stay valid.
        existing->clip = std::move(clip);
        return;
    }
    // States are held by pointer, so one handed out by GetState does not move when the vector
    // grows.
    states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(clip)));
}

void Animation::RemoveClip(std::string_view name) {
    // Destroys the state, which ends pointers to it. The default clip stays set, so Play() fails
    // with a warning if its state was the one removed.
    std::erase_if(states_, [name](const auto& state) { return state->name == name; });
}

AnimationState* Animation::GetState(std::string_view name) const {
    for (const auto& state : states_) {
        if (state->name == name) {
            return state.get();
        }
    }
    return nullptr;
}

AnimationState& Animation::operator[](std::string_view name) const {
    if (AnimationState* state = GetState(name)) {
        return *state;
    }
    throw MissingReferenceError(fmt::format("the animation '{}' has no state '{}'", this->name(), name));
}

bool Animation::Play() {
    return clip_ && Play(clip_->name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = GetState(name);
    if (!target) {
        Log::Warning("Animation on '{}': the state '{}' could not be played because it does not exist",
                     this->name(), name);
        return false;
    }
    for (const auto& state : states_) {
        // States that are already off are skipped, so a time set on them by hand survives. The
        // target is not rewound either.
        if (state.get() != target && state->enabled) {
            state->enabled = false;
            state->time = 0.0f;
        }
    }
    target->enabled = true;
    return true;
}

void Animation::Stop() {
    for (const auto& state : states_) {
        state->enabled = false;
        state->time = 0.0f;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = GetState(name)) {
        state->enabled = false;
        state->time = 0.0f;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& state) { return state->enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = GetState(name);
    return state && state->enabled;
}

// The first mode that is not Default wins, asked in the order state, clip, component: a Default
// state with a Loop clip loops even if the component says ClampForever.
WrapMode Animation::Resolve(const AnimationState& state) const {
    for (WrapMode mode : {state.wrapMode, state.clip ? state.clip->wrapMode : WrapMode::Default, wrapMode}) {
        if (mode != WrapMode::Default) {
            return mode;
        }
    }
    return WrapMode::Once;
}

void Animation::Advance(float deltaTime) {
    for (const auto& state : states_) {
        if (!state->enabled) {
            continue;
        }
        state->time += deltaTime * state->speed;
        const float length = state->length();
        switch (Resolve(*state)) {
        case WrapMode::Loop:
            // With a length of 2, a time of 2.3 becomes 0.3; an empty clip is held at 0.
            state->time = length > 0.0f ? Mathf::Repeat(state->time, length) : 0.0f;
            break;
        case WrapMode::ClampForever:
            // The state stays enabled at the end, so it still counts as playing until it is
            // stopped.
            state->time = Mathf::Clamp(state->time, 0.0f, length);
            break;
        case WrapMode::PingPong:
            break;
        // Resolve never returns Default. Backward play has to begin from a time set inside the
        // clip: from 0, a negative speed drops below 0 on the first tick and the state stops.
        case WrapMode::Default:
        case WrapMode::Once:
            // A finished clip stops and rewinds, whichever way it played.
            if (state->time > length || state->time < 0.0f || length <= 0.0f) {
                state->enabled = false;
                state->time = 0.0f;
            }
            break;
        }
    }
}

void Animation::OnEnable() {
    AnimationSystem::Get().animations.Add(this);
    if (playAutomatically) {
        Play();
    }
}

void Animation::OnDisable() {
    // States keep their times and flags while unregistered. The lookup may find no system, and
    // then there is nothing to leave.
    if (auto* system = World::Current().FindService<AnimationSystem>()) {
        system->animations.Remove(this);
    }
}

} // namespace engine
