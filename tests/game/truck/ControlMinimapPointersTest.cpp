/*
 * Checks who the minimap follows and whether the truck's own marker is shown as the firefighter
 * gets in and out. Entering stores the truck's marker in a static pointer, and leaving uses that
 * pointer to show it again, so an entry has to come first.
 */
#include "game/truck/ControlMinimapPointers.h"

#include "support/TestWorld.h"

#include "packages/minimap/Minimap.h"

namespace {

using game::ControlMinimapPointers;

class ControlMinimapPointersTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // The static pointer would otherwise carry a marker from an earlier test into this one.
        ControlMinimapPointers::fireTrackPointer = nullptr;
        truck = Make("truck");
        marker = Make("truck marker", truck);
        marker->AddComponent<game::FireTrackMinimapPointer>();
        firefighter = Make("firefighter");
    }
    minimap::Minimap* Map() { return Make("minimap")->AddComponent<minimap::Minimap>(); }

    engine::SceneObject* truck = nullptr;
    engine::SceneObject* marker = nullptr;
    engine::SceneObject* firefighter = nullptr;
};

TEST_F(ControlMinimapPointersTest, EnteringFollowsTheTruckAndLeavingTheFirefighter) {
    minimap::Minimap* map = Map();
    ControlMinimapPointers::EnableDisableCarPointers(false, truck);
    EXPECT_EQ(map->followTarget.Get(), truck);
    EXPECT_FALSE(marker->activeSelf());

    // The firefighter has no marker below it, so the hidden one can be reached only through the
    // stored pointer.
    ControlMinimapPointers::EnableDisableCarPointers(true, firefighter);
    EXPECT_EQ(map->followTarget.Get(), firefighter);
    EXPECT_TRUE(marker->activeSelf());
}

TEST_F(ControlMinimapPointersTest, LeavingBeforeAnyEntryChangesNothing) {
    minimap::Minimap* map = Map();
    map->followTarget = firefighter;
    // No marker is stored yet, so the call must leave even the follow target alone.
    ControlMinimapPointers::EnableDisableCarPointers(true, truck);
    EXPECT_EQ(map->followTarget.Get(), firefighter);
    EXPECT_TRUE(marker->activeSelf());
}

TEST_F(ControlMinimapPointersTest, WithoutAMinimapTheMarkerStays) {
    ControlMinimapPointers::EnableDisableCarPointers(false, truck);
    EXPECT_TRUE(marker->activeSelf());
    // The marker is remembered although no map exists to follow the truck.
    EXPECT_EQ(ControlMinimapPointers::fireTrackPointer.Get(),
              marker->GetComponent<game::FireTrackMinimapPointer>());
}

} // namespace
