#include "support/main/QuietTestLog.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

// Every test program starts here instead of at gtest_main, so a passing run prints no log lines.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    auto quiet = std::make_unique<testsupport::QuietTestLog>(std::cout);
    listeners.Append(quiet.get());
    const int status = RUN_ALL_TESTS();
    // Taken back before the log it listens to is torn down with the other statics.
    listeners.Release(quiet.get());
    return status;
}
