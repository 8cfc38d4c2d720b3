#include "engine/math/QuaternionMath.h"

#include "engine/math/Mathf.h"

#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace engine {
namespace {

constexpr float kTinySquared = 1e-15f;

float WrapDegrees(double radians) {
    const float degrees =
        Mathf::Repeat(static_cast<float>(radians * (180.0 / 3.14159265358979323846)), 360.0f);
    // Repeat can land exactly on 360 when the input is a hair below 0.
    return degrees >= 360.0f ? 0.0f : degrees;
}

} // namespace

Quaternion QuaternionMath::Euler(float x, float y, float z) {
    return glm::angleAxis(y * Mathf::Deg2Rad, axis::Up) * glm::angleAxis(x * Mathf::Deg2Rad, axis::Right) *
           glm::angleAxis(z * Mathf::Deg2Rad, axis::Forward);
}

Quaternion QuaternionMath::Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 QuaternionMath::EulerAngles(const Quaternion& rotation) {
    // Double precision keeps the near-gimbal cases stable. glm matrices are indexed [column][row].
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // For R = Ry * Rx * Rz: row 1 col 2 is -sin x; row 0 col 2 and row 2 col 2 are sin y cos x and
    // cos y cos x; row 1 col 0 and row 1 col 1 are cos x sin z and cos x cos z.
    const double cosX = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
    const double x = std::atan2(-m[2][1], cosX);
    double y = 0.0;
    double z = 0.0;
    if (cosX > 1e-6) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y - z (or y + z) is determined; put it all into y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(x), WrapDegrees(y), WrapDegrees(z)};
}

Quaternion QuaternionMath::LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::dot(forward, forward) < kTinySquared) {
        return glm::identity<Quaternion>();
    }
    const Vector3 f = glm::normalize(forward);
    const Vector3 side = glm::cross(up, f);
    if (glm::dot(side, side) < kTinySquared) {
        return FromToRotation(axis::Forward, f);
    }
    const Vector3 right = glm::normalize(side);
    const Vector3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quaternion QuaternionMath::AngleAxis(float degrees, const Vector3& axis) {
    if (glm::dot(axis, axis) < kTinySquared) {
        return glm::identity<Quaternion>();
    }
    return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
}

Quaternion QuaternionMath::FromToRotation(const Vector3& from, const Vector3& to) {
    if (glm::dot(from, from) < kTinySquared || glm::dot(to, to) < kTinySquared) {
        return glm::identity<Quaternion>();
    }
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

float QuaternionMath::Angle(const Quaternion& a, const Quaternion& b) {
    // atan2 of the half-angle sine and cosine stays accurate for tiny angles, where acos does not.
    const Quaternion d = glm::conjugate(a) * b;
    const float halfSine = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(halfSine, std::fabs(d.w)) * Mathf::Rad2Deg;
}

Quaternion QuaternionMath::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Quaternion QuaternionMath::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegrees >= angle) {
        return to;
    }
    return Slerp(from, to, std::fmax(0.0f, maxDegrees) / angle);
}

} // namespace engine
