#pragma once

#include <functional>
#include <string>

namespace camera_rig {

/// The one place every rig asks for look input, by axis name. The game may install its own source
/// (touch look, for instance); by default the engine's named input axes answer.
class RigInput {
public:
    using AxisSource = std::function<float(const std::string& axisName)>;

    /// The installed source; an empty function reads as 0 for every axis.
    static AxisSource axisSource;

    /// Asks the installed source for `axisName`.
    static float Read(const std::string& axisName);
    /// Puts the engine's input axes back as the source.
    static void ResetToDefault();
    /// The source that reads engine::Input::GetAxis.
    static AxisSource EngineAxes();
};

} // namespace camera_rig
