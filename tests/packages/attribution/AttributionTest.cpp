/*
 * Connects attribution clients by key and checks whether the key is taken, how many opens are
 * counted and what is logged.
 */
#include "support/TestWorld.h"

#include "engine/core/Log.h"
#include "packages/attribution/Attribution.h"

#include <string>

namespace {

using attribution::Attribution;

// Has the accepted form: 32 characters, capitals and digits.
constexpr const char* kKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

class AttributionTest : public testing_support::WorldTest {};

TEST_F(AttributionTest, ConnectingReportsAnAppOpenForTheSameClient) {
    Attribution::GetInstance(kKey).Connect();
    // The same key yields the same client, so the second open brings its count to 2.
    Attribution::GetInstance(kKey).Connect();
    EXPECT_TRUE(Attribution::GetInstance(kKey).keyAccepted());
    EXPECT_EQ(Attribution::GetInstance(kKey).opensReported(), 2);
}

TEST_F(AttributionTest, MalformedKeyIsRefusedOnceWithoutBeingLogged) {
    // In order: lowercase, 31 characters, 33 characters, and a hyphen.
    for (const std::string key : {"abcdefghijklmnopqrstuvwxyz012345", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234",
                                  "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234-"}) {
        SCOPED_TRACE(key);
        engine::LogCapture log;
        Attribution::GetInstance(key).Connect();
        // A repeated attempt must not log the refusal again.
        Attribution::GetInstance(key).Connect();
        EXPECT_FALSE(Attribution::GetInstance(key).keyAccepted());
        EXPECT_EQ(Attribution::GetInstance(key).opensReported(), 0);
        EXPECT_EQ(log.Count("Attribution refused"), 1);
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find(key), std::string::npos) << line;
        }
    }
}

} // namespace
