#pragma once

#include <string>

namespace push {

/// How a notification that arrives while the game is in front is shown.
enum class InFocusDisplay { None, InAppAlert, Notification };

/// A notification the player opened.
struct NotificationOpened {
    std::string notificationId;
    std::string launchUrl;
};

/// Switches passed at initialisation.
struct InitSettings {
    /// Ask for permission by itself when initialised.
    bool autoPrompt = true;
    /// Open a notification's launch address inside the game.
    bool inAppLaunchUrl = true;
};

} // namespace push
