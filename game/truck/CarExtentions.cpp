#include "game/truck/CarExtentions.h"

#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/scene/Find.h"

#include <cmath>
#include <typeindex>
#include <unordered_map>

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
    // Recognised by class name so the truck helpers need no header of the firefighter subsystem,
    // which itself builds on them; the answer per concrete type is remembered to keep this cheap.
    static std::unordered_map<std::type_index, bool> isController;
    engine::SceneObject* found = nullptr;
    engine::World::Current().ForEachObject([&](engine::SceneObject& object) {
        if (found || !object.activeInHierarchy() || object.destroyRequested()) {
            return;
        }
        for (const auto& owned : object.components()) {
            const engine::Component& component = *owned;
            const std::type_index type(typeid(component));
            auto known = isController.find(type);
            if (known == isController.end()) {
                known =
                    isController.emplace(type, engine::ShortTypeName(typeid(component)) == "MovementInput")
                        .first;
            }
            if (known->second) {
                found = &object;
                return;
            }
        }
    });
    return found;
}

engine::Transform* CarExtentions::FindClosestPlayer(const engine::Ref<engine::Transform>& point) {
    if (engine::SceneObject* player = FindPlayerController()) {
        return player->transform();
    }
    const engine::SceneObject* door = FindClosestObject(point, "Door").closestObject.Get();
    return door ? door->transform() : nullptr;
}

} // namespace game
