/*
 * Looks devices and their command-line names up in one shared table, so each listed name parses
 * back to its device.
 */
#include "autoplay/player/AutoplayDevice.h"

#include <array>
#include <utility>

namespace content {

namespace {

constexpr std::array<std::pair<AutoplayDevice, std::string_view>, 4> kNames{{
    {AutoplayDevice::Any, "any"},
    {AutoplayDevice::KeyboardMouse, "keyboard-mouse"},
    {AutoplayDevice::Touch, "touch"},
    {AutoplayDevice::Gamepad, "gamepad"},
}};

} // namespace

std::string_view AutoplayDeviceName(AutoplayDevice device) {
    for (const auto& [known, name] : kNames) {
        if (known == device) {
            return name;
        }
    }
    // Reached only by a value without a row in the table, such as a newly added enumerator.
    return "any";
}

std::optional<AutoplayDevice> ParseAutoplayDevice(std::string_view name) {
    for (const auto& [device, known] : kNames) {
        if (known == name) {
            return device;
        }
    }
    // Matching is exact, so "Touch" with a capital gives no device, not `Any`.
    return std::nullopt;
}

} // namespace content
