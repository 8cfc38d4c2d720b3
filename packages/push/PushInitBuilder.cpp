/*
 * Chained calls only gather the handler and settings; nothing reaches the service until EndInit,
 * which moves the handler out, so each builder is good for one EndInit call.
 */
#include "packages/push/PushInitBuilder.h"

#include "packages/push/PushNotifications.h"

namespace push {

PushInitBuilder::PushInitBuilder(PushNotifications& service, std::string appId)
    : service_(service), appId_(std::move(appId)) {}

PushInitBuilder& PushInitBuilder::HandleNotificationOpened(OpenedHandler handler) {
    opened_ = std::move(handler);
    return *this;
}

PushInitBuilder& PushInitBuilder::Settings(const InitSettings& settings) {
    settings_ = settings;
    return *this;
}

void PushInitBuilder::EndInit() {
    service_.Initialize(appId_, std::move(opened_), settings_);
}

} // namespace push
