#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/RectTransform.h"

namespace game {

/// Makes the free-coins button breathe: its width swings between 450 and 500 units (the height by a
/// quarter of that), a fixed step per frame, so the pace follows the frame rate.
class PulsingGetFreeCoins : public engine::Component {
public:
    static constexpr float kMinWidth = 450.0f;
    static constexpr float kMaxWidth = 500.0f;
    static constexpr float kWidthStep = 2.0f;
    static constexpr float kHeightStep = 0.5f;

    /// The button's rectangle, taken at start.
    engine::Ref<engine::RectTransform> rectTransform;
    /// The button's size at start.
    engine::Vector2 imageStartSize{0.0f, 0.0f};
    /// Shrinking.
    bool isReverse = false;
    bool isLooping = false;

    void Start() override;
    /// One step of growing or shrinking.
    void Update() override;
};

} // namespace game
