/*
 * Loads and unloads scenes through a queue of requests. The public load and unload methods append
 * to pending_, and ProcessPending works through it from the front, with Advance building,
 * activating or unloading one scene at a time. During a frame the requests wait; outside one,
 * synchronous loads and unloads start processing immediately. scenes_ owns the Scene objects, and
 * active_, persistent_ and building_ point at them, so Unload has to repair active_ before it
 * frees a scene.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

// Both scenes have no builder to run, so they are marked loaded right here. The start-up scene
// gives new objects a home until the first load.
SceneManager::SceneManager() {
    persistent_ = NewScene("DontDestroyOnLoad", -1);
    persistent_->loaded_ = true;
    active_ = NewScene("Untitled", -1);
    active_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() {
    return World::Current().scenes();
}

// Scenes are held by unique_ptr, so the returned pointer stays valid when the vector grows.
Scene* SceneManager::NewScene(std::string name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex, nextHandle_++));
    return scenes_.back().get();
}

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    auto existing = std::find_if(registry_.begin(), registry_.end(),
                                 [&](const Entry& entry) { return entry.buildIndex == buildIndex; });
    if (existing != registry_.end()) {
        *existing = {buildIndex, std::move(name), std::move(builder)};
        return;
    }
    registry_.push_back({buildIndex, std::move(name), std::move(builder)});
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    const Entry* entry = Find(name);
    return entry ? entry->buildIndex : -1;
}

const SceneManager::Entry* SceneManager::Find(int buildIndex) const {
    for (const auto& entry : registry_) {
        if (entry.buildIndex == buildIndex) {
            return &entry;
        }
    }
    Log::Error("Scene with build index {} couldn't be loaded because it is not registered", buildIndex);
    return nullptr;
}

const SceneManager::Entry* SceneManager::Find(const std::string& name) const {
    for (const auto& entry : registry_) {
        if (entry.name == name) {
            return &entry;
        }
    }
    Log::Error("Scene '{}' couldn't be loaded because it is not registered", name);
    return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::Queue(const Entry* entry, LoadSceneMode mode,
                                                    bool synchronous) {
    if (!entry) {
        return nullptr;
    }
    Request request;
    request.operation = std::make_shared<AsyncOperation>();
    request.entry = entry;
    request.mode = mode;
    request.synchronous = synchronous;
    // The queue gets a copy, but the operation is shared, so the caller sees progress made on the
    // queued request.
    pending_.push_back(request);
    if (synchronous && !World::Current().inFrame()) {
        ProcessPending();
    }
    return request.operation;
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    Queue(Find(buildIndex), mode, true);
}
void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    Queue(Find(name), mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Queue(Find(buildIndex), mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return Queue(Find(name), mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    if (!scene || !scene->loaded_ || scene == persistent_ || scene->unloading_) {
        Log::Warning("Unload of a scene that is not loaded was ignored");
        return nullptr;
    }
    // Set when queued, so a second request for the same scene is refused before the first one has
    // run.
    scene->unloading_ = true;
    Request request;
    request.operation = std::make_shared<AsyncOperation>();
    request.unloadTarget = scene;
    pending_.push_back(request);
    if (!World::Current().inFrame()) {
        ProcessPending();
    }
    return request.operation;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded_ || scene == persistent_) {
        return false;
    }
    active_ = scene;
    return true;
}

int SceneManager::sceneCount() const {
    return static_cast<int>(std::count_if(scenes_.begin(), scenes_.end(), [&](const auto& scene) {
        return scene->loaded_ && scene.get() != persistent_;
    }));
}

// Unloaded scenes and the persistent one fail the test before seen++ runs, so they take no index.
// With the persistent and start-up scenes loaded, index 0 is the start-up scene; a negative or too
// large index gives nullptr.
Scene* SceneManager::GetSceneAt(int index) const {
    int seen = 0;
    for (const auto& scene : scenes_) {
        if (scene->loaded_ && scene.get() != persistent_ && seen++ == index) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& scene : scenes_) {
        // The persistent scene shares index -1 with the start-up scene, so it has to be excluded
        // by pointer.
        if (scene->loaded_ && scene->buildIndex_ == buildIndex && scene.get() != persistent_) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& scene : scenes_) {
        if (scene->loaded_ && scene->name_ == name) {
            return scene.get();
        }
    }
    return nullptr;
}

void SceneManager::DontDestroyOnLoad(SceneObject* object) {
    if (!object) {
        return;
    }
    if (object->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '{}' has a parent", object->name());
        return;
    }
    World::Current().MoveToScene(*object, *persistent_);
}

void SceneManager::ProcessPending() {
    // Asynchronous requests advance one stage per call; later requests wait their turn.
    while (!pending_.empty()) {
        // Popped after Advance returns, because Advance works on a reference to the front. A
        // request that is queued meanwhile goes to the back, and a deque's push_back keeps that
        // reference valid.
        if (!Advance(pending_.front())) {
            return;
        }
        pending_.pop_front();
    }
}

bool SceneManager::Advance(Request& request) {
    AsyncOperation& operation = *request.operation;
    if (request.unloadTarget) {
        Unload(*request.unloadTarget);
        operation.progress_ = 1.0f;
        operation.done_ = true;
        return true;
    }
    // An asynchronous load needs at least two calls: the first builds and returns false, a later
    // one finds built set and goes on to activation. A synchronous load does both in one call and
    // ignores allowSceneActivation.
    if (!request.built) {
        request.built = Build(*request.entry);
        operation.progress_ = 0.9f;
        if (!request.synchronous) {
            // The built scene activates at a later frame, so its progress can be shown.
            return false;
        }
    }
    if (!operation.allowSceneActivation && !request.synchronous) {
        return false;
    }
    Activate(request);
    operation.progress_ = 1.0f;
    operation.done_ = true;
    return true;
}

Scene* SceneManager::Build(const Entry& entry) {
    Scene* scene = NewScene(entry.name, entry.buildIndex);
    // Kept and put back, so after a build started inside another, new objects go to the outer
    // scene again.
    Scene* previous = building_;
    building_ = scene;
    if (entry.builder) {
        Lifecycle::SafeCall(nullptr, "building scene '" + entry.name + "'", [&] { entry.builder(*scene); });
    }
    building_ = previous;
    return scene;
}

void SceneManager::Activate(Request& request) {
    Scene& scene = *request.built;
    World& world = World::Current();
    if (request.mode == LoadSceneMode::Single) {
        // Active first: anything created while the old scenes tear down belongs to the new one.
        active_ = &scene;
        // Collected first, since Unload erases from scenes_ and would break a loop over it. Scenes
        // built but not yet activated are not loaded, so they survive.
        std::vector<Scene*> old;
        for (const auto& other : scenes_) {
            if (other.get() != persistent_ && other.get() != &scene && other->loaded_) {
                old.push_back(other.get());
            }
        }
        for (Scene* other : old) {
            Unload(*other);
        }
    }
    // Set before ActivateScene and the listeners, so scene lookups made from there already find
    // it.
    scene.loaded_ = true;
    // An additive load takes over as active if no loaded scene holds that place; otherwise active_
    // and sceneLoadTime stay as they are.
    if (request.mode == LoadSceneMode::Single || !active_ || !active_->loaded_) {
        active_ = &scene;
        world.clock().sceneLoadTime = world.clock().time;
    }
    world.lifecycle().ActivateScene(scene);
    for (auto& listener : loadedListeners_) {
        listener(scene, request.mode);
    }
}

void SceneManager::Unload(Scene& scene) {
    World::Current().DestroySceneObjectsNow(scene);
    scene.loaded_ = false;
    if (active_ == &scene) {
        active_ = nullptr;
        // The first loaded scene in creation order takes over; with none left, active_ stays null.
        for (const auto& other : scenes_) {
            if (other->loaded_ && other.get() != persistent_) {
                active_ = other.get();
                break;
            }
        }
    }
    // Frees the Scene, so the reference must not be used after this.
    std::erase_if(scenes_, [&](const auto& owned) { return owned.get() == &scene; });
}

} // namespace engine
