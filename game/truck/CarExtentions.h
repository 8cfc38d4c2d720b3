#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <limits>
#include <string_view>

namespace game {

/// Class-wide lookups of the closest tagged object and of the player's scene node.
class CarExtentions {
public:
    /// Result of FindClosestObject.
    struct CarFindInfo {
        /// Empty when no object carries the tag.
        engine::Ref<engine::SceneObject> closestObject;
        /// Half the ground-plane Manhattan distance; +infinity when nothing was found.
        float distanceToClosestObject = std::numeric_limits<float>::infinity();
    };

    /// The active object tagged `tag` closest to `playerTransform` by half the sum of the x and z
    /// differences (height ignored); the first found wins a tie. An empty reference raises the
    /// engine's missing-reference error when there is something to measure against.
    static CarFindInfo FindClosestObject(const engine::Ref<engine::Transform>& playerTransform,
                                         std::string_view tag);

    /// The node of the scene's firefighter controller, or else of the "Door" closest to `point`;
    /// nullptr when the scene holds neither.
    static engine::Transform* FindClosestPlayer(const engine::Ref<engine::Transform>& point);

private:
    /// The object carrying the firefighter's controller component, or nullptr.
    static engine::SceneObject* FindPlayerController();
};

} // namespace game
