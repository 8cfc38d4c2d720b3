#pragma once

#include "packages/push/PushTypes.h"

#include <functional>
#include <string>

namespace push {

class PushNotifications;

/// Collects the initialisation of the push service; EndInit hands it over.
class PushInitBuilder {
public:
    using OpenedHandler = std::function<void(const NotificationOpened&)>;

    PushInitBuilder(PushNotifications& service, std::string appId);

    PushInitBuilder& HandleNotificationOpened(OpenedHandler handler);
    PushInitBuilder& Settings(const InitSettings& settings);
    /// Initialises the service with what was collected.
    void EndInit();

private:
    PushNotifications& service_;
    std::string appId_;
    OpenedHandler opened_;
    InitSettings settings_;
};

} // namespace push
