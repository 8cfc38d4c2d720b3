#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {
class Image;
}

namespace game {

/// Loading spinner: turns its object and ping-pongs the fill of its image, flipping the fill
/// direction at either end.
class Load_Spin : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Image> image_;
    engine::Vector3 spinnerRotation{0.0f, 0.0f, 0.0f};
    /// True while the fill runs counter-clockwise.
    bool switched = false;
};

} // namespace game
