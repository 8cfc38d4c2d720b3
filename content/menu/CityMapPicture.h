#pragma once

#include "content/city/CityLayout.h"
#include "engine/math/Types.h"

namespace engine {
class SceneObject;
} // namespace engine

namespace content {

/// The mission map's picture of the city, drawn from the same plan the open world is built from:
/// the streets with their centre lines and sidewalks, every block coloured by what stands on it and
/// the fire station's sign, seen from above with +x to the right and +z up. A marker placed with
/// `ToMap` sits where its site burns.
class CityMapPicture {
public:
    /// Draws `layout` as a `side` x `side` square centred in `parent`, offset by `offset`; markers
    /// go under `plan()` so they share its units.
    CityMapPicture(const CityLayout& layout, engine::SceneObject* parent, float side, engine::Vector2 offset);

    /// The drawn square; its lower-left corner is (0, 0).
    engine::SceneObject* plan() const { return plan_; }
    /// Where a ground point lies on the picture, from its lower-left corner in canvas units.
    engine::Vector2 ToMap(const engine::Vector3& ground) const;
    /// The colour a block of `kind` is drawn in, for the map's legend.
    static engine::Color BlockColor(CityLayout::BlockKind kind);
    static constexpr engine::Color kStreetColor{0.2f, 0.21f, 0.23f, 1.0f};

private:
    void Area(const char* name, const CityLayout::Area& area, engine::Color color);

    engine::SceneObject* plan_ = nullptr;
    engine::Vector2 origin_{0.0f};
    float scale_ = 1.0f;
};

} // namespace content
