#pragma once

#include "engine/core/World.h"
#include "packages/push/PushInitBuilder.h"
#include "packages/push/PushTypes.h"

#include <functional>
#include <string>
#include <string_view>

namespace push {

/// The push-notification service of the current world. The player's answer to the permission
/// question is a setting here (not granted unless told otherwise).
class PushNotifications : public engine::WorldService {
public:
    using PermissionHandler = std::function<void(bool accepted)>;

    explicit PushNotifications(engine::World&) {}

    /// The current world's service, created on first use.
    static PushNotifications& Get();

    /// Begins initialisation for `appId`, a GUID in its 36-character text form.
    PushInitBuilder StartInit(const std::string& appId);
    void SetInFocusDisplaying(InFocusDisplay display) { inFocusDisplay_ = display; }
    /// Asks the player for permission; `handler` hears the answer. Without initialisation the answer
    /// is no.
    void PromptForPushNotificationsWithUserResponse(PermissionHandler handler);
    /// The answer the player gives when asked.
    void SetPermissionAnswer(bool granted) { permissionAnswer_ = granted; }
    /// Hands a notification the player opened to the opened handler.
    void OpenNotification(const NotificationOpened& notification);

    bool initialized() const { return initialized_; }
    const InitSettings& settings() const { return settings_; }
    InFocusDisplay inFocusDisplay() const { return inFocusDisplay_; }
    bool permissionAsked() const { return permissionAsked_; }
    bool permissionGranted() const { return permissionGranted_; }

    /// True for 8-4-4-4-12 hexadecimal digits separated by dashes.
    static bool IsValidAppId(std::string_view appId);

private:
    friend class PushInitBuilder;
    /// A malformed id is refused with one log line that does not show it.
    void Initialize(const std::string& appId, PushInitBuilder::OpenedHandler opened,
                    const InitSettings& settings);
    void Ask(const PermissionHandler& handler);

    bool initialized_ = false;
    InitSettings settings_;
    InFocusDisplay inFocusDisplay_ = InFocusDisplay::InAppAlert;
    PushInitBuilder::OpenedHandler opened_;
    bool permissionAnswer_ = false;
    bool permissionAsked_ = false;
    bool permissionGranted_ = false;
};

} // namespace push
