/*
 * Lists a scene's root objects by filtering the whole World on each call, leaving out children and
 * objects already marked for destruction.
 */
#include "engine/scene/Scene.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

std::vector<SceneObject*> Scene::GetRootGameObjects() const {
    std::vector<SceneObject*> roots;
    World::Current().ForEachObject([&](SceneObject& object) {
        if (object.scene() == this && !object.transform()->parent() && !object.destroyRequested()) {
            roots.push_back(&object);
        }
    });
    return roots;
}

} // namespace engine
