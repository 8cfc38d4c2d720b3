/*
 * Compares TransformBounds with a slow but plain reference that moves all eight corners of a box
 * and wraps a new box around them. Both get the same local box and the same poses, from identity
 * to a mirrored one, and must agree on every side.
 */
#include "engine/math/Bounds.h"
#include "engine/math/QuaternionMath.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <array>

using namespace engine;

namespace {

/// The box around the eight moved corners, the definition the renderer's bounds must match.
Bounds CornerBox(const Bounds& local, const Matrix4& model) {
    Vector3 low(1e30f), high(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of the counter choose the side on each axis: corner 5 is binary 101,
        // which gives +1, -1, +1.
        const Vector3 offset((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
        // The last component of 1 makes the translation apply to the point.
        const Vector3 point(model * Vector4(local.center + offset * local.extents, 1.0f));
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    // Bounds takes a centre and a full size, while the extents used above are half sizes.
    return Bounds((low + high) * 0.5f, high - low);
}

Matrix4 Pose(const Vector3& position, const Vector3& degrees, const Vector3& scale) {
    // Read from right to left: scale first, then rotate, then move, so the position is neither
    // scaled nor turned.
    return glm::translate(Matrix4(1.0f), position) * glm::toMat4(QuaternionMath::Euler(degrees)) *
           glm::scale(Matrix4(1.0f), scale);
}

TEST(TransformBounds, MatchesTheBoxAroundTheMovedCorners) {
    // The box is off centre and has three different sides, so a forgotten centre or swapped axes
    // would show.
    const Bounds local({0.5f, -1.0f, 2.0f}, {1.0f, 3.0f, 0.5f});
    const std::array<Matrix4, 5> poses{
        Matrix4(1.0f),
        Pose({10.0f, 0.0f, -4.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}),
        Pose({0.0f, 2.0f, 0.0f}, {0.0f, 45.0f, 0.0f}, {2.0f, 1.0f, 3.0f}),
        Pose({-3.0f, 1.0f, 7.0f}, {30.0f, -60.0f, 80.0f}, {0.5f, 4.0f, 1.5f}),
        // A mirrored axis turns the corners inside out; the box around them stays the same.
        Pose({1.0f, 1.0f, 1.0f}, {10.0f, 20.0f, 30.0f}, {-1.0f, 2.0f, 1.0f}),
    };
    for (const Matrix4& pose : poses) {
        const Bounds expected = CornerBox(local, pose);
        const Bounds actual = TransformBounds(local, pose);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(actual.min()[axis], expected.min()[axis], 1e-4f);
            EXPECT_NEAR(actual.max()[axis], expected.max()[axis], 1e-4f);
        }
    }
}

} // namespace
