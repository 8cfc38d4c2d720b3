/*
 * Checks the application and quality settings: how levels are clamped, which addresses are opened,
 * and what frame rate, platform and quit do from their defaults. The settings are reached through
 * static calls, while the quit request is read back from the fixture's world. Callbacks record the
 * level changes and opened addresses, and captured log lines count the refusals.
 */
#include "support/TestWorld.h"

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"

using namespace engine;

namespace {

class AppSettingsTest : public testing_support::WorldTest {};

TEST_F(AppSettingsTest, QualityLevelsAreClampedAndListenersHearOnlyChanges) {
    std::vector<int> heard;
    QualitySettings::AddListener([&](int level, bool) { heard.push_back(level); });
    struct Case {
        int requested, applied;
    } cases[] = {{1, 1}, {1, 1}, {7, 2}, {-3, 0}, {2, 2}};
    LogCapture log;
    for (const auto& c : cases) {
        QualitySettings::SetQualityLevel(c.requested);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.applied) << c.requested;
    }
    // The repeated 1 changes nothing, so five requests give four notifications, which carry the
    // applied level and not the requested one. The out-of-range 7 and -3 account for the two log
    // lines.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 0, 2}));
    EXPECT_EQ(log.Count("does not exist"), 2);

    // Shrinking the list to one name leaves the current level 2 out of range, so it has to drop to
    // 0.
    QualitySettings::SetNames({"Low"});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST_F(AppSettingsTest, OnlyWebAndStoreAddressesAreOpened) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& address) { opened.push_back(address); });
    struct Case {
        const char* address;
        bool accepted;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=x", true},
        {"http://example.org", true},
        {"market://details?id=x", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"https:", false},
        {"https://example.org/a b", false},
    };
    LogCapture log;
    for (const auto& c : cases) {
        EXPECT_EQ(Application::OpenURL(c.address), c.accepted) << c.address;
    }
    EXPECT_EQ(opened.size(), 4u);
    // The five refusals that follow leave the last opened address alone, and it keeps the spelling
    // it was given, although the scheme was matched regardless of case.
    EXPECT_EQ(Application::lastOpenedURL(), "HTTPS://EXAMPLE.ORG");
    EXPECT_EQ(log.Count("Refused to open address"), 5);
}

TEST_F(AppSettingsTest, FrameRatePlatformAndQuitStartFromTheirDefaults) {
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // A rate of 0 reads back as -1, the same value as the default.
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::targetFrameRate(), -1);

    EXPECT_FALSE(Application::isMobilePlatform());
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());

    Application::Quit();
    EXPECT_TRUE(world.quitRequested());
}

} // namespace
