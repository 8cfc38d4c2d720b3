/*
 * Draws a city plan as flat rectangles on a square panel and converts ground positions to points
 * on it. The constructor sets plan_, scale_ and origin_ before it lays down the first rectangle,
 * because Area and ToMap both work from them and so share one frame. Sidewalks go down before the
 * blocks.
 */
#include "content/menu/CityMapPicture.h"

#include "content/menu/MenuWidgets.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace content {

namespace {

using W = MenuWidgets;

engine::Color BlockColor(CityLayout::BlockKind kind) {
    switch (kind) {
    case CityLayout::BlockKind::FireStation:
        return {0.62f, 0.16f, 0.12f, 1.0f};
    case CityLayout::BlockKind::Park:
        return {0.24f, 0.46f, 0.24f, 1.0f};
    case CityLayout::BlockKind::Houses:
        return {0.62f, 0.52f, 0.4f, 1.0f};
    case CityLayout::BlockKind::Buildings:
        return {0.46f, 0.48f, 0.54f, 1.0f};
    }
    return engine::Color::White();
}

} // namespace

CityMapPicture::CityMapPicture(const CityLayout& layout, engine::SceneObject* parent, float side,
                               engine::Vector2 offset) {
    engine::Image* streets = W::Panel("City Plan", parent, {0.16f, 0.17f, 0.19f, 1.0f});
    W::Place(*streets->gameObject(), {0.5f, 0.5f}, offset, {side, side});
    plan_ = streets->gameObject();

    const engine::Vector2 size = layout.extent.Size();
    // The longer side fills the square, and the floor of 1 keeps an empty extent from dividing by
    // zero. A 400 x 200 city on a side of 520 gets a scale of 1.3 and a margin of 100 ground units
    // above and below.
    scale_ = side / std::max({size.x, size.y, 1.0f});
    // A non-square city is centred in the square rather than stretched, so distances stay true.
    origin_ = layout.extent.min - (engine::Vector2(side) / scale_ - size) * 0.5f;

    for (const CityLayout::Area& sidewalk : layout.sidewalks) {
        Area("Sidewalk", sidewalk, {0.7f, 0.7f, 0.68f, 1.0f});
    }
    for (const CityLayout::Block& block : layout.blocks) {
        Area("Block", block.lot, BlockColor(block.kind));
    }
}

engine::Vector2 CityMapPicture::ToMap(const engine::Vector3& ground) const {
    // Height is dropped, and a point outside the extent is not clamped to the picture.
    return (engine::Vector2(ground.x, ground.z) - origin_) * scale_;
}

void CityMapPicture::Area(const char* name, const CityLayout::Area& area, engine::Color color) {
    engine::Image* patch = W::Panel(name, plan_, color);
    W::Place(*patch->gameObject(), {0.0f, 0.0f}, (area.min - origin_) * scale_, area.Size() * scale_);
}

} // namespace content
