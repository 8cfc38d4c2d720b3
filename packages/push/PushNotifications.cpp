/*
 * Keeps the push service's state and gates it on a successful initialisation. StartInit returns a
 * builder whose collected values reach Initialize, which checks the id, stores the handler and
 * settings, and may ask for permission at once. Both ways of asking end in Ask, which records the
 * preset answer.
 */
#include "packages/push/PushNotifications.h"

#include "engine/core/Log.h"

namespace push {
namespace {

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

PushNotifications& PushNotifications::Get() {
    return engine::World::Current().Service<PushNotifications>();
}

bool PushNotifications::IsValidAppId(std::string_view appId) {
    if (appId.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < appId.size(); ++i) {
        // Groups of 8-4-4-4-12 digits put the dashes at 8, 13, 18 and 23, 36 characters in total.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? appId[i] != '-' : !IsHex(appId[i])) {
            return false;
        }
    }
    return true;
}

PushInitBuilder PushNotifications::StartInit(const std::string& appId) {
    return PushInitBuilder(*this, appId);
}

void PushNotifications::Initialize(const std::string& appId, PushInitBuilder::OpenedHandler opened,
                                   const InitSettings& settings) {
    // Refusal comes before any assignment, so earlier state is kept.
    if (!IsValidAppId(appId)) {
        engine::Log::Error("Push notifications refused an application id that is not a GUID; the service "
                           "stays off");
        return;
    }
    initialized_ = true;
    opened_ = std::move(opened);
    settings_ = settings;
    engine::Log::Debug("Push notifications initialised");
    if (settings_.autoPrompt) {
        // No handler is passed; the result is read through permissionGranted().
        Ask({});
    }
}

void PushNotifications::PromptForPushNotificationsWithUserResponse(PermissionHandler handler) {
    // The handler hears false immediately, and permissionAsked_ stays unchanged.
    if (!initialized_) {
        if (handler) {
            handler(false);
        }
        return;
    }
    Ask(handler);
}

void PushNotifications::Ask(const PermissionHandler& handler) {
    permissionAsked_ = true;
    // Copied when asked, so a later SetPermissionAnswer has no effect until the next Ask. Set
    // before the handler runs, so the handler sees the new state.
    permissionGranted_ = permissionAnswer_;
    engine::Log::Debug("Push notification permission {}", permissionGranted_ ? "granted" : "not granted");
    if (handler) {
        handler(permissionGranted_);
    }
}

void PushNotifications::OpenNotification(const NotificationOpened& notification) {
    // Otherwise the notification is dropped, not queued; calling an empty std::function would
    // throw.
    if (initialized_ && opened_) {
        opened_(notification);
    }
}

} // namespace push
