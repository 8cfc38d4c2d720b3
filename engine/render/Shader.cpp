/*
 * Implements named shaders and the global values shared between materials, keeping the shared
 * state in the current world's ShaderLibrary. Create registers what it builds so that Find can
 * return it, and the global setters and getters work directly on the library's maps. Each of these
 * static calls therefore acts on whichever world is current at that moment.
 */
#include "engine/render/Shader.h"

#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Searches with the string_view itself, which the maps' transparent std::less<> allows without
// building a string. The result is a copy, so later changes to the map do not touch it.
template <typename Map, typename Value> Value Lookup(const Map& map, std::string_view name, Value fallback) {
    const auto found = map.find(name);
    return found == map.end() ? fallback : found->second;
}

} // namespace

Shader::Shader(std::string name, std::vector<Property> properties, int renderQueue)
    : name_(std::move(name)), properties_(std::move(properties)), renderQueue_(renderQueue) {}

std::shared_ptr<Shader> Shader::Create(std::string name, std::vector<Property> properties, int renderQueue) {
    auto shader = std::make_shared<Shader>(std::move(name), std::move(properties), renderQueue);
    // Passes a copy of the pointer, so the library and the caller share ownership.
    ShaderLibrary::Get().Register(shader);
    return shader;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    return ShaderLibrary::Get().Find(name);
}

const Shader::Property* Shader::FindProperty(std::string_view name) const {
    // Scans in declaration order, so the first of two equal names wins. The returned pointer leads
    // into this shader's own list and must not outlive the shader.
    for (const Property& property : properties_) {
        if (property.name == name) {
            return &property;
        }
    }
    return nullptr;
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    ShaderLibrary::Get().globalFloats.insert_or_assign(std::string(name), value);
}

void Shader::SetGlobalVector(std::string_view name, const Vector4& value) {
    ShaderLibrary::Get().globalVectors.insert_or_assign(std::string(name), value);
}

void Shader::SetGlobalColor(std::string_view name, const Color& value) {
    // Colours have no map of their own: r, g, b, a are stored as x, y, z, w, so a colour and a
    // vector set under one name overwrite each other.
    SetGlobalVector(name, Vector4(value.r, value.g, value.b, value.a));
}

void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> value) {
    ShaderLibrary::Get().globalTextures.insert_or_assign(std::string(name), std::move(value));
}

float Shader::GetGlobalFloat(std::string_view name) {
    return Lookup(ShaderLibrary::Get().globalFloats, name, 0.0f);
}

Vector4 Shader::GetGlobalVector(std::string_view name) {
    return Lookup(ShaderLibrary::Get().globalVectors, name, Vector4(0.0f));
}

Color Shader::GetGlobalColor(std::string_view name) {
    const Vector4 v = Lookup(ShaderLibrary::Get().globalVectors, name, Vector4(0.0f));
    return {v.x, v.y, v.z, v.w};
}

std::shared_ptr<Texture> Shader::GetGlobalTexture(std::string_view name) {
    return Lookup(ShaderLibrary::Get().globalTextures, name, std::shared_ptr<Texture>());
}

} // namespace engine
