#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace content {

/// What the monkey met on its run, for the closing report: scenes, buttons, missions, the time in
/// the truck and with the hose, and how many events each device sent.
class MonkeyTally {
public:
    /// The active scene is `name`; a change from the scene before counts as a visit.
    void InScene(const std::string& name);
    void Pressed(const std::string& button) { ++buttons_[button]; }
    /// The mission being played is `mission` (0: none); a new one counts as started.
    void Mission(int mission);
    /// `seconds` more were spent seated in the truck or holding the hose.
    void InTruck(float seconds) { truck_s_ += seconds; }
    void WithHose(float seconds) { hose_s_ += seconds; }
    /// One gesture of `device` ("keyboard", "mouse", "touch", "gamepad").
    void Used(const std::string& device) { ++devices_[device]; }

    int scenesVisited() const { return static_cast<int>(visits_.size()); }
    int buttonsPressed() const;
    const std::set<std::string>& scenesSeen() const { return seen_; }
    int missionsStarted() const { return missions_; }
    float truck_s() const { return truck_s_; }
    float hose_s() const { return hose_s_; }

    /// The report, one line per topic, with the longest spell out of the world.
    std::vector<std::string> Lines(float longestOutOfWorld_s) const;

private:
    std::vector<std::string> visits_;
    std::set<std::string> seen_;
    std::map<std::string, int> buttons_;
    std::map<std::string, int> devices_;
    int mission_ = 0;
    int missions_ = 0;
    float truck_s_ = 0.0f;
    float hose_s_ = 0.0f;
};

} // namespace content
