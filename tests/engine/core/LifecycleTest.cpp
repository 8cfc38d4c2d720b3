/*
 * Checks the order and timing of component hooks over an object's life, from waking to
 * destruction, and that a world service outlasts the objects using it. Probes write "name:Hook"
 * entries into the fixture's journal, which tests compare with an expected sequence; small local
 * components count calls or destroy things from inside a hook. References show whether an object
 * is gone. When a call is made matters: destroying from outside a frame can act at once, while
 * doing so from a running hook waits for the frame's end.
 */
#include "support/TestWorld.h"

#include "engine/scene/Templates.h"

#include <algorithm>

using namespace engine;
using testing_support::Probe;

namespace {

class LifecycleTest : public testing_support::WorldTest {
protected:
    // Returns the journal without the entries of the given hooks, in the original order. The colon
    // is part of the match, so "Update" drops "a:Update" but not "a:FixedUpdate" or
    // "a:LateUpdate", which have to be named themselves.
    std::vector<std::string> Without(const std::vector<std::string>& hooks) const {
        std::vector<std::string> kept;
        for (const auto& entry : journal) {
            bool drop = false;
            for (const auto& hook : hooks) {
                drop = drop || entry.ends_with(":" + hook);
            }
            if (!drop) {
                kept.push_back(entry);
            }
        }
        return kept;
    }
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    auto* object = Make("a");
    object->AddComponent<Probe>(&journal);
    // On an active object Awake and OnEnable have run by the time AddComponent returns, while
    // Start waits for the next frame.
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));
    Frame();
    // FixedUpdate is left out because fixed steps do not line up with frames, so a given frame may
    // hold none.
    EXPECT_EQ(Without({"FixedUpdate"}),
              (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
    journal.clear();
    Frame();
    EXPECT_EQ(Without({"FixedUpdate"}), (Journal{"a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationChangesCallEnableAndDisableOnly) {
    auto* parent = Make("parent");
    auto* child = Make("child", parent);
    child->AddComponent<Probe>(&journal);
    Frame();
    journal.clear();

    // The child stops although its own flag stays set, because an inactive ancestor is enough.
    // Waking happens once, so switching back on brings OnEnable but no second Awake or Start.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    Frame();
    parent->SetActive(true);
    Frame();
    EXPECT_EQ(Without({"FixedUpdate", "Update", "LateUpdate"}),
              (Journal{"child:OnDisable", "child:OnEnable"}));

    journal.clear();
    child->GetComponent<Probe>()->SetEnabled(false);
    Frame();
    // The journal is compared unfiltered: a disabled component gets no update hooks either, so a
    // whole frame adds nothing after OnDisable.
    EXPECT_EQ(journal, (Journal{"child:OnDisable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto* object = Make("sleeper");
    object->SetActive(false);
    object->AddComponent<Probe>(&journal);
    Frames(3);
    EXPECT_TRUE(journal.empty());
    object->SetActive(true);
    Frame();
    EXPECT_EQ(Without({"FixedUpdate", "Update", "LateUpdate"}),
              (Journal{"sleeper:Awake", "sleeper:OnEnable", "sleeper:Start"}));
}

TEST_F(LifecycleTest, FixedUpdateRunsOncePerFixedStepOfScaledTime) {
    auto* object = Make("physics");
    object->AddComponent<Probe>(&journal);
    Simulate(1.0f);
    // One second is 60 frames but 50 fixed steps, 0.02 s each. At time scale 0 no fixed step falls
    // due, while Update still runs once a frame.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "physics:FixedUpdate"), 50);

    journal.clear();
    Time::SetTimeScale(0.0f);
    Simulate(1.0f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "physics:FixedUpdate"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "physics:Update"), 60);
}

// Looks for a Probe from within Awake. The template adds this component before the Probe, so it
// finds one only if waking waits until the whole object is built.
class NeedsSibling : public Component {
public:
    bool sawSibling = false;
    void Awake() override { sawSibling = GetComponent<Probe>() != nullptr; }
};

TEST_F(LifecycleTest, TemplateCopiesWakeOnlyOnceFullyBuilt) {
    world.templates().Register("pair", [this] {
        auto* root = SceneObject::Create("pair");
        root->AddComponent<NeedsSibling>();
        root->AddComponent<Probe>(&journal);
        auto* child = SceneObject::Create("child", root);
        child->AddComponent<Probe>(&journal);
        return root;
    });
    auto* copy = Instantiate(Template("pair"), Vector3(1, 2, 3), Quaternion(1, 0, 0, 0));
    EXPECT_TRUE(copy->GetComponent<NeedsSibling>()->sawSibling);
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
    // The root finishes both of its hooks before the child begins, so a parent is awake and
    // enabled by the time its child wakes.
    EXPECT_EQ(journal, (Journal{"pair:Awake", "pair:OnEnable", "child:Awake", "child:OnEnable"}));
    // An unknown name can be held and tested, giving false; it throws only when instantiated.
    EXPECT_THROW(Instantiate(Template("missing")), MissingReferenceError);
    EXPECT_FALSE(Template("missing"));
    EXPECT_TRUE(Template("pair"));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
    auto* parent = Make("parent");
    auto* child = Make("child", parent);
    child->AddComponent<Probe>(&journal);
    Ref<SceneObject> parentRef(parent);
    Ref<SceneObject> childRef(child);

    struct Destroyer : Component {
        Ref<SceneObject> target;
        bool sawTargetAfterDestroy = false;
        void Update() override {
            if (target) {
                // The frame is still running, so the target is only marked for destruction and the
                // reference still tests true on the next line.
                Destroy(target.Get());
                sawTargetAfterDestroy = static_cast<bool>(target);
            }
        }
    };
    auto* destroyer = Make("destroyer")->AddComponent<Destroyer>();
    destroyer->target = parent;
    Frame();
    EXPECT_TRUE(destroyer->sawTargetAfterDestroy);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(journal.back(), "child:OnDestroy");
    // Destroying the parent took the child with it. Using the emptied reference throws instead of
    // reaching an object that no longer exists.
    EXPECT_THROW(childRef->name(), MissingReferenceError);
}

TEST_F(LifecycleTest, PhasesStillReachEveryOverriddenHookAfterIdleNeighboursAreCompactedAway) {
    // Components with nothing to do in a phase sit between busy ones; destroying some of them
    // moves the busy ones to other slots, and each must keep its own hooks.
    struct UpdateOnly : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    struct LateOnly : Component {
        int lates = 0;
        void LateUpdate() override { ++lates; }
    };
    struct Idle : Component {};
    std::vector<SceneObject*> idle;
    for (int i = 0; i < 3; ++i) {
        idle.push_back(Make("idle " + std::to_string(i)));
        idle.back()->AddComponent<Idle>();
    }
    auto* updater = Make("updater")->AddComponent<UpdateOnly>();
    idle.push_back(Make("idle 3"));
    idle.back()->AddComponent<Idle>();
    auto* late = Make("late")->AddComponent<LateOnly>();
    Make("probe")->AddComponent<Probe>(&journal);
    Frames(2);
    // The first idle object was made before both counters and the last one between them, so their
    // removal leaves gaps at different places.
    Destroy(idle[0]);
    Destroy(idle[3]);
    Frame();
    journal.clear();
    Frames(2);
    // Two frames before the removal, one that carries on after it and two more make 5. The journal
    // was cleared before the last two, so the probe shows 2.
    EXPECT_EQ(updater->updates, 5);
    EXPECT_EQ(late->lates, 5);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "probe:Update"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "probe:LateUpdate"), 2);
    // Added after the compaction, into the slots the idle ones left.
    auto* lateComer = Make("late comer")->AddComponent<UpdateOnly>();
    Frames(2);
    EXPECT_EQ(lateComer->updates, 2);
    EXPECT_EQ(updater->updates, 7);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
    Ref<SceneObject> object(Make("temporary"));
    Destroy(object.Get(), 0.5f);
    // At 0.4 s the 0.5 s delay has not run out; the next 0.2 s takes the total to 0.6 and past it.
    Simulate(0.4f);
    EXPECT_TRUE(object);
    Simulate(0.2f);
    EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    auto* object = Make("host");
    auto* probe = object->AddComponent<Probe>(&journal);
    Ref<Probe> ref(probe);
    // No frame is running, so the component goes at once, with OnDisable ahead of OnDestroy. Start
    // is absent from the journal because no frame ran after the component was added.
    Destroy(probe);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(journal, (Journal{"host:Awake", "host:OnEnable", "host:OnDisable", "host:OnDestroy"}));
}

// Destroys its own object from a lifecycle hook, the way one-of-a-kind managers remove duplicates.
struct SelfDestroyer : Component {
    // Counts the instances that still reported themselves enabled after asking to be destroyed. It
    // is static so that it can be read once they are gone, and it keeps its value until the test
    // resets it.
    static inline int stillUsableAfterDestroy = 0;
    void Awake() override {
        Destroy(gameObject());
        stillUsableAfterDestroy += enabled() ? 1 : 0; // must still be safe to touch
    }
};

// Destroys another object from OnDestroy, the way owners clean up what they created.
struct Owner : Component {
    Ref<SceneObject> owned;
    void OnDestroy() override { Destroy(owned.Get()); }
};

TEST_F(LifecycleTest, DestroyFromAwakeBetweenFramesWaitsForTheFrameEnd) {
    // Added directly: the returned component and its object stay usable until the frame ends.
    SelfDestroyer::stillUsableAfterDestroy = 0;
    Ref<SceneObject> direct(Make("direct"));
    // Awake asks for destruction before AddComponent has returned. Acting on it at once would hand
    // back a dangling pointer, so the request waits even though no frame is running.
    auto* added = direct->AddComponent<SelfDestroyer>();
    EXPECT_EQ(SelfDestroyer::stillUsableAfterDestroy, 1);
    EXPECT_TRUE(added->gameObject()->destroyRequested());

    // Built from a template: the same for the copy.
    world.templates().Register("duplicate", [] {
        auto* root = SceneObject::Create("duplicate");
        root->AddComponent<SelfDestroyer>();
        SceneObject::Create("part", root);
        return root;
    });
    Ref<SceneObject> copy(Instantiate(Template("duplicate")));
    // One count from the component added directly and one from the copy; registering the template
    // wakes nothing.
    EXPECT_EQ(SelfDestroyer::stillUsableAfterDestroy, 2);
    EXPECT_TRUE(copy);

    Frame();
    EXPECT_FALSE(direct);
    EXPECT_FALSE(copy);
}

TEST_F(LifecycleTest, OwnersDestroyWhatTheyOwnAtEveryKindOfTeardown) {
    // Hands back references and not pointers, because the owner and its effect may both be gone by
    // the time the test looks at them.
    auto makePair = [this](const std::string& name) {
        auto* owner = Make(name)->AddComponent<Owner>();
        owner->owned = Make(name + " effect");
        return std::pair{Ref<Owner>(owner), Ref<SceneObject>(owner->owned)};
    };
    auto [betweenFrames, betweenFramesOwned] = makePair("between frames");
    // Outside a frame the owner is destroyed at once, and the destruction its OnDestroy asks for
    // must also be complete when this call returns.
    Destroy(betweenFrames->gameObject());
    EXPECT_FALSE(betweenFramesOwned);

    auto [inFrame, inFrameOwned] = makePair("in frame");
    struct Killer : Component {
        Ref<SceneObject> target;
        void Update() override { Destroy(target.Get()); }
    };
    Make("killer")->AddComponent<Killer>()->target = inFrame->gameObject();
    // The owner dies at the end of this frame, and its OnDestroy asks for another destruction
    // while the first is being carried out. That nested request must be met in the same frame and
    // not left for the next.
    Frame();
    EXPECT_FALSE(inFrameOwned);

    // At shutdown every owner's OnDestroy destroys objects that are themselves being torn down.
    makePair("at shutdown");
    // Nothing is asserted about these pairs: what counts is that tearing down the world after the
    // test runs to completion.
    makePair("at shutdown 2");
}

struct Follower : Component {
    Ref<Transform> target;
    int updates = 0;
    void Update() override {
        // Counted first, because the test leaves the target unset and reading it below throws,
        // which ends the callback.
        ++updates;
        (void)target->position();
    }
};

struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(LifecycleTest, MissingReferenceEndsOnlyThatCallback) {
    LogCapture log;
    auto* broken = Make("Broken")->AddComponent<Follower>();
    auto* counter = Make("Healthy")->AddComponent<Counter>();
    Frames(3);
    // A throwing component is not switched off: three frames give three calls and three log lines,
    // each naming the component type, the object and the hook. The other component keeps its full
    // count.
    EXPECT_EQ(broken->updates, 3);
    EXPECT_EQ(counter->updates, 3);
    EXPECT_EQ(log.Count("MissingReferenceError in Follower on 'Broken' (Update)"), 3);
}

} // namespace

namespace {
// Holds -1 until a service is destroyed. It lives outside the service because the destructor fills
// it in, after which the service's own count can no longer be read.
int unregisteredBeforeServiceDied = -1;

struct CountingService : engine::WorldService {
    explicit CountingService(engine::World&) {}
    ~CountingService() override { unregisteredBeforeServiceDied = unregistered; }
    int unregistered = 0;
};

class UsesService : public engine::Component {
public:
    // Reaches for the service while its object is being torn down, which works only if services
    // are still alive at that point.
    void OnDestroy() override { engine::World::Current().Service<CountingService>().unregistered += 1; }
};
} // namespace

TEST(WorldService, CreatedOnceAndOutlivesObjectsAtShutdown) {
    auto world = std::make_unique<engine::World>();
    CountingService& service = world->Service<CountingService>();
    EXPECT_EQ(&service, world->FindService<CountingService>());
    EXPECT_EQ(&service, &world->Service<CountingService>());
    engine::SceneObject::Create("user")->AddComponent<UsesService>();
    engine::SceneObject::Create("user 2")->AddComponent<UsesService>();
    // Runs both OnDestroy hooks and then the service's destructor, which saves the count, so 2
    // proves that order and 0 would mean the service went first. The service reference is dangling
    // from here on, so the test reads the saved value.
    world.reset();
    EXPECT_EQ(unregisteredBeforeServiceDied, 2);
}
