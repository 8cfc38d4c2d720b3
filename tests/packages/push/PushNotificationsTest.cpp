/*
 * Exercises the push notification service: starting it with an application id, answering the
 * permission prompt and passing opened notifications on. The permission answer is set by the test
 * and read when a prompt runs, so it has to be set before the prompt or before an initialisation
 * that prompts by itself.
 */
#include "support/TestWorld.h"

#include "engine/core/Log.h"
#include "packages/push/PushNotifications.h"

#include <optional>
#include <string>

namespace {

using push::PushNotifications;

constexpr const char* kAppId = "0f1e2d3c-4b5a-6978-8a9b-0c1d2e3f4a5b";

class PushNotificationsTest : public testing_support::WorldTest {
protected:
    PushNotifications& service = PushNotifications::Get();
    // Stays empty until the callback runs, so a prompt that is not answered fails both the true
    // and the false comparison.
    std::optional<bool> answer;

    void Prompt() {
        service.PromptForPushNotificationsWithUserResponse([this](bool accepted) { answer = accepted; });
    }
};

TEST_F(PushNotificationsTest, PermissionIsAnsweredBySettingAndDefaultsToNotGranted) {
    // With these settings initialisation does not ask by itself; without a Settings call, as in
    // the next test, it does.
    service.StartInit(kAppId).Settings({false, false}).EndInit();
    ASSERT_TRUE(service.initialized());
    EXPECT_FALSE(service.permissionAsked());
    Prompt();
    EXPECT_EQ(answer, false);
    service.SetPermissionAnswer(true);
    // The second prompt reports the new answer, so the first refusal is not kept.
    Prompt();
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(service.permissionGranted());
}

TEST_F(PushNotificationsTest, AutomaticPromptAsksAtInitialisation) {
    service.SetPermissionAnswer(true);
    service.StartInit(kAppId).EndInit();
    EXPECT_TRUE(service.permissionAsked());
    EXPECT_TRUE(service.permissionGranted());
}

TEST_F(PushNotificationsTest, OpenedNotificationsReachTheHandler) {
    std::string opened;
    service.StartInit(kAppId)
        .HandleNotificationOpened([&](const push::NotificationOpened& n) { opened = n.notificationId; })
        .EndInit();
    service.OpenNotification({"n-1", ""});
    EXPECT_EQ(opened, "n-1");
}

TEST_F(PushNotificationsTest, MalformedAppIdIsRefusedWithoutBeingLogged) {
    // In order: no dashes, one digit short, a letter outside the hexadecimal range, and an
    // underscore in place of a dash.
    for (const std::string id :
         {"0f1e2d3c4b5a69788a9b0c1d2e3f4a5b", "0f1e2d3c-4b5a-6978-8a9b-0c1d2e3f4a5",
          "0f1e2d3c-4b5a-6978-8a9b-0c1d2e3f4a5g", "0f1e2d3c_4b5a-6978-8a9b-0c1d2e3f4a5b"}) {
        SCOPED_TRACE(id);
        engine::World fresh;
        engine::LogCapture log;
        PushNotifications& local = PushNotifications::Get();
        // Permission is granted here, so the false answer below can only come from the failed
        // initialisation.
        local.SetPermissionAnswer(true);
        local.StartInit(id).Settings({false, false}).EndInit();
        EXPECT_FALSE(local.initialized());
        std::optional<bool> refused;
        local.PromptForPushNotificationsWithUserResponse([&](bool accepted) { refused = accepted; });
        EXPECT_EQ(refused, false);
        EXPECT_EQ(log.Count("refused an application id"), 1);
        for (const std::string& line : log.lines()) {
            // The refusal must be logged, but no captured line may contain the id itself.
            EXPECT_EQ(line.find(id), std::string::npos) << line;
        }
    }
}

} // namespace
