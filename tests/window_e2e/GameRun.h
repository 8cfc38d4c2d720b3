#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace window_testing {

/// The built game run as a player starts it, on a fresh data folder of its own in which the
/// tutorial is already recorded as finished, so the game opens on the main menu.
class GameRun {
public:
    /// Prepares the folder `name` (with this process's id) under the system's temporary folder, wiping any
    /// earlier one.
    explicit GameRun(const std::string& name);
    /// Removes the folder and everything the game wrote there.
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// False when the folder or its saved state could not be prepared.
    bool ready() const { return ready_; }
    /// The data folder; pictures asked of the game may go here too, so they are cleaned up with it.
    const std::filesystem::path& folder() const { return folder_; }

    /// Starts the game with `--data-dir` and `arguments`, its output kept in a log in the folder, and
    /// returns at once, so several runs can play side by side. False when it could not be started.
    bool Start(const std::vector<std::string>& arguments);
    /// Waits for the started game: its exit status; -1 when it was not started or did not exit normally.
    int Wait();
    /// The last lines of the game's output, to show why a run went wrong.
    std::string LogTail(int lines = 30) const;

private:
    std::filesystem::path folder_;
    std::filesystem::path log_;
    bool ready_ = false;
    /// The running game's process; 0 when none runs.
    int child_ = 0;
};

} // namespace window_testing
