/*
 * Checks which texts WindowSize::Parse accepts as a window size and which it refuses.
 */
#include "app/firefighter/WindowSize.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using app::WindowSize;

namespace {

TEST(WindowSize, ReadsWidthByHeight) {
    const std::optional<WindowSize> size = WindowSize::Parse("640x360");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 640);
    EXPECT_EQ(size->height, 360);
    EXPECT_TRUE(WindowSize::Parse("64x8192"));
}

TEST(WindowSize, RefusesAnythingButTwoSidesInRange) {
    // 63 and 8193 lie one step beyond the 64 and 8192 accepted above; 99999999999 does not fit a
    // 32-bit integer.
    for (const std::string_view text : {"", "640", "x360", "640x", "640x360x2", "640X360", "-640x360",
                                        "640x 360", "63x360", "640x8193", "640.5x360", "99999999999x360"}) {
        EXPECT_FALSE(WindowSize::Parse(text)) << text;
    }
}

} // namespace
