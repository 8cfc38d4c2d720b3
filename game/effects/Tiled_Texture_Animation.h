#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

#include <memory>

namespace engine {
class Material;
}

namespace game {

/// Plays a sprite sheet of `_uvTieX` × `_uvTieY` cells on the renderer of its object, one cell per
/// change of the time-derived frame index, looping back to `mLoopStartFrame`.
class Tiled_Texture_Animation : public engine::Component {
public:
    int _uvTieX = 1;
    int _uvTieY = 1;
    /// Cells per second of level time.
    float _fps = 10.0f;
    /// Seconds before the first cell change.
    float mWaitBeforeStart = 0.0f;
    /// Cell the animation loops back to; 0 when it lies outside the sheet.
    int mLoopStartFrame = 3;

    /// Shows the top-left cell; disables itself without a renderer or cells.
    void Start() override;
    void Update() override;

    /// Cell counter of the next cell to show.
    int frameCounter() const { return mFrameCntr; }

private:
    void ComputeCell();

    std::shared_ptr<engine::Material> material_;
    float mStartWait = 0.0f;
    float iX = 0.0f;
    float iY = 0.0f;
    int mMaxFrames = 1;
    int mFrameCntr = 0;
    engine::Vector2 _size{1.0f, 1.0f};
    int mLastCntr = -1;
};

} // namespace game
