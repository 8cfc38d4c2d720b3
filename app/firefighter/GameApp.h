#pragma once

#include "Options.h"

namespace app {

/// Boots the engine, runs the frame loop and shuts down cleanly.
class GameApp {
public:
    explicit GameApp(Options options) : options_(std::move(options)) {}
    /// Returns the process exit status.
    int Run();

private:
    Options options_;
};

} // namespace app
