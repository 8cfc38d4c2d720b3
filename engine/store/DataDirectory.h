#pragma once

#include <filesystem>

namespace engine {

/// The game's data folder: $XDG_DATA_HOME/firefighter when that is an absolute path, otherwise
/// $HOME/.local/share/firefighter, otherwise `firefighter-data` under the working directory. The
/// folder is not created here.
std::filesystem::path DefaultDataDirectory();

} // namespace engine
