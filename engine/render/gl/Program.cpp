/*
 * Builds a GLSL program from two sources and sets its uniforms. The constructor compiles both
 * stages, links them and throws with the driver's log on failure, so a constructed Program is
 * linked. Location caches uniform lookups by name, and the Set overloads write to whichever
 * program is in use, so Use has to come first.
 */
#include "engine/render/gl/Program.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine::gl {
namespace {

// GLSL wants the version directive before anything else, so Compile puts this ahead of the
// defines.
constexpr std::string_view kHeader = "#version 330 core\n";

// Queries the length first and keeps at least one character, so a driver reporting an empty log
// still gets a valid buffer.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

// Returns a shader the caller must delete; on failure it deletes the shader itself before
// throwing.
GLuint Compile(GLenum stage, std::string_view name, std::string_view defines, std::string_view body) {
    // The added newline ends the last define, which would otherwise run into a body starting with
    // code.
    const std::string source = std::string(kHeader) + std::string(defines) + "\n" + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader " + std::string(name) +
                                 (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + log);
    }
    return shader;
}

} // namespace

Program::Program(std::string_view name, std::string_view vertex, std::string_view fragment,
                 std::string_view defines) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, name, defines, vertex);
    GLuint fs = 0;
    // A failing fragment stage would leak the vertex shader that has already compiled.
    try {
        fs = Compile(GL_FRAGMENT_SHADER, name, defines, fragment);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Deleting an attached shader just marks it; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The log is read before the program goes. The deletion is done by hand because a throwing
        // constructor does not run the destructor.
        const std::string log = InfoLog(id_, true);
        glDeleteProgram(id_);
        throw std::runtime_error("shader " + std::string(name) + " does not link: " + log);
    }
}

Program::~Program() {
    glDeleteProgram(id_);
}

void Program::Use() const {
    glUseProgram(id_);
}

// Misses are cached as -1 as well, so an absent uniform is asked for once. Locations are fixed by
// linking, so the cache cannot go stale.
int Program::Location(const char* name) const {
    const auto found = locations_.find(name);
    if (found != locations_.end()) {
        return found->second;
    }
    const int location = glGetUniformLocation(id_, name);
    locations_.emplace(name, location);
    return location;
}

// Also serves samplers, which take a texture unit number such as 0, not GL_TEXTURE0.
void Program::Set(int location, int value) const {
    glUniform1i(location, value);
}

void Program::Set(int location, float value) const {
    glUniform1f(location, value);
}

void Program::Set(int location, const Vector2& value) const {
    glUniform2fv(location, 1, glm::value_ptr(value));
}

void Program::Set(int location, const Vector3& value) const {
    glUniform3fv(location, 1, glm::value_ptr(value));
}

void Program::Set(int location, const Vector4& value) const {
    glUniform4fv(location, 1, glm::value_ptr(value));
}

// No transpose, since glm stores matrices by column as GL expects.
void Program::Set(int location, const Matrix4& value) const {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void Program::Set(int location, const glm::mat3& value) const {
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

// The check keeps values[0] from being read when the array is empty.
void Program::Set(int location, const Vector4* values, int count) const {
    if (count > 0) {
        glUniform4fv(location, count, glm::value_ptr(values[0]));
    }
}

} // namespace engine::gl
