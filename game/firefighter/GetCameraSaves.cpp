#include "game/firefighter/GetCameraSaves.h"

#include "engine/store/PlayerPrefs.h"

namespace game {

namespace {

constexpr float kHorizontalPerSetting = 3.0f;
constexpr float kVerticalPerSetting = 0.01f;

} // namespace

void GetCameraSaves::Start() {
    freelook = GetComponent<camera_rig::OrbitCamera>();
    if (freelook) {
        freelook->xAxis.maxSpeed =
            engine::PlayerPrefs::GetFloat("CameraSpeed", 100.0f) * kHorizontalPerSetting;
    }
}

engine::Vector2 GetCameraSaves::GetCameraSpeed() const {
    if (!freelook) {
        return {0.0f, 0.0f};
    }
    // The vertical speed reads a default of 0: a player who never opened the settings gets a rig
    // that only turns sideways.
    const float horizontal = engine::PlayerPrefs::GetFloat("CameraSpeed", 100.0f) * kHorizontalPerSetting;
    const float vertical = engine::PlayerPrefs::GetFloat("CameraSpeed", 0.0f) * kVerticalPerSetting;
    return {horizontal, vertical};
}

} // namespace game
