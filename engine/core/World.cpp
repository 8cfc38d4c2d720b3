/*
 * Runs the frame loop and owns the objects, services and destruction queue behind it. Step
 * advances the clock, then drives hooks, lifecycle, routines and timed calls in a fixed order, and
 * destroys objects near the end. Destruction has stages: Destroy marks and queues a target,
 * ProcessDestruction tears it down, and FreeDestroyed releases the memory of torn-down objects.
 * While inFrame_ is set or destroyDepth_ is above zero, new requests only queue, so callbacks can
 * keep using what they destroy. Creation serials keep the tag lists in creation order.
 */
#include "engine/core/World.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace engine {
namespace {
// Head of a chain of worlds linked through previous_. Worlds must be destroyed in reverse order of
// creation, or this would point at the wrong one.
World* current = nullptr;
// OnDestroy may destroy more objects; this bounds the rounds so a cycle cannot hang a frame.
constexpr int kMaxDestroyRounds = 64;
constexpr std::string_view kUntagged = "Untagged";
} // namespace

World::World(unsigned seed) : routines_(clock_), timedCalls_(clock_) {
    // The outer world is remembered so the destructor can make it current again. This world
    // becomes current before the scene manager is built, so Current() already works there.
    previous_ = current;
    current = this;
    Random::InitState(seed);
    store_.OpenInMemory();
    PlayerPrefs::Use(&store_);
    scenes_ = std::make_unique<SceneManager>();
}

bool World::OpenStore(const std::filesystem::path& directory) {
    if (store_.Open(directory)) {
        return true;
    }
    // A failed open falls back to memory, so the store stays usable and the caller only has to
    // check the result.
    store_.OpenInMemory();
    return false;
}

World::~World() {
    // Tear down everything while this world is still current, so OnDestroy sees a valid engine.
    // Destroys requested from OnDestroy only queue: every object goes below anyway.
    current = this;
    ++destroyDepth_;
    // Roots are collected before any teardown, because OnDestroy may create objects and grow
    // objects_, which would break an iteration over it.
    std::vector<SceneObject*> roots;
    for (auto& object : objects_) {
        if (!object->transform()->parent()) {
            roots.push_back(object.get());
        }
    }
    for (SceneObject* root : roots) {
        TearDownObject(*root);
    }
    objects_.clear();
    // Newest first; a service going down no longer finds itself, but still finds the older ones.
    while (!services_.empty()) {
        // Taken out of the list before its destructor runs, so that destructor may change the
        // list. A service created meanwhile is destroyed by a later turn of the loop.
        auto [slot, service] = std::move(services_.back());
        services_.pop_back();
        servicesBySlot_[slot] = nullptr;
        service.reset();
    }
    current = previous_;
}

// The counter is shared by all worlds, so a service type keeps one slot number everywhere and a
// world's table can have null gaps.
std::size_t World::NextServiceSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

WorldService* World::FindService(std::size_t slot) const {
    return slot < servicesBySlot_.size() ? servicesBySlot_[slot] : nullptr;
}

// Service() constructs the service before calling this, so services requested in its constructor
// are listed first and therefore outlive it.
WorldService& World::AddService(std::size_t slot, std::unique_ptr<WorldService> service) {
    if (slot >= servicesBySlot_.size()) {
        servicesBySlot_.resize(slot + 1, nullptr);
    }
    servicesBySlot_[slot] = service.get();
    services_.emplace_back(slot, std::move(service));
    return *services_.back().second;
}

World& World::Current() {
    if (!current) {
        throw std::logic_error("no engine world is running");
    }
    return *current;
}

bool World::HasCurrent() {
    return current != nullptr;
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    Scene* scene = parent ? parent->scene() : scenes_->sceneForNewObjects();
    if (!scene) {
        scene = scenes_->persistentScene();
    }
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))));
    SceneObject* object = objects_.back().get();
    object->scene_ = scene;
    object->world_ = this;
    // Serials only grow, so comparing two of them compares creation order; Retag relies on this.
    object->serial_ = nextSerial_++;
    object->AddComponent<Transform>();
    if (parent) {
        // Linked directly: a new Transform starts with its world caches marked dirty, so there is
        // no stale pose to drop.
        object->transform_->parent_ = parent->transform_;
        parent->transform_->children_.push_back(object->transform_);
        object->activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return object;
}

void World::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    // Indexed, with the size read again each turn, because a visit may create objects and
    // reallocate the vector. Objects created that way are visited in the same pass.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& object = *objects_[i];
        if (object.scene_ && object.scene_->isLoaded()) {
            visit(object);
        }
    }
}

SceneObject* World::FirstObject(const std::function<bool(SceneObject&)>& match) const {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& object = *objects_[i];
        if (object.scene_ && object.scene_->isLoaded() && match(object)) {
            return &object;
        }
    }
    return nullptr;
}

void World::ForEachTagged(std::string_view tag, const std::function<void(SceneObject&)>& visit) const {
    // Untagged objects are kept in no list, so finding them takes a full scan.
    if (tag == kUntagged) {
        ForEachObject([&](SceneObject& object) {
            if (object.CompareTag(tag)) {
                visit(object);
            }
        });
        return;
    }
    const auto list = tagged_.find(tag);
    if (list == tagged_.end()) {
        return;
    }
    // Copied: a visit may retag objects.
    const std::vector<SceneObject*> objects = list->second;
    for (SceneObject* object : objects) {
        // The tag is compared again because an earlier visit may have retagged an object that is
        // still in the copy.
        if (object->scene_ && object->scene_->isLoaded() && object->CompareTag(tag)) {
            visit(*object);
        }
    }
}

// Must run while object.tag_ still holds the old tag, since Untag uses it to find the list to
// leave.
void World::Retag(SceneObject& object, std::string_view tag) {
    Untag(object);
    if (tag == kUntagged) {
        return;
    }
    auto list = tagged_.find(tag);
    if (list == tagged_.end()) {
        list = tagged_.emplace(std::string(tag), std::vector<SceneObject*>{}).first;
    }
    std::vector<SceneObject*>& objects = list->second;
    // Inserting by serial keeps creation order however late an object is tagged: serial 5 goes
    // between 3 and 9.
    const auto at = std::upper_bound(
        objects.begin(), objects.end(), object.serial_,
        [](std::uint64_t serial, const SceneObject* other) { return serial < other->serial_; });
    objects.insert(at, &object);
}

void World::Untag(SceneObject& object) {
    if (object.tag_ == kUntagged) {
        return;
    }
    const auto list = tagged_.find(object.tag_);
    if (list != tagged_.end()) {
        std::erase(list->second, &object);
    }
}

void World::MoveToScene(SceneObject& object, Scene& scene) {
    object.VisitHierarchy(true, [&](const SceneObject& visited) {
        const_cast<SceneObject&>(visited).scene_ = &scene;
        return true;
    });
}

World::HookId World::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    hooks_.push_back({nextHookId_, phase, std::move(hook)});
    return nextHookId_++;
}

void World::RemovePhaseHook(HookId id) {
    std::erase_if(hooks_, [id](const Hook& hook) { return hook.id == id; });
}

void World::RunHooks(FramePhase phase) {
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase == phase) {
            // Copied because the hook may add or remove hooks, which could move or destroy the
            // function while it runs.
            const auto call = hooks_[i].call;
            Lifecycle::SafeCall(nullptr, "engine service", call);
        }
    }
}

void World::Step(float unscaledSeconds) {
    inFrame_ = true;
    clock_.frameCount += 1;
    clock_.unscaledDeltaTime = std::max(unscaledSeconds, 0.0f);
    clock_.unscaledTime += clock_.unscaledDeltaTime;
    // The cap applies before the time scale: a 0.5 s frame with a 0.1 s maximum and scale 2 gives
    // a deltaTime of 0.2, while unscaled time still advances 0.5.
    clock_.deltaTime = std::min(clock_.unscaledDeltaTime, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.time += clock_.deltaTime;

    RunHooks(FramePhase::Input);
    lifecycle_.FlushStarts();
    RunFixedSteps();
    // Flushed again so that components created during the fixed steps are started before Update.
    lifecycle_.FlushStarts();
    lifecycle_.RunUpdate();
    routines_.RunFrame();
    timedCalls_.RunDue();
    lifecycle_.RunLateUpdate();
    RunHooks(FramePhase::Animate);
    RunHooks(FramePhase::Render);
    routines_.RunEndOfFrame();
    // Runs after the end-of-frame routines, so they still see objects destroyed this frame.
    // Anything destroyed during the scene processing below waits for a later pass.
    ProcessDestruction();
    scenes_->ProcessPending();
    lifecycle_.Compact();
    inFrame_ = false;
}

void World::Simulate(float seconds, float frameSeconds) {
    const float step = std::max(frameSeconds, 1e-4f);
    // Stopping half a step early absorbs rounding: 0.1 s in 0.02 s frames ends at 0.09, which
    // gives exactly five frames.
    const double end = clock_.unscaledTime + seconds - step * 0.5;
    while (clock_.unscaledTime < end && !quitRequested_) {
        Step(step);
    }
}

void World::RunFixedSteps() {
    if (clock_.timeScale <= 0.0f) {
        return;
    }
    // The remainder carries over: 0.05 s at a 0.02 s step runs two steps and leaves 0.01 for the
    // next frame.
    clock_.fixedAccumulator += clock_.deltaTime;
    // A small tolerance keeps a 0.02 s step from slipping a frame through float rounding.
    while (clock_.fixedAccumulator + 1e-7 >= clock_.fixedDeltaTime) {
        clock_.fixedAccumulator -= clock_.fixedDeltaTime;
        clock_.fixedTime += clock_.fixedDeltaTime;
        clock_.inFixedStep = true;
        lifecycle_.RunFixedUpdate();
        routines_.RunFixedStep();
        RunHooks(FramePhase::PhysicsStep);
        clock_.inFixedStep = false;
    }
}

void World::Destroy(Object* target, float delay) {
    if (!target) {
        return;
    }
    if (delay > 0.0f) {
        // Due in scaled time, so the countdown stops while timeScale is zero. The checks below
        // apply only once it is due. The Ref lets a target that dies earlier be dropped.
        delayedDestroys_.push_back({Ref<Object>(target), clock_.time + delay});
        return;
    }
    if (dynamic_cast<Transform*>(target)) {
        Log::Error("Destroying a Transform is not allowed; destroy its object instead");
        return;
    }
    if (target->destroyRequested()) {
        return;
    }
    // Marking at once makes a second Destroy of the same target return early instead of queueing
    // it twice.
    target->MarkDestroyRequested();
    destroyQueue_.emplace_back(target);
    FlushDestruction();
}

void World::FlushDestruction() {
    // Inside a callback, a build or a teardown the caller may still use what it destroys (a pointer
    // returned by AddComponent or Instantiate, the component running the hook), so it waits.
    if (inFrame_ || destroyDepth_ > 0 || lifecycle_.constructing() || Lifecycle::inCallback() ||
        destroyQueue_.empty()) {
        return;
    }
    ProcessDestruction();
    lifecycle_.Compact();
}

void World::TearDownObject(SceneObject& object) {
    object.VisitHierarchy(true, [&](const SceneObject& visited) {
        auto& node = const_cast<SceneObject&>(visited);
        node.MarkDestroyRequested();
        node.tornDown_ = true;
        // Indexed because a teardown callback may add components to the object.
        for (std::size_t i = 0; i < node.components_.size(); ++i) {
            lifecycle_.TearDown(*node.components_[i]);
        }
        return true;
    });
    // Only the top object is unlinked; its descendants stay attached to it and are torn down with
    // it.
    if (Transform* parent = object.transform()->parent()) {
        parent->RemoveChild(object.transform());
        object.transform()->parent_ = nullptr;
        object.transform()->ForgetRotation();
    }
    freePending_ = true;
}

void World::ProcessDestruction() {
    // Keeps the Destroy calls below, and those made from OnDestroy, from starting a nested pass;
    // they just join the queue.
    ++destroyDepth_;
    for (auto& delayed : delayedDestroys_) {
        if (delayed.target && delayed.due <= clock_.time) {
            Object* target = delayed.target.Get();
            // Cleared so the erase below drops this entry along with those whose target has
            // already gone.
            delayed.target = nullptr;
            Destroy(target, 0.0f);
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& delayed) { return !delayed.target; });

    for (int round = 0; round < kMaxDestroyRounds && !destroyQueue_.empty(); ++round) {
        // The queue is moved out first because teardowns may append to it; those additions form
        // the next round. Whatever remains after the last round stays queued for a later pass.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            Object* target = ref.Get();
            if (!target) {
                continue;
            }
            if (auto* object = dynamic_cast<SceneObject*>(target)) {
                TearDownObject(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                lifecycle_.TearDown(*component);
                component->gameObject()->RemoveComponent(component);
            }
        }
    }
    FreeDestroyed();
    --destroyDepth_;
}

void World::DestroySceneObjectsNow(Scene& scene) {
    ++destroyDepth_;
    for (SceneObject* root : scene.GetRootGameObjects()) {
        TearDownObject(*root);
    }
    // Objects already marked for destruction in this scene go too.
    for (auto& object : objects_) {
        if (object->scene_ == &scene && !object->transform()->parent() && !object->destroyRequested()) {
            TearDownObject(*object);
        }
    }
    for (auto& object : objects_) {
        if (object->scene_ == &scene) {
            // ForEachObject, ForEachTagged and FirstObject skip objects without a scene, so one
            // still awaiting its teardown is no longer found.
            object->scene_ = nullptr;
        }
    }
    FreeDestroyed();
    --destroyDepth_;
}

void World::FreeDestroyed() {
    if (!freePending_) {
        return;
    }
    freePending_ = false;
    // Only torn-down objects go: one marked during the last teardown waits for its own OnDestroy.
    std::erase_if(objects_, [this](const std::unique_ptr<SceneObject>& object) {
        if (object->tornDown_) {
            // The tag lists hold raw pointers, so an object must leave its list before it is
            // freed.
            Untag(*object);
        }
        return object->tornDown_;
    });
}

void World::NotifyApplicationPause(bool paused) {
    lifecycle_.Broadcast("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::NotifyApplicationQuit() {
    lifecycle_.Broadcast("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

// Raises std::logic_error when no world is current, even for a null target.
void Destroy(Object* target, float delay) {
    World::Current().Destroy(target, delay);
}

} // namespace engine
