#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

#include <string>

namespace game {

/// An on/off setting kept in the store as the integer 1 or 0 (invert look, for one). Each press
/// flips and stores it; the caption says the state it is in.
class SettingToggle : public engine::Component {
public:
    /// Store key of the setting.
    std::string key;
    /// Caption of the toggle, and its text for each state.
    engine::Ref<engine::TextLabel> caption;
    std::string onText = "ON";
    std::string offText = "OFF";

    /// The stored state.
    bool On() const;
    /// Flips the stored state and shows it.
    void Toggle();

    void Start() override;

private:
    void Show();
};

} // namespace game
