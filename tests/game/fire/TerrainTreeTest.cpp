/*
 * Terrain trees near an enabled fire trigger are swapped for live, flammable copies, and the tests
 * follow a tree through hiding, return, burning out and quitting. A hidden tree has width and
 * height 0 while its copy hangs under the runtime tree parent. Tests set the tree instances first,
 * then start the checks and step time past a whole second, since swaps and returns happen at those
 * checks. The last tests cover a proxy that is removed together with its mask unless it burns.
 */
#include "game/fire/CindralTerrain.h"
#include "game/fire/TreeUnMasker.h"

#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "game/fire/FireTestScene.h"

#include <algorithm>
#include <memory>

namespace {

using engine::Vector3;

constexpr const char* kPine = "Pine";
constexpr const char* kRock = "Rock";

class TerrainTreeTest : public fire_testing::FireTestScene {
protected:
    engine::SceneObject* treeParent = nullptr;
    std::shared_ptr<engine::TerrainData> data;
    Cindral::CindralTerrain* trees = nullptr;

    void SetUp() override {
        // The probe writes "Pine:Awake" to the journal, so a test can count how many pines were
        // woken.
        world.templates().Register(kPine, [this] {
            engine::SceneObject* pine = engine::SceneObject::Create(kPine);
            pine->AddComponent<testing_support::Probe>(&journal);
            pine->AddComponent<engine::BoxCollider>();
            pine->AddComponent<Cindral::FlammableObject>();
            return pine;
        });
        world.templates().Register(kRock, [] {
            engine::SceneObject* rock = engine::SceneObject::Create(kRock);
            rock->AddComponent<engine::BoxCollider>();
            return rock;
        });
        // Must exist before the flame engine is made, whose callback reads its transform. Copies
        // appear as its children, where Copies() finds them.
        treeParent = Make("Runtime Trees");
        MakeFlameEngine(
            [this](Cindral::FlameEngine& flames) { flames.runTimeTreeParent = treeParent->transform(); });

        // 100 x 10 x 100 m with its corner at (-50, 1, -50): a tree at (0.5, 0.1, 0.5) stands at (0, 2, 0).
        engine::SceneObject* ground = Make("Terrain");
        ground->transform()->SetPosition({-50.0f, 1.0f, -50.0f});
        data = std::make_shared<engine::TerrainData>();
        data->size = {100.0f, 10.0f, 100.0f};
        // A tree's prototypeIndex counts into this list: 0 is the pine, 1 the rock, and the 7 used
        // in a later test has no entry.
        data->treePrototypes = {{kPine}, {kRock}};
        ground->AddComponent<engine::Terrain>()->terrainData = data;
    }

    /// The tree check on the trigger parent, its first run after one second.
    void StartTreeChecks() {
        trees = triggerParent->AddComponent<Cindral::CindralTerrain>();
        Frame();
    }

    // x and z are fractions of the terrain size, so 0.01 is one metre. The default scales differ
    // from 1 and from each other, which exposes a lost or swapped size.
    static engine::TreeInstance Tree(float x, float z, int prototype, float width = 1.5f,
                                     float height = 2.0f) {
        engine::TreeInstance tree;
        tree.position = {x, 0.1f, z};
        tree.widthScale = width;
        tree.heightScale = height;
        tree.rotation = 1.0f;
        tree.color = {0.2f, 0.6f, 0.3f, 1.0f};
        tree.prototypeIndex = prototype;
        return tree;
    }

    /// A bare fire trigger under the trigger parent, as a burning object leaves one.
    engine::SceneObject* MakeTrigger(const Vector3& position) {
        engine::SceneObject* trigger = Make("Trigger", triggerParent);
        trigger->transform()->SetPosition(position);
        trigger->AddComponent<Cindral::FireTrigger>();
        return trigger;
    }

    /// Runs frames up to just past the next whole second, when the tree check runs.
    void NextCheck() {
        const float now = engine::Time::time();
        // At 0.82 s this runs for 0.23 s, up to 1.05 s. The added 1e-3 counts a time just under a
        // whole second as that second: from 1.9999 s the run goes on to 3.05 s and does not end at
        // 2.05 s.
        Simulate(std::floor(now + 1e-3f) + 1.05f - now);
    }

    engine::TreeInstance TreeAt(int index) const { return data->GetTreeInstance(index); }
    std::vector<engine::Transform*> Copies() const { return treeParent->transform()->children(); }
};

TEST_F(TerrainTreeTest, TreeNearAFireTriggerIsSwappedForALiveCopyAtTheNextCheck) {
    data->SetTreeInstances({Tree(0.5f, 0.5f, 0)});
    MakeTrigger({4.0f, 2.0f, 0.0f});
    StartTreeChecks();

    Simulate(0.8f);
    EXPECT_TRUE(Copies().empty()) << "nothing before the first check";
    NextCheck();

    ASSERT_EQ(Copies().size(), 1u);
    engine::Transform* copy = Copies()[0];
    EXPECT_NEAR(engine::VectorMath::Distance(copy->position(), Vector3(0.0f, 2.0f, 0.0f)), 0.0f, 1e-4f);
    // The tree instance stores radians and the copy reports degrees: 1 rad is 57.29578 degrees.
    EXPECT_NEAR(copy->eulerAngles().y, 57.29578f, 1e-3f);
    EXPECT_EQ(copy->localScale(), Vector3(1.5f, 2.0f, 1.5f));
    EXPECT_NE(copy->GetComponent<Cindral::FlammableObject>(), nullptr);
    // Hiding sets just the two scales to 0. Position, rotation and colour must survive so that the
    // tree can be shown again.
    const engine::TreeInstance hidden = TreeAt(0);
    EXPECT_EQ(hidden.widthScale, 0.0f);
    EXPECT_EQ(hidden.heightScale, 0.0f);
    EXPECT_EQ(hidden.position, Tree(0.5f, 0.5f, 0).position);
    EXPECT_EQ(hidden.rotation, 1.0f);
    EXPECT_EQ(hidden.color, Tree(0.5f, 0.5f, 0).color);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Pine:Awake"), 1)
        << "looking into the template must not wake a second copy";

    NextCheck();
    EXPECT_EQ(Copies().size(), 1u) << "one copy per tree";
}

TEST_F(TerrainTreeTest, TreeComesBackWithTheCopysSizeWhenTheTriggerGoesAway) {
    data->SetTreeInstances({Tree(0.5f, 0.5f, 0)});
    engine::SceneObject* trigger = MakeTrigger({4.0f, 2.0f, 0.0f});
    StartTreeChecks();
    NextCheck();
    ASSERT_EQ(Copies().size(), 1u);
    // Differs from the tree's original 1.5 and 2.0, so the restored values can be traced to the
    // copy.
    Copies()[0]->SetLocalScale({1.2f, 3.0f, 1.2f});

    engine::Destroy(trigger);
    NextCheck();

    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(TreeAt(0).widthScale, 1.2f);
    EXPECT_EQ(TreeAt(0).heightScale, 3.0f);
}

TEST_F(TerrainTreeTest, DisabledTriggersAndTriggersAtFiveMetresDoNotCount) {
    data->SetTreeInstances({Tree(0.5f, 0.5f, 0)});
    // The tree stands at (0, 2, 0), so this trigger is exactly 5 m away and the limit excludes it.
    // The next is 1 m away but disabled.
    MakeTrigger({5.0f, 2.0f, 0.0f});
    MakeTrigger({1.0f, 2.0f, 0.0f})->GetComponent<Cindral::FireTrigger>()->SetEnabled(false);
    StartTreeChecks();
    NextCheck();

    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(TreeAt(0).widthScale, 1.5f);
}

TEST_F(TerrainTreeTest, SwapsExactlyTheTreesCloserThanTheCheckDistanceToSomeTrigger) {
    std::vector<engine::TreeInstance> scattered;
    for (int i = 0; i < 400; ++i) {
        // 0.4 to 0.6 of 100 m, less 50, spreads the trees over -10 to 10 m, the same square as the
        // fires.
        scattered.push_back(Tree(engine::Random::Range(0.4f, 0.6f), engine::Random::Range(0.4f, 0.6f), 0));
    }
    data->SetTreeInstances(scattered);
    std::vector<Vector3> fires;
    for (int i = 0; i < 12; ++i) {
        fires.push_back({engine::Random::Range(-10.0f, 10.0f), engine::Random::Range(0.0f, 4.0f),
                         engine::Random::Range(-10.0f, 10.0f)});
        MakeTrigger(fires.back());
    }
    StartTreeChecks();
    NextCheck();

    int near = 0;
    for (int i = 0; i < 400; ++i) {
        // Worked out from the untouched input list, because a swap zeroes sizes in the terrain
        // data. The expected result tries the tree against the fires with a strict limit of 5 m.
        const Vector3 standsAt =
            data->size * scattered[static_cast<std::size_t>(i)].position + Vector3(-50, 1, -50);
        const bool expected = std::any_of(fires.begin(), fires.end(), [&](const Vector3& fire) {
            return engine::VectorMath::Distance(fire, standsAt) < 5.0f;
        });
        near += expected ? 1 : 0;
        EXPECT_EQ(TreeAt(i).widthScale == 0.0f, expected) << "tree " << i;
    }
    EXPECT_EQ(static_cast<int>(Copies().size()), near);
    // Guards against a pass in which no tree was near and nothing was swapped.
    EXPECT_GT(near, 0);
}

TEST_F(TerrainTreeTest, OnlyTreesWithFlammableTemplatesAreSwappedEachAtItsOwnIndex) {
    data->SetTreeInstances({Tree(0.5f, 0.5f, 0), Tree(0.51f, 0.5f, 1), Tree(0.9f, 0.9f, 0),
                            Tree(0.5f, 0.52f, 0), Tree(0.5f, 0.49f, 7)});
    engine::SceneObject* trigger = MakeTrigger({0.0f, 2.0f, 1.0f});
    StartTreeChecks();
    NextCheck();

    // Trees 0 and 3 are pines 1 m from the trigger at (0, 2, 1), so they go. Tree 1 is a rock,
    // tree 2 stands far off at (40, 2, 40) and tree 4 has no prototype, so these stay.
    const float expectedWidth[] = {0.0f, 1.5f, 1.5f, 0.0f, 1.5f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(TreeAt(i).widthScale, expectedWidth[i]) << "tree " << i;
    }
    ASSERT_EQ(Copies().size(), 2u);
    // Tree 3 has z = 0.52 * 100 - 50 = 2. Copies are numbered apart from trees, so copy 1 belongs
    // to tree 3 here.
    EXPECT_NEAR(Copies()[1]->position().z, 2.0f, 1e-4f) << "the second copy stands where tree 3 stood";

    engine::Destroy(trigger);
    NextCheck();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(TreeAt(i).widthScale, 1.5f) << "tree " << i;
    }
}

TEST_F(TerrainTreeTest, BurntOutCopyLeavesItsTreeHiddenForGood) {
    data->SetTreeInstances({Tree(0.5f, 0.5f, 0)});
    engine::SceneObject* trigger = MakeTrigger({0.0f, 2.0f, 2.5f});
    StartTreeChecks();
    NextCheck();
    ASSERT_EQ(Copies().size(), 1u);
    auto* copy = Copies()[0]->GetComponent<Cindral::FlammableObject>();
    copy->SetOnFireFromCenter();
    // Just before its own clean-up takes away its fire and the fire trigger that keeps the tree near.
    copy->onFireTimer = copy->burnOutStart_s + copy->burnOutLength_s + 6.9f;
    engine::Destroy(trigger);
    Frames(10);

    NextCheck();
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(TreeAt(0).widthScale, 0.0f);

    MakeTrigger({0.0f, 2.0f, 2.5f});
    NextCheck();
    EXPECT_TRUE(Copies().empty()) << "a burnt tree is never copied again";
    // Quitting restores trees that have a live copy. This one has none left, so its size must stay
    // 0.
    world.NotifyApplicationQuit();
    EXPECT_EQ(TreeAt(0).widthScale, 0.0f);
    EXPECT_EQ(TreeAt(0).heightScale, 0.0f);
}

TEST_F(TerrainTreeTest, QuitGivesEveryLiveCopysTreeItsSizeBack) {
    data->SetTreeInstances({Tree(0.5f, 0.5f, 0), Tree(0.5f, 0.52f, 0)});
    MakeTrigger({0.0f, 2.0f, 1.0f});
    StartTreeChecks();
    NextCheck();
    ASSERT_EQ(Copies().size(), 2u);
    // Copy 0 keeps its size, so each tree must get back the scales of its own copy, and without
    // waiting for another check.
    Copies()[1]->SetLocalScale({0.8f, 1.7f, 0.8f});

    world.NotifyApplicationQuit();

    EXPECT_EQ(TreeAt(0).widthScale, 1.5f);
    EXPECT_EQ(TreeAt(0).heightScale, 2.0f);
    EXPECT_EQ(TreeAt(1).widthScale, 0.8f);
    EXPECT_EQ(TreeAt(1).heightScale, 1.7f);
}

class TreeUnMaskerTest : public fire_testing::FireTestScene {
protected:
    void SetUp() override { MakeFlameEngine(); }
};

TEST_F(TreeUnMaskerTest, ColdProxyGoesWithItsMaskOnTheSixthFrame) {
    // A Ref tests false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::SceneObject> mask = Make("Mask");
    Cindral::FlammableObject* proxy = MakeCrate("Proxy", {0.0f, 0.5f, 0.0f});
    engine::Ref<engine::SceneObject> proxyObject = proxy->gameObject();
    auto* unmasker = proxyObject->AddComponent<Cindral::TreeUnMasker>();
    unmasker->mask = mask.Get();
    unmasker->flammable = proxy;

    Frames(5);
    EXPECT_TRUE(mask);
    EXPECT_TRUE(proxyObject);
    Frame();
    EXPECT_FALSE(mask);
    EXPECT_FALSE(proxyObject);
}

TEST_F(TreeUnMaskerTest, BurningProxyStays) {
    engine::Ref<engine::SceneObject> mask = Make("Mask");
    Cindral::FlammableObject* proxy = MakeCrate("Proxy", {0.0f, 0.5f, 0.0f});
    auto* unmasker = Make("Unmasker")->AddComponent<Cindral::TreeUnMasker>();
    unmasker->mask = mask.Get();
    unmasker->flammable = proxy;
    // The fire starts after four frames, before the sixth on which a cold proxy would go, and the
    // 30 frames that follow run well past it.
    Frames(4);
    proxy->SetOnFireFromCenter();

    Frames(30);

    EXPECT_TRUE(mask);
    EXPECT_TRUE(engine::Ref<Cindral::FlammableObject>(proxy));
}

} // namespace
