#pragma once

#include "engine/core/World.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

/// The pictures behind UI sprites: a sprite names its texture, content registers the texture here
/// under that name. A sprite whose name is not registered draws as its image's plain colour.
class SpriteLibrary : public WorldService {
public:
    explicit SpriteLibrary(World&) {}

    static SpriteLibrary& Get();

    /// Registers (or replaces) the texture drawn for sprites of that name.
    void Register(std::string name, std::shared_ptr<Texture> texture);
    /// Null when none is registered.
    std::shared_ptr<Texture> Find(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

} // namespace engine
