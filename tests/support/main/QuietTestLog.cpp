/*
 * Collects log lines through a listener and lets gtest's end events settle their fate: each event
 * prints the kept lines on failure, then clears them either way.
 */
#include "support/main/QuietTestLog.h"

#include <ostream>

namespace testsupport {

QuietTestLog::QuietTestLog(std::ostream& out)
    : out_(out), listener_(engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
          lines_.push_back(std::string("[") + engine::Log::LevelName(level) + "] " + line);
      })) {
    engine::Log::SetConsoleEnabled(false);
}

QuietTestLog::~QuietTestLog() {
    // The callback captures this, so it must be gone before the object's members are.
    engine::Log::RemoveListener(listener_);
    engine::Log::SetConsoleEnabled(true);
}

void QuietTestLog::OnTestEnd(const testing::TestInfo& test) {
    if (test.result()->Failed()) {
        Print(std::string(test.test_suite_name()) + "." + test.name());
    }
    lines_.clear();
}

void QuietTestLog::OnTestProgramEnd(const testing::UnitTest& program) {
    // Failed is also true when any test failed; only lines logged since the last test remain here.
    if (program.Failed()) {
        Print("the test program outside its tests");
    }
    lines_.clear();
}

void QuietTestLog::Print(const std::string& title) {
    if (lines_.empty()) {
        return;
    }
    out_ << "--- log of " << title << " (" << lines_.size() << " lines) ---\n";
    for (const std::string& line : lines_) {
        out_ << line << '\n';
    }
    out_ << "--- end of log ---" << std::endl;
}

} // namespace testsupport
