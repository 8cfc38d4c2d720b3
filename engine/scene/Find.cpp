/*
 * Searches the current World for active objects by tag, name or path. The World walks its objects,
 * and the lambdas here filter them and keep the matches.
 */
#include "engine/scene/Find.h"

namespace engine {

SceneObject* Find::WithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    World::Current().ForEachTagged(tag, [&](SceneObject& object) {
        if (!found && object.activeInHierarchy() && !object.destroyRequested()) {
            found = &object;
        }
    });
    return found;
}

std::vector<SceneObject*> Find::AllWithTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    World::Current().ForEachTagged(tag, [&](SceneObject& object) {
        if (object.activeInHierarchy() && !object.destroyRequested()) {
            found.push_back(&object);
        }
    });
    return found;
}

// For "Canvas/HUD/Timer" the head is "Canvas" and the root's transform is asked for "HUD/Timer".
// Without a slash, substr(0, npos) makes the head the whole name, and an object at any depth can
// match.
SceneObject* Find::ByName(std::string_view nameOrPath) {
    const auto slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    SceneObject* found = nullptr;
    World::Current().FirstObject([&](SceneObject& object) {
        if (!object.activeInHierarchy() || object.destroyRequested() || object.name() != head) {
            return false;
        }
        if (slash == std::string_view::npos) {
            found = &object;
            return true;
        }
        if (object.transform()->parent()) {
            return false;
        }
        Transform* leaf = object.transform()->Find(nameOrPath.substr(slash + 1));
        if (leaf && leaf->gameObject()->activeInHierarchy()) {
            found = leaf->gameObject();
        }
        // A root without that path returns false, so a later root with the same name still gets
        // its turn.
        return found != nullptr;
    });
    return found;
}

} // namespace engine
