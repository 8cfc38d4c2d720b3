#pragma once

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <iosfwd>
#include <string>
#include <vector>

namespace testsupport {

/// Keeps a test program's console quiet: every log line (debug included) is kept per test instead of
/// written, and a test's lines are printed only when that test fails. Lines written outside a test
/// (suite set-up and tear-down) go with the next test, or are printed at the end of a failed run.
class QuietTestLog : public testing::EmptyTestEventListener {
public:
    /// Silences the console and starts keeping lines; `out` receives the lines of failed tests.
    explicit QuietTestLog(std::ostream& out);
    ~QuietTestLog() override;
    QuietTestLog(const QuietTestLog&) = delete;
    QuietTestLog& operator=(const QuietTestLog&) = delete;

    void OnTestEnd(const testing::TestInfo& test) override;
    void OnTestProgramEnd(const testing::UnitTest& program) override;

    /// The lines kept since the last test ended, each as "[level] message".
    const std::vector<std::string>& lines() const { return lines_; }

private:
    void Print(const std::string& title);

    std::ostream& out_;
    int listener_;
    std::vector<std::string> lines_;
};

} // namespace testsupport
