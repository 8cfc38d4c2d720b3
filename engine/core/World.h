#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Ref.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/TimedCalls.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/store/PersistentStore.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class SceneObject;
class Scene;
class World;

/// An engine service that lives as long as its world (physics, input, audio, ...). Services are
/// created on first use and destroyed after every scene object, in reverse order of creation, so
/// components can still unregister from them in OnDestroy.
class WorldService {
public:
    virtual ~WorldService() = default;
};

/// The steps of a frame that engine services (input, physics, animation, drawing) hook into.
enum class FramePhase {
    Input,       ///< before anything else: poll devices or scripted input
    PhysicsStep, ///< inside each fixed step, after FixedUpdate and its routines
    Animate,     ///< after LateUpdate: tweens, animators, particles
    Render,      ///< draw the frame
};

/// One running game: the clock, the persistent store, the scenes and their objects, lifecycle dispatch,
/// routines and timed calls. Exactly one world is current at a time; game code reaches it through the static
/// accessors (Time, SceneManager::Get, Find...). Frame order: input, pending Starts, fixed steps
/// (FixedUpdate, fixed-step routines, physics), Update, routines, timed calls, LateUpdate,
/// animation, render, end-of-frame routines, destruction, scene loads.
class World {
public:
    /// Becomes the current world; seeds the engine's random numbers with `seed`.
    explicit World(unsigned seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current world; raises std::logic_error when there is none.
    static World& Current();
    static bool HasCurrent();

    Clock& clock() { return clock_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    SceneManager& scenes() { return *scenes_; }
    TemplateRegistry& templates() { return templates_; }
    RoutineScheduler& routines() { return routines_; }
    TimedCalls& timedCalls() { return timedCalls_; }
    /// The player's persistent store; in memory until OpenStore picks a data folder.
    PersistentStore& store() { return store_; }
    /// Switches the store to `prefs.sqlite3` in `directory`; false (store left in memory) on failure.
    bool OpenStore(const std::filesystem::path& directory);

    /// The world's service of type T (constructed from World& on first use).
    template <typename T> T& Service();
    /// The service of type T if it was created, else null.
    template <typename T> T* FindService() const;

    /// Runs one frame that lasts `unscaledSeconds` of real time.
    void Step(float unscaledSeconds);
    /// Runs frames of `frameSeconds` until `seconds` of real time have passed.
    void Simulate(float seconds, float frameSeconds = 1.0f / 60.0f);
    bool inFrame() const { return inFrame_; }

    using HookId = int;
    HookId AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(HookId id);

    /// Marks an object (with its children) or a component for destruction at the end of the frame,
    /// or after `delay` seconds of scaled time. Between frames a destroy from outside any callback,
    /// build or teardown happens at once; one from inside them waits for the end of the next frame.
    void Destroy(Object* target, float delay = 0.0f);

    SceneObject* CreateObject(std::string name, SceneObject* parent);
    /// Visits live objects of loaded scenes in creation order.
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;
    /// Visits live objects of loaded scenes tagged `tag`, in creation order.
    void ForEachTagged(std::string_view tag, const std::function<void(SceneObject&)>& visit) const;
    /// The first live object of a loaded scene, in creation order, that `match` accepts, or null.
    SceneObject* FirstObject(const std::function<bool(SceneObject&)>& match) const;
    std::size_t objectCount() const { return objects_.size(); }

    /// Moves an object and its children to another scene.
    void MoveToScene(SceneObject& object, Scene& scene);
    /// Tears down and frees every object of a scene (used when it unloads).
    void DestroySceneObjectsNow(Scene& scene);

    /// Sends OnApplicationPause / OnApplicationQuit to every live component.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> call;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };

    void RunHooks(FramePhase phase);
    void FlushDestruction();
    void RunFixedSteps();
    void ProcessDestruction();
    void TearDownObject(SceneObject& object);
    void FreeDestroyed();

    /// A small number per service type, so a lookup is an index instead of a scan of type names.
    static std::size_t NextServiceSlot();
    template <typename T> static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }
    friend class SceneObject;
    /// Moves `object` from its current tag's list to `tag`'s.
    void Retag(SceneObject& object, std::string_view tag);
    void Untag(SceneObject& object);

    WorldService* FindService(std::size_t slot) const;
    WorldService& AddService(std::size_t slot, std::unique_ptr<WorldService> service);

    Clock clock_;
    Lifecycle lifecycle_;
    RoutineScheduler routines_;
    TimedCalls timedCalls_;
    TemplateRegistry templates_;
    PersistentStore store_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    // Tagged objects (not "Untagged") by tag in creation order: looking up a tag every frame must not
    // scan a whole city of objects.
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
    };
    std::unordered_map<std::string, std::vector<SceneObject*>, TagHash, std::equal_to<>> tagged_;
    std::uint64_t nextSerial_ = 0;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<Hook> hooks_;
    HookId nextHookId_ = 1;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    bool inFrame_ = false;
    int destroyDepth_ = 0; // teardowns in progress; nested destroys queue behind them
    bool quitRequested_ = false;
    bool freePending_ = false;
    World* previous_ = nullptr;
    std::vector<std::pair<std::size_t, std::unique_ptr<WorldService>>> services_; // in creation order
    std::vector<WorldService*> servicesBySlot_;
};

template <typename T> T& World::Service() {
    const std::size_t slot = ServiceSlot<T>();
    if (WorldService* found = FindService(slot)) {
        return static_cast<T&>(*found);
    }
    return static_cast<T&>(AddService(slot, std::make_unique<T>(*this)));
}

template <typename T> T* World::FindService() const {
    return static_cast<T*>(FindService(ServiceSlot<T>()));
}

/// Destroys an object or component at the end of the frame (or after `delay` scaled seconds).
void Destroy(Object* target, float delay = 0.0f);
template <typename T> void Destroy(const Ref<T>& target, float delay = 0.0f) {
    Destroy(target.Get(), delay);
}

} // namespace engine
