#pragma once

#include "engine/core/Component.h"
#include "packages/push/PushTypes.h"

namespace game {

/// Starts the push-notification service with the game's application id from the services settings
/// and asks the player for permission; the game does nothing with what comes back.
class PushNotificationsInitializer : public engine::Component {
public:
    /// Initialises the service (no automatic prompt, no in-game launch addresses), shows foreground
    /// notifications as system notifications and asks for permission.
    void Start() override;

    /// A notification the player opened; the game does not react.
    static void HandleNotificationOpened(const push::NotificationOpened& result);
    /// The player's answer to the permission question; the game does not react.
    static void PushPermissionResponse(bool accepted);
};

} // namespace game
