/*
 * Sizes the ground, then walks a hexagonal lattice around the origin and plants a copy with random
 * scale, tilt and turn at roughly half of its points.
 */
#include "game/effects/ForestMaker.h"

#include "engine/core/SceneObject.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/Random.h"

#include <cmath>

namespace game {

namespace {
/// Row spacing of a hexagonal lattice relative to the cell radius (about 2 × sin 60°).
constexpr float kRowSpacing = 1.866f;
constexpr float kPlantChance = 0.5f;
} // namespace

engine::Vector3 ForestMaker::LatticePoint(int i, int j, float radiusDistance) {
    const float row = static_cast<float>(j);
    // Shifts odd rows by one radius: column 0 lies at x = 0 in row 0, at the radius in row 1 and
    // at 0 again in row 2. Rounding down keeps this true for negative rows, so row -1 also lies at
    // the radius.
    const float x = (row * 0.5f + static_cast<float>(i) - std::floor(row / 2.0f)) * 2.0f * radiusDistance;
    return engine::Vector3(x, 0.0f, row * kRowSpacing * radiusDistance);
}

void ForestMaker::Start() {
    // Checked first, so without a template the ground keeps its scale too.
    if (!m_treeTemplate) {
        return;
    }
    const float amount = static_cast<float>(m_amount);
    m_ground->transform()->SetLocalScale(engine::Vector3(amount * 10.0f, 1.0f, amount * 5.0f * kRowSpacing));
    // Integer half with inclusive bounds: an amount of 10 runs from -5 to 5, giving 11 by 11
    // points.
    const int half = m_amount / 2;
    for (int i = -half; i <= half; ++i) {
        for (int j = -half; j <= half; ++j) {
            if (engine::Random::Value() > kPlantChance) {
                continue;
            }
            const float scale = engine::Random::Range(1.0f, 1.5f);
            const float tiltX = engine::Random::Range(-10.0f, 10.0f);
            const float turnY = engine::Random::Range(-180.0f, 180.0f);
            const float tiltZ = engine::Random::Range(-10.0f, 10.0f);
            engine::SceneObject* tree =
                engine::Instantiate(m_treeTemplate, LatticePoint(i, j, m_radiusDistance),
                                    engine::QuaternionMath::Euler(tiltX, turnY, tiltZ));
            tree->transform()->SetLocalScale(engine::Vector3(scale));
        }
    }
}

} // namespace game
