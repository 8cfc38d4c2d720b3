#include "content/menu/CityMapPicture.h"

#include "content/art/IconSprites.h"
#include "content/menu/MenuWidgets.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace content {

namespace {

using W = MenuWidgets;

/// Open ground between the streets, darker than any block so the plan reads at a glance.
constexpr engine::Color kGroundColor{0.12f, 0.16f, 0.13f, 1.0f};
constexpr engine::Color kCentreLineColor{0.85f, 0.75f, 0.3f, 0.8f};
/// Metres across a street's painted centre line; drawn wider than real paint so it shows.
constexpr float kCentreLine_m = 1.2f;

} // namespace

engine::Color CityMapPicture::BlockColor(CityLayout::BlockKind kind) {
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

CityMapPicture::CityMapPicture(const CityLayout& layout, engine::SceneObject* parent, float side,
                               engine::Vector2 offset) {
    engine::Image* streets = W::Panel("City Plan", parent, kGroundColor);
    W::Place(*streets->gameObject(), {0.5f, 0.5f}, offset, {side, side});
    plan_ = streets->gameObject();

    const engine::Vector2 size = layout.extent.Size();
    scale_ = side / std::max({size.x, size.y, 1.0f});
    // A non-square city is centred in the square rather than stretched, so distances stay true.
    origin_ = layout.extent.min - (engine::Vector2(side) / scale_ - size) * 0.5f;

    for (const CityLayout::Area& road : layout.roads) {
        Area("Street", road, kStreetColor);
    }
    for (const CityLayout::RoadLine& line : layout.roadLines) {
        const engine::Vector2 from(std::min(line.from.x, line.to.x), std::min(line.from.z, line.to.z));
        const engine::Vector2 to(std::max(line.from.x, line.to.x), std::max(line.from.z, line.to.z));
        // Streets run along x or z: the line's thin side is the one it does not run along.
        const engine::Vector2 half = to - from;
        const engine::Vector2 widen(half.x < half.y ? kCentreLine_m * 0.5f : 0.0f,
                                    half.x < half.y ? 0.0f : kCentreLine_m * 0.5f);
        Area("Centre Line", {from - widen, to + widen}, kCentreLineColor);
    }
    for (const CityLayout::Area& sidewalk : layout.sidewalks) {
        Area("Sidewalk", sidewalk, {0.7f, 0.7f, 0.68f, 1.0f});
    }
    for (const CityLayout::Block& block : layout.blocks) {
        Area("Block", block.lot, BlockColor(block.kind));
        if (block.kind == CityLayout::BlockKind::FireStation) {
            const engine::Vector3 middle = block.lot.Center();
            const float sign = std::min(block.lot.Size().x, block.lot.Size().y) * scale_ * 0.7f;
            engine::RectTransform& icon =
                *W::Icon(plan_, IconSprites::kStation, {0.0f, 0.0f}, {0.0f, 0.0f}, {sign, sign})
                     ->rectTransform();
            icon.pivot = {0.5f, 0.5f};
            icon.SetAnchoredPosition(ToMap(middle));
        }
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
