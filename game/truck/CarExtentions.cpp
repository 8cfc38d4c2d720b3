/*
 * Searches the scene by tag or by component type and keeps no state between calls.
 * FindClosestPlayer prefers the controller's object and falls back on FindClosestObject with the
 * "Door" tag.
 */
#include "game/truck/CarExtentions.h"

#include "engine/core/World.h"
#include "engine/scene/Find.h"
#include "game/firefighter/MovementInput.h"

#include <cmath>

namespace game {

CarExtentions::CarFindInfo
CarExtentions::FindClosestObject(const engine::Ref<engine::Transform>& playerTransform,
                                 std::string_view tag) {
    CarFindInfo info;
    for (engine::SceneObject* object : engine::Find::AllWithTag(tag)) {
        const engine::Vector3 player = playerTransform->position();
        const engine::Vector3 candidate = object->transform()->position();
        const float distance = (std::fabs(candidate.x - player.x) + std::fabs(candidate.z - player.z)) * 0.5f;
        if (distance < info.distanceToClosestObject) {
            info.closestObject = object;
            info.distanceToClosestObject = distance;
        }
    }
    return info;
}

engine::SceneObject* CarExtentions::FindPlayerController() {
    MovementInput* player = engine::Find::ObjectOfType<MovementInput>();
    return player ? player->gameObject() : nullptr;
}

engine::Transform* CarExtentions::FindClosestPlayer(const engine::Ref<engine::Transform>& point) {
    // When a controller is found, `point` is not used at all; it matters only for choosing a door.
    if (engine::SceneObject* player = FindPlayerController()) {
        return player->transform();
    }
    const engine::SceneObject* door = FindClosestObject(point, "Door").closestObject.Get();
    return door ? door->transform() : nullptr;
}

} // namespace game
