/*
 * Collects counts while a run goes on and turns them into report lines when asked. Scene and
 * mission calls may repeat the same value as often as they like, since only a change is counted,
 * whereas button, device and time calls add up on each call. The maps are sorted, so buttons and
 * devices are reported by name, while scenes keep the order in which they were visited.
 */
#include "autoplay/monkey/MonkeyTally.h"

#include <fmt/format.h>

namespace content {

void MonkeyTally::InScene(const std::string& name) {
    if (visits_.empty() || visits_.back() != name) {
        visits_.push_back(name);
        seen_.insert(name);
    }
}

void MonkeyTally::Mission(int mission) {
    // 0 is stored but not counted, so a mission taken up again after a break counts anew: 3, 3, 0,
    // 3 makes two starts.
    if (mission != 0 && mission != mission_) {
        ++missions_;
    }
    mission_ = mission;
}

int MonkeyTally::buttonsPressed() const {
    int total = 0;
    for (const auto& [name, count] : buttons_) {
        total += count;
    }
    return total;
}

std::vector<std::string> MonkeyTally::Lines(float longestOutOfWorld_s) const {
    std::string scenes;
    for (const std::string& name : visits_) {
        scenes += (scenes.empty() ? "" : " > ") + name;
    }
    std::string buttons;
    for (const auto& [name, count] : buttons_) {
        buttons += fmt::format("{}{} x{}", buttons.empty() ? "" : ", ", name, count);
    }
    std::string devices;
    for (const auto& [name, count] : devices_) {
        devices += fmt::format("{}{} {}", devices.empty() ? "" : ", ", name, count);
    }
    return {
        fmt::format("scenes visited ({} distinct): {}", seen_.size(), scenes.empty() ? "none" : scenes),
        fmt::format("buttons pressed ({} presses): {}", buttonsPressed(), buttons.empty() ? "none" : buttons),
        fmt::format("missions started: {}", missions_),
        fmt::format("in the truck {:.0f} s, with the hose {:.0f} s", truck_s_, hose_s_),
        fmt::format("longest spell out of the world {:.1f} s", longestOutOfWorld_s),
        fmt::format("gestures by device: {}", devices.empty() ? "none" : devices),
    };
}

} // namespace content
