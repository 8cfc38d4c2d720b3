#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine::test {

/// A fresh, not yet existing folder under the temp directory, unique to this process and test;
/// removed with everything in it on destruction.
class ScratchDir {
public:
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("ff-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" + info->name());
        std::filesystem::remove_all(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace engine::test
