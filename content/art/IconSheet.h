#pragma once

#include "content/art/IconCanvas.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SpriteLibrary;
}

namespace content {

/// A set of icons painted in code: each picture painted once into a texture of its own size, then
/// registered with a sprite library by name and handed out as sprites of their native size.
class IconSheet {
public:
    /// One icon: its name, size in pixels and how to paint it.
    struct Picture {
        std::string name;
        int width;
        int height;
        std::function<void(IconCanvas&)> paint;
    };

    /// Paints every picture.
    explicit IconSheet(const std::vector<Picture>& pictures);

    /// Registers every picture by its name.
    void Register(engine::SpriteLibrary& library) const;
    /// Every name Register puts in the library, in name order.
    std::vector<std::string> Names() const;
    /// The sprite of that name with its native size; a sprite of that name without a size when the
    /// sheet has no such picture.
    engine::Sprite Of(const std::string& name) const;

private:
    std::map<std::string, std::shared_ptr<engine::Texture>> textures_;
};

} // namespace content
