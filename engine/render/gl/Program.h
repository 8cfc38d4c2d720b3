#pragma once

#include "engine/math/Types.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::gl {

/// A linked GLSL program. Sources are written for GLSL 330 core without a version line, in the
/// subset that also compiles as GLSL ES 300 (no geometry stages, no fixed function), so a phone
/// build only swaps the header.
class Program {
public:
    /// Compiles and links; `defines` are lines placed after the version header. Raises
    /// std::runtime_error with the driver's log when a stage does not compile or link.
    Program(std::string_view name, std::string_view vertex, std::string_view fragment,
            std::string_view defines = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Use() const;
    /// Location of a uniform; -1 when the program has none of that name (setting it is harmless).
    int Location(const char* name) const;

    void Set(int location, int value) const;
    void Set(int location, float value) const;
    void Set(int location, const Vector2& value) const;
    void Set(int location, const Vector3& value) const;
    void Set(int location, const Vector4& value) const;
    void Set(int location, const Matrix4& value) const;
    void Set(int location, const glm::mat3& value) const;
    void Set(int location, const Vector4* values, int count) const;
    template <typename T> void Set(const char* name, const T& value) const { Set(Location(name), value); }

private:
    unsigned id_ = 0;
    mutable std::unordered_map<std::string, int> locations_;
};

} // namespace engine::gl
