/*
 * Converts between quaternions and Euler degrees, and builds rotations from an axis or a pair of
 * directions. FromEuler multiplies three AngleAxis turns, and ToEuler reads the angles back out of
 * the matrix of that same product, so the two must keep the same order.
 */
#include "engine/math/Rotation.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine::rotation {
namespace {

float Wrap360(float degrees) {
    // fmod keeps the sign of its input: -450 gives -90, which the next step lifts to 270.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a value just below 360 can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const float length = glm::length(axis);
    if (length <= 0.0f) {
        return Quaternion(1, 0, 0, 0);
    }
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

Quaternion FromEuler(const Vector3& degrees) {
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
           AngleAxis(degrees.z, {0, 0, 1});
}

Vector3 ToEuler(const Quaternion& rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // m[column][row]; the matrix is Ry * Rx * Rz.
    const float m12 = m[2][1];
    float x = 0.0f, y = 0.0f, z = 0.0f;
    // Here m12 is -sin(x). Near x = +-90 the atan2 inputs all shrink with cos(x), so y and z can't
    // be told apart; the other branch leaves z at 0 and gives y the whole turn.
    if (std::abs(m12) < 0.99999f) {
        x = std::asin(-m12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = m12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::dot(forward, forward) < 1e-12f) {
        return Quaternion(1, 0, 0, 0);
    }
    const Vector3 z = glm::normalize(forward);
    Vector3 x = glm::cross(up, z);
    if (glm::dot(x, x) < 1e-12f) {
        // Forward is parallel to up: any perpendicular right axis will do.
        x = glm::cross(std::abs(z.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    // z and x are perpendicular unit vectors, so y needs no normalising; this operand order keeps
    // the basis right-handed, as quat_cast requires.
    const Vector3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

} // namespace engine::rotation
