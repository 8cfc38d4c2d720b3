/*
 * Runs the game as a child process on a private temporary folder and reports how it ended. The
 * constructor seeds that folder's store, Start spawns the child with its output sent to the log
 * there, and Wait reaps it. The steps share child_, which is above zero from a successful Start
 * until Wait clears it, and only then can Start run again.
 */
#include "window_e2e/GameRun.h"

#include "engine/store/PersistentStore.h"
#include "game/missions/GameManager.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <fstream>

extern char** environ;

namespace window_testing {

GameRun::GameRun(const std::string& name)
    // The test program's id in the name: two checkouts running this suite at once keep apart.
    : folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))),
      log_(folder_ / "game.log") {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    engine::PersistentStore store;
    ready_ = store.Open(folder_) && store.SetInt(game::GameManager::kTutorialCompletedKey, 1) && store.Save();
}

GameRun::~GameRun() {
    // A game left running by a failed check is ended before its folder goes.
    if (child_ > 0) {
        // SIGKILL cannot be caught or ignored, so the Wait that follows is not held up by a busy
        // game and leaves no zombie.
        kill(child_, SIGKILL);
        Wait();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

bool GameRun::Start(const std::vector<std::string>& arguments) {
    if (child_ > 0) {
        return false;
    }
    std::vector<std::string> words{FF_GAME_EXECUTABLE, "--data-dir", folder_.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of `words`, which must therefore stay unchanged until
    // the spawn is done.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t output;
    posix_spawn_file_actions_init(&output);
    posix_spawn_file_actions_addopen(&output, STDOUT_FILENO, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Has to come after the open: the actions run in order, and stderr copies whatever stdout is
    // at that moment.
    posix_spawn_file_actions_adddup2(&output, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int started = posix_spawn(&child, argv.front(), &output, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&output);
    if (started != 0) {
        return false;
    }
    child_ = child;
    return true;
}

int GameRun::Wait() {
    if (child_ <= 0) {
        return -1;
    }
    int status = 0;
    const pid_t ended = waitpid(child_, &status, 0);
    const bool waited = ended == child_;
    // Cleared on failure too, so a second Wait gives -1 and the destructor does not signal an id
    // already reaped.
    child_ = 0;
    if (!waited || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

std::string GameRun::LogTail(int lines) const {
    std::ifstream in(log_);
    std::deque<std::string> last;
    for (std::string line; std::getline(in, line);) {
        last.push_back(line);
        if (static_cast<int>(last.size()) > lines) {
            last.pop_front();
        }
    }
    std::string text;
    for (const std::string& line : last) {
        text += line + '\n';
    }
    return text;
}

} // namespace window_testing
