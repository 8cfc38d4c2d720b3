/*
 * Runs ServerAddress::Parse over a table of texts, which puts the valid ports at 1 to 65535 and
 * refuses a missing host or port and stray characters.
 */
#include "app/firefighter/ServerAddress.h"

#include <gtest/gtest.h>

TEST(ServerAddress, AcceptsHostColonPortOnly) {
    const struct {
        const char* text;
        bool valid;
        const char* host;
        int port;
    } cases[] = {{"127.0.0.1:5055", true, "127.0.0.1", 5055},
                 {"rooms.example.org:65535", true, "rooms.example.org", 65535},
                 {"localhost", false, "", 0},
                 {":5055", false, "", 0},
                 {"host:", false, "", 0},
                 {"host:0", false, "", 0},
                 {"host:65536", false, "", 0},
                 {"host:50x5", false, "", 0},
                 {"host;rm -rf:5055", false, "", 0},
                 {"-host:5055", false, "", 0}};
    for (const auto& c : cases) {
        const auto parsed = app::ServerAddress::Parse(c.text);
        // Host and port are compared only after a successful parse, so the values in the refused
        // rows are mere fillers.
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->host, c.host);
            EXPECT_EQ(parsed->port, c.port);
        }
    }
}
