/*
 * Keeps one shader per name for the current world. Replacing an entry only drops the library's
 * share, so holders of the earlier shader can go on using it.
 */
#include "engine/render/ShaderLibrary.h"

#include "engine/render/Shader.h"

namespace engine {

ShaderLibrary& ShaderLibrary::Get() {
    return World::Current().Service<ShaderLibrary>();
}

void ShaderLibrary::Register(std::shared_ptr<Shader> shader) {
    // `shader` must not be null, since its name is read here to become the key.
    const std::string name = shader->name();
    shaders_[name] = std::move(shader);
}

std::shared_ptr<Shader> ShaderLibrary::Find(std::string_view name) const {
    const auto found = shaders_.find(name);
    return found == shaders_.end() ? nullptr : found->second;
}

} // namespace engine
