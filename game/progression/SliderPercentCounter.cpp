/*
 * Links a settings slider to the stored preferences and to what it controls. Start moves the
 * slider to the stored or default position and then calls ChangeValue, which also handles later
 * slider changes. ChangeValue rewrites the label, stores the raw value and applies it to the sound
 * volume, the music volume or the cameras in the scene, depending on the type.
 */
#include "game/progression/SliderPercentCounter.h"

#include "engine/scene/Find.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "game/firefighter/GetCameraSaves.h"
#include "game/ui/NumberFormat.h"
#include "packages/audio_manager/AudioManager.h"
#include "packages/camera_rig/OrbitCamera.h"

namespace game {

void SliderPercentCounter::Start() {
    engine::Ref<engine::Slider> slider = GetComponent<engine::Slider>();
    switch (type) {
    case SliderType::CAMERA_SPEED:
        slider->SetValue(engine::PlayerPrefs::GetFloat(kCameraSpeedKey, kDefaultCameraSpeed));
        break;
    case SliderType::MUSIC:
        slider->SetValue(engine::PlayerPrefs::GetFloat(kMusicKey, kDefaultVolume));
        break;
    case SliderType::SOUND:
        slider->SetValue(engine::PlayerPrefs::GetFloat(kSoundKey, kDefaultVolume));
        break;
    }
    // Applies the position read back from the slider, so label, store and effect agree with what
    // it shows.
    ChangeValue(slider->value());
}

void SliderPercentCounter::ChangeValue(float value) {
    percentCounter->text = NumberFormat::General(value) + "%";
    switch (type) {
    case SliderType::SOUND:
        // The slider works in percent and the audio manager gets a fraction: 70 is passed as 0.7
        // but stored as 70.
        audio_manager::AudioManager::Instance().SetSoundVolume(value / 100.0f);
        engine::PlayerPrefs::SetFloat(kSoundKey, value);
        break;
    case SliderType::MUSIC:
        audio_manager::AudioManager::Instance().SetMusicVolume(value / 100.0f);
        engine::PlayerPrefs::SetFloat(kMusicKey, value);
        break;
    case SliderType::CAMERA_SPEED:
        engine::PlayerPrefs::SetFloat(kCameraSpeedKey, value);
        for (camera_rig::OrbitCamera* camera : engine::Find::ObjectsOfType<camera_rig::OrbitCamera>()) {
            if (auto* saves = camera->GetComponent<GetCameraSaves>()) {
                // Each camera takes its axis speeds from its own GetCameraSaves; cameras without
                // one keep theirs.
                const engine::Vector2 speed = saves->GetCameraSpeed();
                camera->xAxis.maxSpeed = speed.x;
                camera->yAxis.maxSpeed = speed.y;
            }
        }
        break;
    }
}

} // namespace game
