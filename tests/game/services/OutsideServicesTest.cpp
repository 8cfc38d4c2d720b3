/*
 * Checks that the attribution, push and analytics starters pass the current ServicesSettings to
 * their packages once a frame has run. Each test puts settings in use where the service needs
 * them, adds the component, steps the world and then reads the package's own state.
 */
#include "support/TestWorld.h"

#include "engine/core/Log.h"
#include "game/services/AnalyticsInit.h"
#include "game/services/AttributionInit.h"
#include "game/services/AttributionInitializer.h"
#include "game/services/PushNotificationsInitializer.h"
#include "game/services/ServicesSettings.h"
#include "packages/analytics/Analytics.h"
#include "packages/attribution/Attribution.h"
#include "packages/push/PushNotifications.h"

namespace {

constexpr const char* kAttributionKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

// Runs the same checks on two components that must behave alike. The key is in use before the test
// body creates the component.
template <typename T> class AttributionStartTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        game::ServicesSettings settings;
        settings.attributionApiKey = kAttributionKey;
        game::ServicesSettings::Use(settings);
    }
};

using AttributionComponents = ::testing::Types<game::AttributionInit, game::AttributionInitializer>;
TYPED_TEST_SUITE(AttributionStartTest, AttributionComponents);

TYPED_TEST(AttributionStartTest, ConnectsAtStartAndOnEveryResume) {
    // The base class depends on T, so its members are reached through this-> and the member
    // template needs the template keyword.
    this->Make("Attribution")->template AddComponent<TypeParam>();
    this->Frame();
    // Looked up by the key from the settings, so the count also shows that the component connected
    // with that key.
    const attribution::AttributionClient& client = attribution::Attribution::GetInstance(kAttributionKey);
    EXPECT_EQ(client.opensReported(), 1);
    // Going into the background must not count: opens stay at 1 here and reach 2 on the resume.
    this->world.NotifyApplicationPause(true);
    EXPECT_EQ(client.opensReported(), 1);
    this->world.NotifyApplicationPause(false);
    EXPECT_EQ(client.opensReported(), 2);
}

class OutsideServicesTest : public testing_support::WorldTest {};

TEST_F(OutsideServicesTest, PushStartsWithoutPromptsAndAsksWithTheSetAnswer) {
    for (const bool granted : {false, true}) {
        SCOPED_TRACE(granted);
        // A new world for each answer, so the second pass has its own component and first frame.
        // The object is made with SceneObject::Create and this world is stepped directly, since
        // the fixture's helpers serve the fixture's own world.
        engine::World fresh;
        game::ServicesSettings settings;
        settings.pushAppId = "0f1e2d3c-4b5a-6978-8a9b-0c1d2e3f4a5b";
        settings.pushPermissionGranted = granted;
        game::ServicesSettings::Use(settings);
        engine::SceneObject::Create("Push")->AddComponent<game::PushNotificationsInitializer>();
        fresh.Step(1.0f / 60.0f);

        const push::PushNotifications& service = push::PushNotifications::Get();
        EXPECT_TRUE(service.initialized());
        EXPECT_FALSE(service.settings().autoPrompt);
        EXPECT_FALSE(service.settings().inAppLaunchUrl);
        EXPECT_EQ(service.inFocusDisplay(), push::InFocusDisplay::Notification);
        EXPECT_TRUE(service.permissionAsked());
        EXPECT_EQ(service.permissionGranted(), granted);
    }
}

TEST_F(OutsideServicesTest, AnalyticsStartLogsItsObjectAndInitialises) {
    engine::LogCapture log;
    Make("Analytics Starter")->AddComponent<game::AnalyticsInit>();
    Frame();
    EXPECT_TRUE(log.Contains("Analytics Starter"));
    EXPECT_TRUE(analytics::Analytics::IsInitialized());
}

} // namespace
