#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace game {

/// Sits on a settings slider (sound, music or camera speed): shows its value as a percentage,
/// applies it at once and stores it.
class SliderPercentCounter : public engine::Component {
public:
    enum class SliderType : int { SOUND = 0, MUSIC = 1, CAMERA_SPEED = 2 };

    static constexpr const char* kSoundKey = "Sound";
    static constexpr const char* kMusicKey = "Music";
    static constexpr const char* kCameraSpeedKey = "CameraSpeed";
    /// Slider positions shown when nothing is stored yet.
    static constexpr float kDefaultVolume = 100.0f;
    static constexpr float kDefaultCameraSpeed = 70.0f;

    /// The label beside the slider.
    engine::Ref<engine::TextLabel> percentCounter;
    SliderType type = SliderType::SOUND;

    /// Moves the own slider to the stored value, then applies it.
    void Start() override;
    /// Hooked to the own slider's value changes: label, volume or camera speeds, and the store.
    void ChangeValue(float value);
};

} // namespace game
