/*
 * Keeps a surface's values in separate maps for floats, ints, vectors, textures and texture
 * placements, each keyed by property name. Setters write under the given name without asking the
 * shader. Float, int and vector getters look in their map first and then fall back to the default
 * the shader declares, while the Has queries ask the shader alone. Replacing the shader therefore
 * changes the fallbacks and the Has answers but leaves stored values in place.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {
namespace {

// The header only forward-declares Shader, so Declares cannot name the nested PropertyType in its
// signature and takes these int codes instead.
int TypeCode(Shader::PropertyType type) {
    return static_cast<int>(type);
}

// The maps compare with std::less<>, so find accepts the string_view directly and a std::string is
// built only when a name is new.
template <typename Map, typename Value> void Store(Map& map, std::string_view name, Value value) {
    const auto found = map.find(name);
    if (found != map.end()) {
        found->second = std::move(value);
    } else {
        map.emplace(std::string(name), std::move(value));
    }
}

} // namespace

// A null shader leaves the name empty. The name is copied here once, so a later SetShader does not
// rename the material.
Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
    if (shader_) {
        name = shader_->name();
    }
}

int Material::renderQueue() const {
    // The field starts at -1, so 0 counts as a queue set on purpose.
    if (renderQueue_ >= 0) {
        return renderQueue_;
    }
    return shader_ ? shader_->renderQueue() : Shader::kGeometryQueue;
}

bool Material::Declares(std::string_view name, std::initializer_list<int> types) const {
    if (!shader_) {
        return false;
    }
    const Shader::Property* property = shader_->FindProperty(name);
    // The name must be declared and its type must be among those listed; a match on the name alone
    // gives false.
    return property && std::find(types.begin(), types.end(), TypeCode(property->type)) != types.end();
}

// Does not look at the property's type: scalar getters take x of whatever default is declared. An
// unknown name or a null shader gives zeros.
Vector4 Material::DeclaredDefault(std::string_view name) const {
    const Shader::Property* property = shader_ ? shader_->FindProperty(name) : nullptr;
    return property ? property->defaultValue : Vector4(0.0f);
}

bool Material::HasProperty(std::string_view name) const {
    return shader_ && shader_->FindProperty(name) != nullptr;
}

bool Material::HasFloat(std::string_view name) const {
    return Declares(name, {TypeCode(Shader::PropertyType::Float), TypeCode(Shader::PropertyType::Range)});
}

bool Material::HasInt(std::string_view name) const {
    return Declares(name, {TypeCode(Shader::PropertyType::Int)});
}

bool Material::HasColor(std::string_view name) const {
    return Declares(name, {TypeCode(Shader::PropertyType::Color), TypeCode(Shader::PropertyType::Vector)});
}

bool Material::HasVector(std::string_view name) const {
    return HasColor(name);
}

bool Material::HasTexture(std::string_view name) const {
    return Declares(name, {TypeCode(Shader::PropertyType::Texture)});
}

void Material::SetFloat(std::string_view name, float value) {
    Store(floats_, name, value);
}

float Material::GetFloat(std::string_view name) const {
    const auto found = floats_.find(name);
    return found != floats_.end() ? found->second : DeclaredDefault(name).x;
}

void Material::SetInt(std::string_view name, int value) {
    Store(ints_, name, value);
}

int Material::GetInt(std::string_view name) const {
    const auto found = ints_.find(name);
    // The default is held as a float, so the cast drops its fraction: 2.7 reads as 2.
    return found != ints_.end() ? found->second : static_cast<int>(DeclaredDefault(name).x);
}

void Material::SetColor(std::string_view name, const Color& value) {
    Store(vectors_, name, Vector4(value.r, value.g, value.b, value.a));
}

Color Material::GetColor(std::string_view name) const {
    // Going through GetVector gives colours the same store and the same fallback as vectors.
    const Vector4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

void Material::SetVector(std::string_view name, const Vector4& value) {
    Store(vectors_, name, value);
}

Vector4 Material::GetVector(std::string_view name) const {
    const auto found = vectors_.find(name);
    return found != vectors_.end() ? found->second : DeclaredDefault(name);
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Store(textures_, name, std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const auto found = textures_.find(name);
    // A texture explicitly set to null and one never set both read as null here; only the
    // textures() map tells them apart.
    return found != textures_.end() ? found->second : nullptr;
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
    auto found = placements_.find(name);
    if (found == placements_.end()) {
        // The new entry starts at scale (1, 1) and offset (0, 0), so setting one half leaves the
        // other at its default. Placements live apart from the textures and survive a change of
        // texture.
        found = placements_.emplace(std::string(name), Placement{}).first;
    }
    found->second.scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const auto found = placements_.find(name);
    return found != placements_.end() ? found->second.scale : Vector2(1.0f, 1.0f);
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
    auto found = placements_.find(name);
    if (found == placements_.end()) {
        found = placements_.emplace(std::string(name), Placement{}).first;
    }
    found->second.offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const auto found = placements_.find(name);
    return found != placements_.end() ? found->second.offset : Vector2(0.0f, 0.0f);
}

void Material::EnableKeyword(std::string_view keyword) {
    // The check keeps keywords_ free of duplicates, and appending keeps the order of enabling.
    if (!IsKeywordEnabled(keyword)) {
        keywords_.emplace_back(keyword);
    }
}

void Material::DisableKeyword(std::string_view keyword) {
    // Removing a keyword that is not enabled does nothing, and the rest keep their order.
    std::erase_if(keywords_, [keyword](const std::string& enabled) { return enabled == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

} // namespace engine
