/*
 * Draws a shop picture the first time it is asked for and registers it under the name the sprite
 * uses; later calls find it through Drawn and skip the work. Truck builds a model just for the
 * picture and returns the sprite, while Cloth borrows a piece of a model it is given.
 */
#include "content/menu/ShopThumbnails.h"

#include "content/art/ModelThumbnail.h"
#include "content/models/TruckModel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "game/progression/CharacterPart_SO.h"

namespace content {

namespace {

/// Already drawn in this world: the library holds a picture made under the sprite's own name.
bool Drawn(const std::string& name) {
    const auto texture = engine::SpriteLibrary::Get().Find(name);
    return texture && texture->name == name;
}

} // namespace

engine::Sprite ShopThumbnails::Truck(int model) {
    const std::string name = "truck/" + std::to_string(model) + "/icon";
    if (!Drawn(name)) {
        engine::SceneObject* truck = TruckModel::Build(model);
        // Hidden at once: the model is only measured, never shown or simulated.
        truck->SetActive(false);
        ModelThumbnail::View view;
        view.size = kSize;
        view.yaw = 40.0f;
        engine::SpriteLibrary::Get().Register(name, ModelThumbnail::Render(*truck, name, view));
        // The model has served its purpose once the picture is registered.
        engine::World::Current().Destroy(truck);
    }
    return engine::Sprite{name, {static_cast<float>(kSize), static_cast<float>(kSize)}};
}

void ShopThumbnails::Cloth(const game::CharacterPart_SO& item, const engine::SceneObject& firefighter) {
    const std::string& name = item.Sprite().name;
    // Without a sprite name there is no key to register a picture under.
    if (name.empty() || Drawn(name)) {
        return;
    }
    // The item's RefTitle must match the name of the piece in the firefighter model.
    const engine::Transform* piece = firefighter.transform()->Find(item.RefTitle());
    if (!piece) {
        return;
    }
    ModelThumbnail::View view;
    view.size = kSize;
    view.skin = item.Texture();
    engine::SpriteLibrary::Get().Register(name, ModelThumbnail::Render(*piece->gameObject(), name, view));
}

} // namespace content
