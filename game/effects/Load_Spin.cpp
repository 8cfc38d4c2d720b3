/*
 * Derives both the turn and the fill from the engine clock, so their pace does not depend on frame
 * rate; Update relies on the image that Start fetched.
 */
#include "game/effects/Load_Spin.h"

#include "engine/core/Clock.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
constexpr float kSpinDegreesPerSecond = 270.0f;
}

void Load_Spin::Start() {
    image_ = GetComponent<engine::Image>();
}

void Load_Spin::Update() {
    spinnerRotation.z -= kSpinDegreesPerSecond * engine::Time::deltaTime();
    transform()->SetLocalEulerAngles(spinnerRotation);
    const float fill = engine::Mathf::PingPong(engine::Time::time(), 1.0f);
    image_->SetFillAmount(fill);
    // Frames seldom land exactly on 0 or 1, so a narrow band at each end triggers the flip and the
    // flag holds in between.
    if (fill <= 0.02f) {
        switched = false;
    } else if (fill >= 0.98f) {
        switched = true;
    }
    image_->fillClockwise = !switched;
}

} // namespace game
