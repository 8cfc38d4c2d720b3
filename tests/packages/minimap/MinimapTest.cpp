/*
 * Checks how a minimap keeps its centre, heading and marker list in step with objects in the
 * world. A test changes objects or registers markers, runs a Frame, and then reads what the map
 * copied from them. Two counts matter: markerCount() covers registered markers, while the markers
 * list is what the last frame put on the map, including the target's arrow.
 */
#include "support/TestWorld.h"

#include "engine/core/Transform.h"
#include "engine/math/QuaternionMath.h"
#include "engine/ui/Canvas.h"
#include "packages/minimap/Minimap.h"

using namespace engine;
using minimap::Minimap;

namespace {

class MinimapTest : public testing_support::WorldTest {
protected:
    SceneObject* canvas = [this] {
        SceneObject* object = Make("HUD");
        object->AddComponent<Canvas>();
        return object;
    }();
    // canvas has to stay declared above map: members are initialised in that order, and map's
    // object is made as its child.
    Minimap* map = Make("MiniMapCircle", canvas)->AddComponent<Minimap>();
    SceneObject* player = Make("Player");
};

TEST_F(MinimapTest, FollowsItsTargetEveryFrame) {
    map->followTarget = player;
    player->transform()->SetPosition({30, 0, -12});
    Frame();
    EXPECT_EQ(map->center, Vector3(30, 0, -12));
    SceneObject* truck = Make("Truck");
    truck->transform()->SetPosition({-5, 0, 5});
    map->followTarget = truck;
    Frame();
    EXPECT_EQ(map->center, Vector3(-5, 0, 5));
    Destroy(truck);
    Frame();
    // Losing the target does not move the map: the centre keeps the truck's last place.
    EXPECT_EQ(map->center, Vector3(-5, 0, 5));
}

TEST_F(MinimapTest, TurnsWithTheTargetOnlyWhenAsked) {
    map->followTarget = player;
    player->transform()->SetRotation(QuaternionMath::Euler(0, 90, 0));
    Frame();
    EXPECT_FLOAT_EQ(map->headingDegrees, 0.0f);
    map->rotateWithTarget = true;
    Frame();
    EXPECT_NEAR(map->headingDegrees, 90.0f, 1e-3f);
}

TEST_F(MinimapTest, MarkersFollowObjectsHideWhenInactiveAndGoWithThem) {
    map->showTargetArrow = false;
    SceneObject* site = Make("Site");
    site->transform()->SetPosition({10, 0, 0});
    map->AddMarker(*site, Color::Red());
    const int fixed = map->AddMarker(Vector3(0, 0, 50), Color::Blue());
    Frame();
    ASSERT_EQ(map->markers.size(), 2u);
    site->transform()->SetPosition({20, 0, 0});
    Frame();
    EXPECT_EQ(map->markers[0].position, Vector3(20, 0, 0));
    site->SetActive(false);
    Frame();
    // The site's marker came first, so once it is hidden the blue one moves up to index 0.
    ASSERT_EQ(map->markers.size(), 1u);
    EXPECT_EQ(map->markers[0].color, Color::Blue());
    // The site is active again before it is destroyed, so the marker lost below goes because of
    // the destruction and not because it was hidden.
    site->SetActive(true);
    Destroy(site);
    Frame();
    EXPECT_EQ(map->markerCount(), 1);
    EXPECT_TRUE(map->RemoveMarker(fixed));
    EXPECT_FALSE(map->RemoveMarker(fixed));
    Frame();
    EXPECT_TRUE(map->markers.empty());
}

TEST_F(MinimapTest, TheTargetShowsAsAnArrowInTheMiddle) {
    map->followTarget = player;
    player->transform()->SetPosition({3, 0, 4});
    player->transform()->SetRotation(QuaternionMath::Euler(0, 45, 0));
    Frame();
    ASSERT_EQ(map->markers.size(), 1u);
    EXPECT_EQ(map->markers[0].shape, MapView::MarkerShape::Arrow);
    EXPECT_NEAR(map->markers[0].headingDegrees, 45.0f, 1e-3f);
    // The arrow stands at the target's own position, which is also the map's centre, so it maps to
    // {0, 0}.
    EXPECT_EQ(map->WorldToMap(map->markers[0].position), Vector2(0, 0));
}

TEST_F(MinimapTest, RemovesEveryMarkerOfAnObject) {
    SceneObject* truck = Make("Truck");
    map->AddMarker(*truck, Color::Red());
    map->AddMarker(*truck, Color::White(), MapView::MarkerShape::Square);
    map->AddMarker(Vector3(1, 0, 1), Color::Blue());
    // Both of the truck's markers go in one call; the one at a fixed position belongs to no object
    // and stays.
    EXPECT_EQ(map->RemoveMarkers(*truck), 2);
    EXPECT_EQ(map->markerCount(), 1);
}

} // namespace
