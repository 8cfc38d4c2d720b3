/*
 * Feeds JSON to ServicesSettings, through a file for Load and directly for Parse, and checks the
 * resulting values and log lines. Load makes its result the current settings; Parse returns one to
 * the caller. Bad input never stops the reading with an error: a refused value falls back to its
 * default, and a log line about a refused key names the setting but leaves the key out.
 */
#include "support/TestWorld.h"

#include "engine/core/Log.h"
#include "game/services/ServicesSettings.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using game::ServicesSettings;

constexpr const char* kAdKey = "0c1d2e3f";
constexpr const char* kAttributionKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
constexpr const char* kPushId = "0f1e2d3c-4b5a-6978-8a9b-0c1d2e3f4a5b";

// Builds a complete settings text around the three keys. The other values all differ from the
// defaults, such as port 6000 against 5055 and 2.5 s against 5, so a value that was not read
// cannot pass unnoticed.
std::string Settings(const std::string& adKey, const std::string& attributionKey, const std::string& pushId) {
    return R"({"ads":{"appKey":")" + adKey +
           R"(","available":false,"videoSeconds":2.5,"headlessOutcome":"closeEarly"},)" +
           R"("attribution":{"apiKey":")" + attributionKey + R"("},)" + R"("push":{"appId":")" + pushId +
           R"(","permissionGranted":true},)" + R"("store":{"address":"https://example.com/store"},)" +
           R"("roomServer":{"host":"10.0.0.7","port":6000}})";
}

class ServicesSettingsTest : public testing_support::WorldTest {};

TEST_F(ServicesSettingsTest, LoadReadsTheFolderFileAndMakesItCurrent) {
    // The process number in the folder name keeps test processes running at the same time apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("services-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so it is closed and its contents written by the end of this
    // statement, before Load opens the file.
    std::ofstream(folder / ServicesSettings::kFileName) << Settings(kAdKey, kAttributionKey, kPushId);

    ServicesSettings::Load(folder);
    // Removed before the checks, so nothing is left behind if one fails, and the values must
    // already be in memory.
    std::filesystem::remove_all(folder);
    const ServicesSettings& s = ServicesSettings::Current();
    EXPECT_EQ(s.adAppKey, kAdKey);
    EXPECT_EQ(s.attributionApiKey, kAttributionKey);
    EXPECT_EQ(s.pushAppId, kPushId);
    EXPECT_EQ(s.storeAddress, "https://example.com/store");
    EXPECT_FALSE(s.ads.available);
    EXPECT_FLOAT_EQ(s.ads.videoSeconds, 2.5f);
    EXPECT_EQ(s.ads.headlessOutcome, ads::HeadlessOutcome::CloseEarly);
    EXPECT_TRUE(s.pushPermissionGranted);
    EXPECT_EQ(s.roomServerHost, "10.0.0.7");
    EXPECT_EQ(s.roomServerPort, 6000);
}

TEST_F(ServicesSettingsTest, MissingFileGivesTheDefaults) {
    // A folder that does not exist is an ordinary case: Load still replaces the current settings,
    // with the defaults.
    ServicesSettings::Load(std::filesystem::temp_directory_path() / "no-such-services-folder");
    const ServicesSettings& s = ServicesSettings::Current();
    EXPECT_TRUE(s.adAppKey.empty());
    EXPECT_TRUE(s.attributionApiKey.empty());
    EXPECT_TRUE(s.pushAppId.empty());
    EXPECT_TRUE(s.ads.available);
    EXPECT_FLOAT_EQ(s.ads.videoSeconds, 5.0f);
    EXPECT_EQ(s.ads.headlessOutcome, ads::HeadlessOutcome::Watch);
    EXPECT_FALSE(s.pushPermissionGranted);
    EXPECT_EQ(s.roomServerHost, "127.0.0.1");
    EXPECT_EQ(s.roomServerPort, 5055);
}

TEST_F(ServicesSettingsTest, KeyOfTheWrongFormIsRefusedWithOneLineThatNeverShowsIt) {
    struct Case {
        const char* bad;
        const char* setting;
        std::string text;
    };
    // Each case spoils one key and keeps the other two good: capitals instead of small letters,
    // nine characters instead of eight, small letters instead of capitals, 31 characters instead
    // of 32, and an identifier with the usual 36 characters but no hyphens. Length and character
    // set must therefore both be checked.
    const Case cases[] = {
        {"0C1D2E3F", "ads.appKey", Settings("0C1D2E3F", kAttributionKey, kPushId)},
        {"0c1d2e3f9", "ads.appKey", Settings("0c1d2e3f9", kAttributionKey, kPushId)},
        {"abcdefghijklmnopqrstuvwxyz012345", "attribution.apiKey",
         Settings(kAdKey, "abcdefghijklmnopqrstuvwxyz012345", kPushId)},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", "attribution.apiKey",
         Settings(kAdKey, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", kPushId)},
        {"0f1e2d3c4b5a69788a9b0c1d2e3f4a5bcdef", "push.appId",
         Settings(kAdKey, kAttributionKey, "0f1e2d3c4b5a69788a9b0c1d2e3f4a5bcdef")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        engine::LogCapture log;
        const ServicesSettings s = ServicesSettings::Parse(c.text);
        // Exactly one line, so the two good keys are accepted silently and the bad one is not
        // reported twice.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.setting), std::string::npos) << log.lines()[0];
        EXPECT_EQ(log.lines()[0].find(c.bad), std::string::npos) << log.lines()[0];
        // Adds up three comparisons, each 0 or 1. A sum of 2 means that one bad key does not cost
        // the other two.
        const int accepted =
            (s.adAppKey == kAdKey) + (s.attributionApiKey == kAttributionKey) + (s.pushAppId == kPushId);
        EXPECT_EQ(accepted, 2);
        EXPECT_NE(s.adAppKey, c.bad);
        EXPECT_NE(s.attributionApiKey, c.bad);
        EXPECT_NE(s.pushAppId, c.bad);
    }
}

TEST_F(ServicesSettingsTest, KeyThatIsNotTextIsRefused) {
    engine::LogCapture log;
    // A JSON number of eight digits has the right length but the wrong type; it must be refused
    // and not converted to text.
    const ServicesSettings s = ServicesSettings::Parse(R"({"ads":{"appKey":12345678}})");
    EXPECT_TRUE(s.adAppKey.empty());
    EXPECT_EQ(log.Count("ads.appKey"), 1);
}

TEST_F(ServicesSettingsTest, MalformedFileGivesTheDefaultsWithoutQuotingIt) {
    engine::LogCapture log;
    // Two strings with no comma between them break the JSON syntax, so even the well-formed key
    // before the mistake is dropped. The log line must not repeat it, as parser messages that
    // quote their input would.
    const ServicesSettings s = ServicesSettings::Parse(R"({"ads":{"appKey":"0c1d2e3f" "oops"}})");
    EXPECT_TRUE(s.adAppKey.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].find(kAdKey), std::string::npos) << log.lines()[0];
}

TEST_F(ServicesSettingsTest, OutOfRangeValuesKeepTheirDefaults) {
    // Each value is valid JSON but unusable: a negative length, an unknown outcome name and a port
    // above 65535. Each falls back by itself to its default.
    const ServicesSettings s = ServicesSettings::Parse(
        R"({"ads":{"videoSeconds":-1,"headlessOutcome":"maybe"},"roomServer":{"port":70000}})");
    EXPECT_FLOAT_EQ(s.ads.videoSeconds, 5.0f);
    EXPECT_EQ(s.ads.headlessOutcome, ads::HeadlessOutcome::Watch);
    EXPECT_EQ(s.roomServerPort, 5055);
}

} // namespace
