/*
 * Paints a set of pictures into textures once, on construction, and keeps them by name, to be
 * registered with a sprite library or described as sprites.
 */
#include "content/art/IconSheet.h"

#include "engine/render/SpriteLibrary.h"

namespace content {

IconSheet::IconSheet(const std::vector<Picture>& pictures) {
    for (const Picture& picture : pictures) {
        IconCanvas canvas(picture.width, picture.height);
        // The picture's own function draws on the canvas, so it must run before the pixels are
        // turned into a texture.
        picture.paint(canvas);
        textures_.emplace(picture.name, canvas.ToTexture(picture.name));
    }
}

void IconSheet::Register(engine::SpriteLibrary& library) const {
    for (const auto& [name, texture] : textures_) {
        library.Register(name, texture);
    }
}

std::vector<std::string> IconSheet::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, texture] : textures_) {
        names.push_back(name);
    }
    return names;
}

engine::Sprite IconSheet::Of(const std::string& name) const {
    const auto found = textures_.find(name);
    if (found == textures_.end()) {
        // An unknown name is no error: the sprite carries the name but is given no size.
        return engine::Sprite{name};
    }
    return engine::Sprite{
        name, {static_cast<float>(found->second->width()), static_cast<float>(found->second->height())}};
}

} // namespace content
