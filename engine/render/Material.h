#pragma once

#include "engine/math/Types.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Shader;
class Texture;

/// How a material's emission feeds global illumination; values combine as bits.
enum class MaterialGlobalIlluminationFlags {
    None = 0,
    RealtimeEmissive = 1,
    BakedEmissive = 2,
    AnyEmissive = 3,
    EmissiveIsBlack = 4,
};

/// The named values a shader draws a surface with. Shared by handle (std::shared_ptr): renderers that
/// hold the same material all change when it changes. Values may be set under any name; Has* answers
/// from the shader's declared properties only, as the renderer ignores undeclared names. Colours and
/// vectors share one store, so a value set as one reads back as the other.
class Material {
public:
    /// A material drawn with `shader` (which may be null); its name starts as the shader's.
    explicit Material(std::shared_ptr<Shader> shader);
    /// A copy of every value, keyword and setting of `source`.
    Material(const Material& source) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    MaterialGlobalIlluminationFlags globalIlluminationFlags =
        MaterialGlobalIlluminationFlags::EmissiveIsBlack;

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

    /// The material's own queue when set, else the shader's (2000 without a shader).
    int renderQueue() const;
    /// A negative value goes back to the shader's queue.
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    /// True when the shader declares a property of that name (of any kind).
    bool HasProperty(std::string_view name) const;
    /// Float or Range properties.
    bool HasFloat(std::string_view name) const;
    bool HasInt(std::string_view name) const;
    /// Colour or vector properties.
    bool HasColor(std::string_view name) const;
    /// Colour or vector properties.
    bool HasVector(std::string_view name) const;
    bool HasTexture(std::string_view name) const;

    void SetFloat(std::string_view name, float value);
    /// The value set, else the shader's default, else 0.
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value);
    /// The value set, else the shader's default, else 0.
    int GetInt(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    /// The value set, else the shader's default, else transparent black.
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& value);
    /// The value set, else the shader's default, else zero.
    Vector4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    /// Null when none was set.
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    /// Tiling of a texture property; (1, 1) when never set.
    void SetTextureScale(std::string_view name, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view name) const;
    /// Shift of a texture property in UV units; (0, 0) when never set.
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view name) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    /// Enabled keywords in the order they were first enabled.
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

    // Everything set on the material, for the renderer.
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, int, std::less<>>& ints() const { return ints_; }
    const std::map<std::string, Vector4, std::less<>>& vectors() const { return vectors_; }
    const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return textures_; }

private:
    struct Placement {
        Vector2 scale{1.0f, 1.0f};
        Vector2 offset{0.0f, 0.0f};
    };

    bool Declares(std::string_view name, std::initializer_list<int> types) const;
    Vector4 DeclaredDefault(std::string_view name) const;

    std::shared_ptr<Shader> shader_;
    int renderQueue_ = -1;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, Placement, std::less<>> placements_;
    std::vector<std::string> keywords_;
};

} // namespace engine
