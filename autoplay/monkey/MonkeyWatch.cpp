/*
 * Judges a run from repeated looks at the game and from the engine's log, and keeps the first
 * failure. Each look feeds separate clocks for time outside the area, time since Esc and time
 * without a way out. PressedEsc opens a trial that later looks settle, and a state that once
 * answered Esc counts as having a way out from then on. The failure text can be written from other
 * threads, so it alone is kept under the mutex.
 */
#include "autoplay/monkey/MonkeyWatch.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace content {

MonkeyWatch::MonkeyWatch() {
    // Lines may come from worker threads (navigation tiles build off the main thread).
    listener_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) {
            Fail("the game logged an error: " + line);
        }
    });
}

MonkeyWatch::~MonkeyWatch() {
    engine::Log::RemoveListener(listener_);
}

void MonkeyWatch::Fail(std::string reason) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (failure_.empty()) {
        failure_ = std::move(reason);
    }
}

std::string MonkeyWatch::failure() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return failure_;
}

bool MonkeyWatch::Inside(const engine::Vector3& at, const engine::Bounds& area) {
    const engine::Vector3 low = area.min();
    const engine::Vector3 high = area.max();
    return at.x >= low.x && at.x <= high.x && at.z >= low.z && at.z <= high.z &&
           at.y >= high.y - kBelowGround_m;
}

void MonkeyWatch::Look(float dt, const std::string& state, bool buttonWayOut,
                       const std::optional<MonkeySight::Player>& player,
                       const std::optional<engine::Bounds>& area) {
    if (player && area && !Inside(player->position, *area)) {
        out_s_ += dt;
        longestOut_s_ = std::max(longestOut_s_, out_s_);
        if (out_s_ > kOutOfWorld_s) {
            const engine::Vector3 at = player->position;
            const std::string from = lastInside_ ? fmt::format(", last inside at ({:.1f}, {:.1f}, {:.1f})",
                                                               lastInside_->x, lastInside_->y, lastInside_->z)
                                                 : std::string();
            Fail(fmt::format("the {} stayed out of the playable area for {:.1f} s, now at ({:.1f}, {:.1f}, "
                             "{:.1f}){}, in state \"{}\"",
                             player->inTruck ? "truck" : "firefighter", out_s_, at.x, at.y, at.z, from,
                             state));
        }
    } else {
        // Also reached when the player or the area is absent, so a spell outside cannot run on
        // across a gap between scenes.
        out_s_ = 0.0f;
        lastInside_ = player ? std::optional<engine::Vector3>(player->position) : std::nullopt;
    }

    if (escFrom_) {
        sinceEsc_s_ += dt;
        // The change is tested before the time limit, so one first seen after a long frame still
        // counts as an answer.
        if (state != *escFrom_) {
            escWorks_.insert(*escFrom_);
            escFrom_.reset();
        } else if (sinceEsc_s_ > kEscAnswer_s) {
            escFrom_.reset();
        }
    }
    if (state != state_) {
        state_ = state;
        noWayOut_s_ = 0.0f;
    }
    if (buttonWayOut || escWorks_.count(state) > 0) {
        noWayOut_s_ = 0.0f;
    } else if ((noWayOut_s_ += dt) > kStuck_s) {
        Fail(fmt::format("stuck for {:.0f} s in state \"{}\" with no button to press and no answer to Esc",
                         noWayOut_s_, state));
    }
}

void MonkeyWatch::PressedEsc(const std::string& state) {
    escFrom_ = state;
    sinceEsc_s_ = 0.0f;
}

} // namespace content
