/*
 * Keeps one texture per sprite name for the current world and hands out shared pointers, so a
 * texture found here stays valid after its entry is replaced.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/render/Texture.h"

namespace engine {

SpriteLibrary& SpriteLibrary::Get() {
    return World::Current().Service<SpriteLibrary>();
}

void SpriteLibrary::Register(std::string name, std::shared_ptr<Texture> texture) {
    textures_.insert_or_assign(std::move(name), std::move(texture));
}

std::shared_ptr<Texture> SpriteLibrary::Find(std::string_view name) const {
    // A name registered with a null texture looks the same to callers as an unregistered one.
    const auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second;
}

} // namespace engine
