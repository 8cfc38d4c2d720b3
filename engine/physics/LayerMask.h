#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A set of the 32 object layers, one bit per layer. Converts to and from int so masks and plain
/// bit patterns mix freely. Layer names live with the current world; the built-in names are
/// "Default" (0), "TransparentFX" (1), "Ignore Raycast" (2), "Water" (4) and "UI" (5).
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    /// The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <typename... Names> static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    /// The layer index of `name`, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The name of `layer`, or "" when it is unnamed or outside 0..31.
    static std::string LayerToName(int layer);
    /// Names a layer for the current world (content sets its project layers this way). An empty name
    /// clears it; out-of-range layers are refused with a log line.
    static void SetLayerName(int layer, std::string name);
};

} // namespace engine
