#pragma once

#include "content/city/CityLayout.h"

namespace engine {
class SceneObject;
}

namespace game {
class FiredObject;
}

namespace content {

/// Builds one mission site: the FiredObject named after its mission number, the trigger volume over
/// the approach, the smoke fog, the site's models and one burnable volume per object to put out.
/// Fog and volumes stay switched off until the mission lights the site.
class MissionSiteBuilder {
public:
    /// The site of `layout.sites[index]`, under `parent`.
    static game::FiredObject* Build(const CityLayout& layout, int index, engine::SceneObject* parent);
};

} // namespace content
