/*
 * Reads the state from the store whenever it is needed, so a missing key or any value but 1 means
 * off.
 */
#include "game/ui/SettingToggle.h"

#include "engine/store/PlayerPrefs.h"

namespace game {

bool SettingToggle::On() const {
    return engine::PlayerPrefs::GetInt(key, 0) == 1;
}

void SettingToggle::Toggle() {
    engine::PlayerPrefs::SetInt(key, On() ? 0 : 1);
    Show();
}

void SettingToggle::Start() {
    Show();
}

void SettingToggle::Show() {
    if (caption) {
        caption->text = On() ? onText : offText;
    }
}

} // namespace game
