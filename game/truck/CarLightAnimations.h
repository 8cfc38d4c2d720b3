#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/routines/Routine.h"

#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace game {

/// The truck's flashers: cycles emission textures on the light glass material.
class CarLightAnimations : public engine::Component {
public:
    /// The flashers run.
    bool animateLights = false;
    /// Seconds each emission texture stays on.
    float speed = 0.5f;
    /// The flasher frames, shown in order and then from the first again.
    std::vector<std::shared_ptr<engine::Texture>> emissionLights;
    /// Renderer of the light glass; its own material is the one that glows.
    engine::Ref<engine::Renderer> lights;
    /// Frame shown next; kept across stops so the flashers resume where they were.
    int index = 0;

    /// Switches the flashers on or off; at most one animation runs per truck.
    void AnimateLights(bool state);
    /// Shows the current frame every `delay` seconds while `animateLights` holds.
    engine::Routine LightAnimation(float delay);

private:
    engine::RoutineHandle running_;
};

} // namespace game
