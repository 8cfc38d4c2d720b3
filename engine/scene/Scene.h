#pragma once

#include <string>
#include <vector>

namespace engine {

class SceneObject;

/// A loaded (or loading) scene. Objects know their scene; the scene lists its roots on demand.
class Scene {
public:
    Scene(std::string name, int buildIndex, int handle)
        : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

    const std::string& name() const { return name_; }
    /// -1 for scenes that are not in the build list (the start-up scene, the persistent scene).
    int buildIndex() const { return buildIndex_; }
    int handle() const { return handle_; }
    /// False while an asynchronous load has built it but not yet activated it, and after unload.
    bool isLoaded() const { return loaded_; }
    /// Root objects of this scene in creation order.
    std::vector<SceneObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

private:
    friend class SceneManager;
    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = false;
    bool unloading_ = false;
};

} // namespace engine
