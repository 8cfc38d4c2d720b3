#pragma once

#include "content/city/CityLayout.h"

namespace engine {
class SceneObject;
}

namespace content {

/// Turns the planned props into scene objects with the behaviour the street gives them: burnable
/// trees, bins and bollards the truck knocks away, crates that break, house doors that open, the
/// mission board and the spider.
class CityPropBuilder {
public:
    /// The model of `prop`, posed and placed under `parent`; scenery gets its street behaviour, a
    /// site's prop only its model (the site adds what burns).
    static engine::SceneObject* Build(const CityLayout::Prop& prop, engine::SceneObject* parent);

    /// The painted trees of the parks on one terrain spanning the city, each a copy of the burnable
    /// tree when fire comes near.
    static engine::SceneObject* BuildTerrain(const CityLayout& layout, engine::SceneObject* parent);
};

} // namespace content
