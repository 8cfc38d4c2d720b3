#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Searches over the loaded scenes. Only active objects are found, in creation order.
class Find {
public:
    /// First component of type T on an active object (enabled or not), or nullptr.
    template <typename T> static T* ObjectOfType() {
        T* found = nullptr;
        World::Current().FirstObject([&](SceneObject& object) {
            if (object.activeInHierarchy() && !object.destroyRequested()) {
                found = object.GetComponent<T>();
            }
            return found != nullptr;
        });
        return found;
    }

    /// First component of type T on any live object, active or not (a character parked inside a
    /// vehicle is inactive but still there), or nullptr.
    template <typename T> static T* ObjectOfTypeIncludingInactive() {
        T* found = nullptr;
        World::Current().FirstObject([&](SceneObject& object) {
            if (!object.destroyRequested()) {
                found = object.GetComponent<T>();
            }
            return found != nullptr;
        });
        return found;
    }

    template <typename T> static std::vector<T*> ObjectsOfType() {
        std::vector<T*> found;
        World::Current().ForEachObject([&](SceneObject& object) {
            if (object.activeInHierarchy() && !object.destroyRequested()) {
                for (T* component : object.GetComponents<T>()) {
                    found.push_back(component);
                }
            }
        });
        return found;
    }

    /// First active object with the tag, or nullptr.
    static SceneObject* WithTag(std::string_view tag);
    static std::vector<SceneObject*> AllWithTag(std::string_view tag);
    /// Active object by name, or by a path of names from a root ("Canvas/HUD/Timer").
    static SceneObject* ByName(std::string_view nameOrPath);
};

} // namespace engine
