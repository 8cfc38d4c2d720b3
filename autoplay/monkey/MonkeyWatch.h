#pragma once

#include "autoplay/monkey/MonkeySight.h"

#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace content {

/// The monkey's referee: turns what it sees each moment into the first failure of the run, with a
/// one-line reason.
///
/// - An error in the engine's log fails at once (warnings are allowed).
/// - The player (the firefighter, or the truck he drives) outside the playable area's ground box
///   on the flat, or more than `kBelowGround_m` below its top, for more than `kOutOfWorld_s` in a row.
/// - A state (the active scene with its open full-screen panels, MonkeySight::State) without a way
///   out for more than `kStuck_s` in a row. A way out is a widget a tap reaches (MonkeySight::
///   Pressables: active, enabled, interactable, topmost where it is drawn), or the Esc key, once it
///   was seen to change this state within `kEscAnswer_s` of a press.
class MonkeyWatch {
public:
    static constexpr float kOutOfWorld_s = 10.0f;
    static constexpr float kBelowGround_m = 2.0f;
    static constexpr float kStuck_s = 60.0f;
    static constexpr float kEscAnswer_s = 1.0f;

    MonkeyWatch();
    ~MonkeyWatch();
    MonkeyWatch(const MonkeyWatch&) = delete;
    MonkeyWatch& operator=(const MonkeyWatch&) = delete;

    /// One look at the game after `dt` seconds of real time: `state`, whether it has a button way out,
    /// and where the player is (absent outside a game scene).
    void Look(float dt, const std::string& state, bool buttonWayOut,
              const std::optional<MonkeySight::Player>& player, const std::optional<engine::Bounds>& area);
    /// The monkey pressed Esc now, in `state`.
    void PressedEsc(const std::string& state);

    /// The first failure, empty while none.
    std::string failure() const;
    /// The longest spell out of the world so far, seconds.
    float longestOutOfWorld_s() const { return longestOut_s_; }

private:
    static bool Inside(const engine::Vector3& at, const engine::Bounds& area);
    void Fail(std::string reason);

    int listener_ = 0;
    mutable std::mutex mutex_;
    std::string failure_;

    float out_s_ = 0.0f;
    /// The player's last place inside the area, where a spell outside began from.
    std::optional<engine::Vector3> lastInside_;
    float longestOut_s_ = 0.0f;
    std::string state_;
    float noWayOut_s_ = 0.0f;
    std::set<std::string> escWorks_;
    std::optional<std::string> escFrom_;
    float sinceEsc_s_ = 0.0f;
};

} // namespace content
