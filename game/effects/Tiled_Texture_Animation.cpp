/*
 * Start scales the texture to one cell, and Update moves its offset through the sheet once any
 * initial wait has run out. Level time only decides when to advance; mFrameCntr decides which cell
 * is shown.
 */
#include "game/effects/Tiled_Texture_Animation.h"

#include "engine/core/Clock.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

namespace {
constexpr const char* kMainTexture = "_MainTex";
}

void Tiled_Texture_Animation::Start() {
    mStartWait = mWaitBeforeStart;
    _size = engine::Vector2(1.0f / static_cast<float>(_uvTieX), 1.0f / static_cast<float>(_uvTieY));
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer || _uvTieX <= 0 || _uvTieY <= 0) {
        SetEnabled(false);
        return;
    }
    material_ = renderer->material();
    material_->SetTextureScale(kMainTexture, _size);
    // Texture offsets count from the bottom, so the top row starts at 1 minus the cell height.
    material_->SetTextureOffset(kMainTexture, engine::Vector2(0.0f, 1.0f - _size.y));
    mMaxFrames = _uvTieX * _uvTieY;
    if (mLoopStartFrame >= mMaxFrames) {
        mLoopStartFrame = 0;
    }
    mFrameCntr = 0;
}

void Tiled_Texture_Animation::Update() {
    if (mStartWait > 0.0f) {
        mStartWait = engine::Mathf::Clamp(mStartWait - engine::Time::deltaTime(), 0.0f, mStartWait);
        if (mStartWait > 0.0f) {
            return;
        }
    }
    // Used only to detect change: a slow frame that skips several indices still advances one cell.
    const int index = static_cast<int>(engine::Time::timeSinceLevelLoad() * _fps) % mMaxFrames;
    if (index == mLastCntr) {
        return;
    }
    ComputeCell();
    // The bottom row comes out at offset 1, which wraps to 0: the same cell, kept inside the texture.
    material_->SetTextureOffset(
        kMainTexture, engine::Vector2(_size.x * iX, engine::Mathf::Repeat(1.0f - _size.y * iY, 1.0f)));
    mFrameCntr += 1;
    // The first pass plays the whole sheet; later ones start at the loop cell, so 8 cells with
    // loop start 3 repeat 3 to 7.
    if (mFrameCntr == mMaxFrames) {
        mFrameCntr = mLoopStartFrame;
        ComputeCell();
    }
    mLastCntr = index;
}

void Tiled_Texture_Animation::ComputeCell() {
    iX = static_cast<float>(mFrameCntr % _uvTieX);
    // On a 4 × 2 sheet, cell 0 gives row value 1 and offset 0.5 (top); cell 5 gives column 1, row
    // value 0 and offset 0 (bottom).
    iY = static_cast<float>((mFrameCntr / _uvTieX + 1) % _uvTieY);
}

} // namespace game
