#pragma once

#include <string>
#include <string_view>

namespace engine {

/// A snapshot of the state an animator layer is in.
struct AnimatorStateInfo {
    std::string name;
    std::string layerName;
    /// Play-throughs so far: the whole part counts loops, the fraction is the position in the current one.
    float normalizedTime = 0.0f;
    /// Seconds of one play-through at speed 1.
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    /// True for the state's own name or its "Layer.State" path.
    bool IsName(std::string_view stateName) const {
        if (name.empty()) {
            return false;
        }
        if (stateName == name) {
            return true;
        }
        return stateName.size() == layerName.size() + 1 + name.size() && stateName.starts_with(layerName) &&
               stateName[layerName.size()] == '.' && stateName.ends_with(name);
    }
};

} // namespace engine
