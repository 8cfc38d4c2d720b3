#pragma once

#include "engine/scene/Scene.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

enum class LoadSceneMode { Single, Additive };

/// Progress of an asynchronous scene load or unload.
class AsyncOperation {
public:
    /// 0 when requested, 0.9 once the scene is built and waiting to activate, 1 when done.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// While false a built scene waits at 0.9 instead of activating.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
};

/// Builds the objects of a scene; called with the scene being built as the target of new objects.
using SceneBuilder = std::function<void(Scene&)>;

/// Scene registry (build index, name, builder) and loading. Loads requested during a frame take
/// effect at its end, so the caller's objects are never destroyed under it.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    static SceneManager& Get();

    void Register(int buildIndex, std::string name, SceneBuilder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(registry_.size()); }
    /// Build index of a registered name, or -1.
    int BuildIndexOf(const std::string& name) const;

    /// Loads at the end of this frame (at once when called between frames). Unknown scenes are
    /// logged and ignored.
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Builds at the end of this frame and activates at the end of a later one. nullptr for
    /// unknown scenes.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads a loaded scene (by build index) at the end of the frame. nullptr when none is loaded.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    /// Loaded scenes, the persistent scene excluded.
    int sceneCount() const;
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetSceneByName(const std::string& name) const;
    Scene* persistentScene() const { return persistent_; }
    /// Where SceneObject::Create puts objects: the scene being built, else the active scene.
    Scene* sceneForNewObjects() const { return building_ ? building_ : active_; }

    /// Keeps a root object (and its children) across single loads.
    void DontDestroyOnLoad(SceneObject* object);

    using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;
    void AddSceneLoadedListener(LoadedListener listener) { loadedListeners_.push_back(std::move(listener)); }

    /// Advances queued loads; the world calls it at the end of each frame.
    void ProcessPending();

private:
    struct Entry {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
    };
    struct Request {
        std::shared_ptr<AsyncOperation> operation;
        const Entry* entry = nullptr;
        LoadSceneMode mode = LoadSceneMode::Single;
        bool synchronous = false;
        Scene* built = nullptr;
        Scene* unloadTarget = nullptr;
    };

    const Entry* Find(int buildIndex) const;
    const Entry* Find(const std::string& name) const;
    std::shared_ptr<AsyncOperation> Queue(const Entry* entry, LoadSceneMode mode, bool synchronous);
    /// Advances one request by one stage; true when it finished.
    bool Advance(Request& request);
    Scene* Build(const Entry& entry);
    void Activate(Request& request);
    void Unload(Scene& scene);
    Scene* NewScene(std::string name, int buildIndex);

    std::vector<Entry> registry_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::deque<Request> pending_;
    std::vector<LoadedListener> loadedListeners_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    Scene* building_ = nullptr;
    int nextHandle_ = 1;
};

} // namespace engine
