#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

/// A wall clock whose hands follow the local time, sweeping smoothly or jumping a whole unit at a time.
class QA_Clock : public engine::Component {
public:
    static constexpr float hoursToDegrees = 30.0f;
    static constexpr float minutesToDegrees = 6.0f;
    static constexpr float secondsToDegrees = 6.0f;

    engine::Ref<engine::SceneObject> hours;
    engine::Ref<engine::SceneObject> minutes;
    engine::Ref<engine::SceneObject> seconds;
    /// Sweep the hands smoothly; otherwise they jump whole hours, minutes and seconds.
    bool analog = true;

    /// Shows the local wall-clock time.
    void Update() override;
    /// Turns the hands to `secondsOfDay` seconds after midnight.
    void ShowTimeOfDay(double secondsOfDay);
};

} // namespace game
