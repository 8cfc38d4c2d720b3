/*
 * Checks that the lookup creates its component on demand, returns the same one while it lives,
 * finds one placed in the scene after a destruction and starts afresh in a new world.
 */
#include "game/core/Singleton.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

class Registry : public game::Singleton<Registry> {};

TEST(Singleton, CreatesFindsAndRefindsAfterDestruction) {
    engine::World world;
    Registry* created = Registry::Instance();
    EXPECT_EQ(created->name(), "[SINGLETON Registry]");
    EXPECT_EQ(Registry::Instance(), created);

    engine::Destroy(created->gameObject());
    auto* placed = engine::SceneObject::Create("Placed")->AddComponent<Registry>();
    EXPECT_EQ(Registry::Instance(), placed) << "a live component in the scene is found before creating one";
}

TEST(Singleton, DoesNotOutliveItsWorld) {
    {
        engine::World world;
        Registry::Instance();
        EXPECT_TRUE(Registry::HasInstance());
    }
    // The inner scope has destroyed the first world by now, so an instance reported here would be
    // a stale one.
    engine::World next;
    EXPECT_FALSE(Registry::HasInstance());
    EXPECT_EQ(Registry::Instance()->name(), "[SINGLETON Registry]");
}

} // namespace
