/*
 * Checks how a world finds its objects by tag, name, path and component type, and how it finds and
 * tears down its services. The object tests change tags, activity or lifetime and look again
 * straight away, because lookups have to reflect such changes without waiting for a frame. The
 * service test records what a service can still see from inside its own destructor.
 */
#include "support/TestWorld.h"

#include "engine/scene/Find.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

class WorldLookupTest : public testing_support::WorldTest {
protected:
    // Turns results into names so that a failed comparison prints readably. Order and repeats are
    // kept, and each pointer must be non-null.
    static std::vector<std::string> NamesOf(const std::vector<SceneObject*>& objects) {
        std::vector<std::string> names;
        for (const SceneObject* object : objects) {
            names.push_back(object->name());
        }
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(WorldLookupTest, TaggedObjectsAreFoundInCreationOrderWhateverOrderTheyWereTagged) {
    SceneObject* first = Make("first");
    SceneObject* second = Make("second");
    SceneObject* third = Make("third");
    // Tagged in the order third, first, second, so a list kept in tagging order would fail the
    // check below.
    third->SetTag("Door");
    first->SetTag("Door");
    second->SetTag("Door");
    EXPECT_EQ(NamesOf(Find::AllWithTag("Door")), (Names{"first", "second", "third"}));
    EXPECT_EQ(Find::WithTag("Door"), first);

    // Retagging takes second out of the old tag, and deactivating first hides it although it keeps
    // its tag, which leaves third alone.
    second->SetTag("FireHose");
    first->SetActive(false);
    EXPECT_EQ(NamesOf(Find::AllWithTag("Door")), (Names{"third"}));
    EXPECT_EQ(NamesOf(Find::AllWithTag("FireHose")), (Names{"second"}));
    EXPECT_EQ(Find::WithTag("Door"), third);

    third->SetTag("Untagged");
    EXPECT_TRUE(Find::AllWithTag("Door").empty());
    EXPECT_EQ(NamesOf(Find::AllWithTag("Untagged")), (Names{"third"}));
}

TEST_F(WorldLookupTest, DestroyedAndUnloadedObjectsLeaveTheirTag) {
    SceneObject* kept = Make("kept");
    kept->SetTag("Door");
    SceneObject* gone = Make("gone");
    gone->SetTag("Door");
    SceneObject* child = Make("child", gone);
    child->SetTag("Door");
    // The destroyed object and its child must vanish from lookups at once, before the next frame
    // as well as after it.
    Destroy(gone);
    EXPECT_EQ(NamesOf(Find::AllWithTag("Door")), (Names{"kept"}));
    Frame();
    EXPECT_EQ(NamesOf(Find::AllWithTag("Door")), (Names{"kept"}));
    // A new object may reuse the freed memory; it must not show up under the old tag.
    SceneObject* fresh = Make("fresh");
    EXPECT_EQ(NamesOf(Find::AllWithTag("Door")), (Names{"kept"}));
    fresh->SetTag("Door");
    EXPECT_EQ(NamesOf(Find::AllWithTag("Door")), (Names{"kept", "fresh"}));
}

TEST_F(WorldLookupTest, FirstOfTypeAndByNameStopAtTheFirstLiveMatch) {
    // Three objects share one name and component type. The oldest is inactive, so the normal
    // lookups must skip it and settle on the second, while the variant that includes inactive
    // objects returns the oldest.
    SceneObject* hidden = Make("holder");
    hidden->AddComponent<testing_support::Probe>(&journal);
    hidden->SetActive(false);
    SceneObject* shown = Make("holder");
    auto* probe = shown->AddComponent<testing_support::Probe>(&journal);
    Make("holder")->AddComponent<testing_support::Probe>(&journal);
    EXPECT_EQ(Find::ObjectOfType<testing_support::Probe>(), probe);
    EXPECT_EQ(Find::ObjectOfTypeIncludingInactive<testing_support::Probe>()->gameObject(), hidden);
    EXPECT_EQ(Find::ByName("holder"), shown);
    Make("leaf", Make("root"));
    EXPECT_EQ(Find::ByName("root/leaf")->name(), "leaf");
    EXPECT_EQ(Find::ByName("root/none"), nullptr);
}

// Exists only to be a service that Keeper depends on.
class Ledger : public WorldService {
public:
    explicit Ledger(World& /*world*/) {}
};

// Set by the test before a Keeper can be destroyed, as the destructor writes through it without a
// null check. It lives outside the world so that the lines outlast it.
std::vector<std::string>* teardown = nullptr;

class Keeper : public WorldService {
public:
    // Asking for Ledger here creates it before Keeper is finished, which makes Ledger the older
    // service and so the one destroyed later.
    explicit Keeper(World& world) : world_(world) { world_.Service<Ledger>(); }
    ~Keeper() override {
        teardown->push_back(std::string("keeper sees ledger: ") +
                            (world_.FindService<Ledger>() ? "yes" : "no"));
        teardown->push_back(std::string("keeper sees itself: ") +
                            (world_.FindService<Keeper>() ? "yes" : "no"));
    }

private:
    World& world_;
};

TEST(WorldServiceLookup, ServicesGoNewestFirstAndAGoingServiceNoLongerFindsItself) {
    std::vector<std::string> lines;
    teardown = &lines;
    auto world = std::make_unique<World>();
    // FindService only looks and gives null for a service not yet made, whereas Service creates it
    // on demand.
    EXPECT_EQ(world->FindService<Keeper>(), nullptr);
    Keeper& keeper = world->Service<Keeper>();
    EXPECT_EQ(world->FindService<Keeper>(), &keeper);
    EXPECT_NE(world->FindService<Ledger>(), nullptr);
    // Destroying the world runs Keeper's destructor, which fills lines.
    world.reset();
    EXPECT_EQ(lines, (std::vector<std::string>{"keeper sees ledger: yes", "keeper sees itself: no"}));

    // A second world starts without the first one's services.
    World next;
    EXPECT_EQ(next.FindService<Keeper>(), nullptr);
    // The second world is still alive here but holds no Keeper, so nothing writes through the
    // cleared pointer.
    teardown = nullptr;
}

} // namespace
