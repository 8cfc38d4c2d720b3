#pragma once

#include "content/data/DataFolder.h"
#include "content/data/GameData.h"

#include <gtest/gtest.h>

#include <utility>

namespace testing_support {

/// The authored data as the game ships it, read once for the whole test program.
inline const content::GameData& ShippedData() {
    static const content::GameData data = [] {
        auto folder = content::DataFolder::Locate();
        EXPECT_TRUE(folder) << folder.error;
        auto loaded = content::GameData::Load(*folder.value);
        EXPECT_TRUE(loaded) << loaded.error;
        return std::move(*loaded.value);
    }();
    return data;
}

} // namespace testing_support
