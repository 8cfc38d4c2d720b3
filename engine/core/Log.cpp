/*
 * Sends each log line to a coloured stderr console and to the installed listeners, all through one
 * state object shared by the whole process. The console flag and the verbose flag gate only the
 * console; listeners get every level. A capture object is itself a listener: it registers on
 * construction, stores the lines it is handed and unregisters on destruction.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    bool consoleEnabled = true;
    bool verbose = false;
    int nextId = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;

    LogState() {
        console = spdlog::stderr_color_st("firefighter");
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // Debug lines are filtered here, by the verbose flag, so the logger itself passes them all.
        console->set_level(spdlog::level::debug);
    }
};

LogState& State() {
    // Built on first use, and only once: spdlog registers the logger by name and throws if that
    // name is already taken.
    static LogState state;
    return state;
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    if (state.consoleEnabled && (level != LogLevel::Debug || state.verbose)) {
        switch (level) {
        case LogLevel::Debug:
            state.console->debug(message);
            break;
        case LogLevel::Info:
            state.console->info(message);
            break;
        case LogLevel::Warning:
            state.console->warn(message);
            break;
        case LogLevel::Error:
            state.console->error(message);
            break;
        }
    }
    if (state.listeners.empty()) {
        return;
    }
    // Built after the empty check, so a line nobody listens to costs no string copy.
    const std::string line(message);
    // Copy so a listener may remove itself while being called.
    auto listeners = state.listeners;
    // Walking the copy means a listener added during this loop first hears the next line, and one
    // removed during it can still get this one.
    for (auto& [id, listener] : listeners) {
        listener(level, line);
    }
}

void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
}

void Log::SetVerbose(bool verbose) {
    State().verbose = verbose;
}

bool Log::verbose() {
    return State().verbose;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

int Log::AddListener(Listener listener) {
    auto& state = State();
    // Ids start at 1 and are not reused, so removing an id twice does nothing the second time.
    const int id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture()
    : id_(Log::AddListener([this](LogLevel, const std::string& line) { lines_.push_back(line); })) {}

LogCapture::~LogCapture() {
    // The listener holds `this`, so it must be gone before the object is.
    Log::RemoveListener(id_);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    // Counts lines, not occurrences: "fire fire" searched for "fire" adds 1.
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

} // namespace engine
