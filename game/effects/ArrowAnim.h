#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace game {

/// Bobs a UI arrow diagonally between anchored x 60 and 90.
class ArrowAnim : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::RectTransform> rect_;
    bool revers = false;
};

} // namespace game
