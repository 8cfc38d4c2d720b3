#pragma once

namespace content {

/// Build index 1: the choice between the single-player game and a multiplayer room.
class LoadingMenuScene {
public:
    static constexpr const char* kName = "Loading Menu";

    static void Build();
};

} // namespace content
