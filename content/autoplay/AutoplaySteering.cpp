#include "content/autoplay/AutoplaySteering.h"

#include "engine/math/VectorMath.h"

#include <cstddef>
#include <limits>

namespace content {

namespace {

engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : engine::Vector3(0.0f);
}

} // namespace

float AutoplaySteering::TurnToward(engine::Vector3 forward, engine::Vector3 from, engine::Vector3 to) {
    const engine::Vector3 heading = Flat(forward);
    const engine::Vector3 wanted = Flat(to - from);
    if (heading == engine::Vector3(0.0f) || wanted == engine::Vector3(0.0f)) {
        return 0.0f;
    }
    return engine::VectorMath::SignedAngle(heading, wanted, engine::axis::Up);
}

engine::Vector2 AutoplaySteering::StickToward(engine::Vector3 from, engine::Vector3 to,
                                              engine::Vector3 cameraForward, engine::Vector3 cameraRight,
                                              float deflection) {
    const engine::Vector3 wanted = Flat(to - from);
    const engine::Vector2 stick(glm::dot(wanted, Flat(cameraRight)), glm::dot(wanted, Flat(cameraForward)));
    const float length = glm::length(stick);
    return length > 1e-5f ? stick / length * deflection : engine::Vector2(0.0f);
}

engine::Vector3 AutoplaySteering::NextCorner(const std::vector<engine::Vector3>& corners,
                                             engine::Vector3 position, float lookAhead) {
    std::size_t nearest = 0;
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (const float d = FlatDistance(corners[i], position); d < best) {
            best = d;
            nearest = i;
        }
    }
    for (std::size_t i = nearest + 1; i < corners.size(); ++i) {
        if (FlatDistance(corners[i], position) > lookAhead) {
            return corners[i];
        }
    }
    return corners.back();
}

float AutoplaySteering::FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    a.y = 0.0f;
    b.y = 0.0f;
    return glm::length(a - b);
}

} // namespace content
