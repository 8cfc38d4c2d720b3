#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Debug lines are development output: on the console only with `--verbose`, always offered to
/// listeners, so tests capture them.
enum class LogLevel { Debug, Info, Warning, Error };

/// One-line log for players and maintainers. Messages are written through the process logger and
/// offered to every installed listener (tests capture lines this way). Info is for milestones a
/// player or maintainer wants to see in a normal run; Debug for everything developers look at.
class Log {
public:
    static void Write(LogLevel level, std::string_view message);

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <typename... Args> static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    /// Silences the console output (listeners still receive lines). Used by benchmarks and tests.
    static void SetConsoleEnabled(bool enabled);
    /// Shows Debug lines on the console too (`--verbose`); off by default.
    static void SetVerbose(bool verbose);
    static bool verbose();
    /// The level's short name as the console shows it: "debug", "info", "warning" or "error".
    static const char* LevelName(LogLevel level);

    using Listener = std::function<void(LogLevel, const std::string&)>;
    /// Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

/// Records every log line written while it lives; tests assert on the game's own log texts.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    /// True when some captured line contains `text`.
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<std::string> lines_;
};

} // namespace engine
