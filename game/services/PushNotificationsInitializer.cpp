/*
 * Start configures the push service in a fixed order: permission answer, init chain, foreground
 * display, then the prompt. Both callbacks are static and empty, so they need no live component.
 */
#include "game/services/PushNotificationsInitializer.h"

#include "game/services/ServicesSettings.h"
#include "packages/push/PushNotifications.h"

namespace game {

void PushNotificationsInitializer::Start() {
    const ServicesSettings& settings = ServicesSettings::Current();
    push::PushNotifications& service = push::PushNotifications::Get();
    // Handed over before the prompt at the end, so the answer is in place when the question is
    // asked.
    service.SetPermissionAnswer(settings.pushPermissionGranted);
    service.StartInit(settings.pushAppId)
        .HandleNotificationOpened(&PushNotificationsInitializer::HandleNotificationOpened)
        .Settings({.autoPrompt = false, .inAppLaunchUrl = false})
        .EndInit();
    service.SetInFocusDisplaying(push::InFocusDisplay::Notification);
    service.PromptForPushNotificationsWithUserResponse(&PushNotificationsInitializer::PushPermissionResponse);
}

void PushNotificationsInitializer::HandleNotificationOpened(const push::NotificationOpened&) {}

void PushNotificationsInitializer::PushPermissionResponse(bool) {}

} // namespace game
