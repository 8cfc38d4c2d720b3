/*
 * Puts the city's scenery together from boxes, cylinders, cones and spheres. Each public function
 * creates a new root object, hangs the visible parts under it and puts one or two simple colliders
 * on the root, so collision follows a rough outline and not the detail. The root's origin is at
 * ground level, with the heights of the parts measured up from it, so a caller can place a model
 * by its foot. Where a variant number is taken, it alone decides size and colour, and the same
 * number gives the same model again.
 */
#include "content/models/CityModels.h"

#include "content/models/DoorModels.h"
#include "content/models/ModelKit.h"
#include "content/models/Palette.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <string>

namespace content {

namespace {

using engine::Color;
using engine::Vector3;
using Kit = ModelKit;

// The order matters: Building and House index into this list, and House starts two entries further
// on.
constexpr Color kFacades[] = {Palette::kConcrete, Palette::kBrick, Palette::kPlaster, Palette::kSlate};
constexpr Color kCarPaints[] = {{0.15f, 0.3f, 0.6f},
                                {0.85f, 0.85f, 0.82f},
                                {0.2f, 0.2f, 0.22f},
                                {0.55f, 0.1f, 0.1f},
                                {0.3f, 0.45f, 0.3f}};

// Wraps any variant into the array, negative ones too. In C++ -1 % 4 is -1; adding 4 and taking
// the remainder again gives 3, the last entry of four.
template <typename T, std::size_t N> const T& Pick(const T (&options)[N], int variant) {
    return options[static_cast<std::size_t>(((variant % static_cast<int>(N)) + static_cast<int>(N)) %
                                            static_cast<int>(N))];
}

// Size and centre are in the object's own space, and the centre is that of the box: a box standing
// on the ground needs half its height as centre y.
void Collide(engine::SceneObject* object, const Vector3& size, const Vector3& centre) {
    auto* collider = object->AddComponent<engine::BoxCollider>();
    collider->SetSize(size);
    collider->SetCenter(centre);
}

/// Rows of dark windows on the front and back faces of a block.
void Windows(engine::SceneObject* parent, float width, float depth, int floors, float firstFloor) {
    const auto glass = Kit::Paint(Palette::kGlass, 0.9f);
    // About one column per 2.5 of width, and at least one. A width of 12 gives 4.8, cut to 4
    // columns.
    const int columns = std::max(1, static_cast<int>(width / 2.5f));
    const auto pane = Kit::Box({1.2f, 1.4f, 0.06f});
    for (int floor = 0; floor < floors; ++floor) {
        for (int column = 0; column < columns; ++column) {
            // Centres each pane in an equal share of the width: 4 columns on 12 give x = -4.5,
            // -1.5, 1.5 and 4.5.
            const float x =
                -width * 0.5f + (static_cast<float>(column) + 0.5f) * width / static_cast<float>(columns);
            const float y = firstFloor + (static_cast<float>(floor) + 0.55f) * CityModels::kStoreyHeight;
            for (float side : {-1.0f, 1.0f}) {
                // The pane is 0.06 thick and centred 0.02 outside the wall, so it is sunk in by
                // 0.01 and stands out by 0.05. Level with the wall, the two surfaces would
                // flicker. The front and back panes of one place share a name.
                Kit::Solid(parent, "Window " + std::to_string(floor) + "." + std::to_string(column), pane,
                           glass, {x, y, side * (depth * 0.5f + 0.02f)});
            }
        }
    }
}

} // namespace

engine::SceneObject* CityModels::Building(int floors, int variant) {
    // Zero or negative floors would give walls without height, so the building has at least one.
    floors = std::max(1, floors);
    // Widths are 12, 14 and 16 for variants 0, 1 and 2. As there are three widths and four
    // facades, a pair of width and colour first repeats after 12 variants, counting from zero.
    const float width = 12.0f + static_cast<float>(variant % 3) * 2.0f;
    const float depth = 10.0f;
    const float height = static_cast<float>(floors) * kStoreyHeight;
    engine::SceneObject* root = engine::SceneObject::Create("Building");
    root->SetTag(kBuildingTag);
    Kit::Solid(root, "Walls", Kit::Box({width, height, depth}), Kit::BurnablePaint(Pick(kFacades, variant)),
               {0.0f, height * 0.5f, 0.0f});
    Kit::Solid(root, "Roof", Kit::Box({width + 0.4f, 0.4f, depth + 0.4f}), Kit::Paint(Palette::kSlate),
               {0.0f, height + 0.2f, 0.0f});
    Kit::Solid(root, "Entrance", Kit::Box({2.0f, 2.6f, 0.1f}), Kit::Paint(Palette::kWood),
               {0.0f, 1.3f, depth * 0.5f + 0.05f});
    // Windows start one storey up and leave the ground floor to the entrance. A one-storey
    // building passes zero floors and gets none.
    Windows(root, width, depth, floors - 1, kStoreyHeight);
    // The box covers the walls only; the roof slab and its overhang of 0.2 lie outside it.
    Collide(root, {width, height, depth}, {0.0f, height * 0.5f, 0.0f});
    return root;
}

engine::SceneObject* CityModels::House(int variant) {
    engine::SceneObject* root = engine::SceneObject::Create("House");
    const float width = 8.0f;
    const float depth = 7.0f;
    const float wall = 3.2f;
    // The shift by two gives a house another facade than a building of the same variant: variant 0
    // is plaster here and concrete there.
    Kit::Solid(root, "Walls", Kit::Box({width, wall, depth}), Kit::BurnablePaint(Pick(kFacades, variant + 2)),
               {0.0f, wall * 0.5f, 0.0f});
    // A four-sided cone turned by 45 degrees is a hipped roof.
    Kit::Solid(root, "Roof", Kit::Cone({width * 1.5f, 2.4f, depth * 1.5f}, Vector3(0.0f), 4),
               Kit::BurnablePaint(Palette::kRoof), {0.0f, wall, 0.0f}, {0.0f, 45.0f, 0.0f});
    engine::SceneObject* door = DoorModels::Hinged(kFrontDoor, 1.1f, 2.2f, Palette::kWood);
    // False keeps the door's local pose instead of its world pose; the position set next is then
    // relative to the house, on the front wall.
    door->transform()->SetParent(root->transform(), false);
    door->transform()->SetLocalPosition({0.0f, 0.0f, depth * 0.5f});
    Kit::Solid(root, "Chimney", Kit::Box({0.6f, 1.6f, 0.6f}), Kit::Paint(Palette::kBrick),
               {2.2f, wall + 1.4f, -1.0f});
    Windows(root, width, depth, 1, 0.0f);
    // The box reaches 1 above the walls, to 4.2, so it takes in the lower part of the roof as
    // well.
    Collide(root, {width, wall + 1.0f, depth}, {0.0f, (wall + 1.0f) * 0.5f, 0.0f});
    return root;
}

engine::SceneObject* CityModels::Tree(int variant) {
    engine::SceneObject* root = engine::SceneObject::Create("Tree");
    // Odd variants are conifers. A negative odd number gives a remainder of -1 and so becomes a
    // broadleaf tree.
    const bool conifer = variant % 2 == 1;
    const float trunk = conifer ? 1.6f : 2.2f;
    Kit::Solid(root, "Trunk", Kit::Cylinder({0.35f, trunk, 0.35f}, Vector3(0.0f), 7),
               Kit::BurnablePaint(Palette::kBark), {0.0f, trunk * 0.5f, 0.0f});
    const auto leaves = Kit::BurnablePaint(conifer ? Palette::kLeafDark : Palette::kLeaf);
    if (conifer) {
        for (int tier = 0; tier < 3; ++tier) {
            // The tiers shrink from 3.0 to 2.2 to 1.4 while rising by 1.2 each. A cone is 2.0
            // high, so neighbours overlap by 0.8 and the crown shows no gaps.
            const float size = 3.0f - static_cast<float>(tier) * 0.8f;
            Kit::Solid(root, "Crown " + std::to_string(tier), Kit::Cone({size, 2.0f, size}, Vector3(0.0f), 7),
                       leaves, {0.0f, trunk - 0.3f + static_cast<float>(tier) * 1.2f, 0.0f});
        }
    } else {
        Kit::Solid(root, "Crown", Kit::Sphere({3.2f, 2.8f, 3.2f}), leaves, {0.0f, trunk + 1.1f, 0.0f});
        Kit::Solid(root, "Crown Side", Kit::Sphere({2.0f, 1.8f, 2.0f}), leaves, {0.9f, trunk + 0.5f, 0.5f});
    }
    // A thin capsule around the trunk, reaching 1.5 above it: 3.1 high for a conifer, 3.7
    // otherwise. The wide crown does not collide, so one can walk beneath its edges.
    auto* collider = root->AddComponent<engine::CapsuleCollider>();
    collider->SetRadius(0.3f);
    collider->SetHeight(trunk + 1.5f);
    collider->SetCenter({0.0f, (trunk + 1.5f) * 0.5f, 0.0f});
    return root;
}

engine::SceneObject* CityModels::TrashBin() {
    engine::SceneObject* root = engine::SceneObject::Create("Trash Bin");
    Kit::Solid(root, "Bin", Kit::Box({0.7f, 1.0f, 0.7f}), Kit::BurnablePaint(Palette::kBinGreen),
               {0.0f, 0.5f, 0.0f});
    Kit::Solid(root, "Lid", Kit::Box({0.76f, 0.08f, 0.76f}), Kit::Paint(Palette::kTyre), {0.0f, 1.04f, 0.0f});
    for (float side : {-1.0f, 1.0f}) {
        // The turn by 90 degrees about z lays the cylinder's axis along x, as an axle would run.
        // With a diameter of 0.2 and a centre at 0.1 the wheel just touches the ground.
        Kit::Solid(root, side < 0 ? "Wheel Left" : "Wheel Right",
                   Kit::Cylinder({0.2f, 0.06f, 0.2f}, Vector3(0.0f), 8), Kit::Paint(Palette::kTyre),
                   {side * 0.3f, 0.1f, -0.3f}, {0.0f, 0.0f, 90.0f});
    }
    // At 1.1 high the box includes the lid, whose top is at 1.08.
    Collide(root, {0.7f, 1.1f, 0.7f}, {0.0f, 0.55f, 0.0f});
    return root;
}

engine::SceneObject* CityModels::ParkedCar(int variant) {
    engine::SceneObject* root = engine::SceneObject::Create("Parked Car");
    // Odd variants are estates, with a longer body and a cabin that takes 0.65 of the length
    // instead of half. Since five paints are used in turn, a pair of shape and paint first repeats
    // after ten variants, counting from zero.
    const bool estate = variant % 2 == 1;
    const float length = estate ? 4.6f : 4.2f;
    const auto paint = Kit::BurnablePaint(Pick(kCarPaints, variant));
    Kit::Solid(root, "Body", Kit::Box({1.8f, 0.7f, length}), paint, {0.0f, 0.65f, 0.0f});
    Kit::Solid(root, "Cabin", Kit::Box({1.6f, 0.6f, estate ? length * 0.65f : length * 0.5f}), paint,
               {0.0f, 1.3f, estate ? -0.3f : -0.1f});
    const auto glass = Kit::Paint(Palette::kGlass, 0.9f);
    // The z value is the cabin's centre plus half its length plus half the glass: for the estate
    // -0.3 + 1.495 + 0.02 = 1.215. The cabin's length and offset above are repeated here, so
    // change them together.
    Kit::Solid(root, "Windscreen", Kit::Box({1.5f, 0.45f, 0.04f}), glass,
               {0.0f, 1.3f, (estate ? -0.3f : -0.1f) + (estate ? length * 0.325f : length * 0.25f) + 0.02f});
    const auto tyre = Kit::Paint(Palette::kTyre);
    const auto wheel = Kit::Cylinder({0.64f, 0.24f, 0.64f}, Vector3(0.0f), 10);
    for (float side : {-1.0f, 1.0f}) {
        for (float end : {-1.0f, 1.0f}) {
            // The wheels sit 0.8 in from either end of the body: at 1.5 from the middle for the
            // estate and 1.3 for the shorter car.
            Kit::Solid(root,
                       std::string("Wheel ") + (end > 0 ? "Front" : "Rear") + (side < 0 ? " Left" : " Right"),
                       wheel, tyre, {side * 0.85f, 0.32f, end * (length * 0.5f - 0.8f)}, {0.0f, 0.0f, 90.0f});
        }
    }
    // Spans from 0.2 to 1.6 in height: its top is level with the cabin roof and its underside is
    // clear of the ground.
    Collide(root, {1.8f, 1.4f, length}, {0.0f, 0.9f, 0.0f});
    return root;
}

engine::SceneObject* CityModels::Branch() {
    engine::SceneObject* root = engine::SceneObject::Create("Branch");
    const auto bark = Kit::BurnablePaint(Palette::kBark);
    // Turned 90 degrees about x, the limb lies on its side, which is why the collision box below
    // is long in z and only 0.5 high.
    Kit::Solid(root, "Limb", Kit::Cylinder({0.25f, 3.0f, 0.25f}, Vector3(0.0f), 6), bark, {0.0f, 0.15f, 0.0f},
               {90.0f, 20.0f, 0.0f});
    Kit::Solid(root, "Twig 0", Kit::Cylinder({0.1f, 1.0f, 0.1f}, Vector3(0.0f), 5), bark, {0.3f, 0.3f, 0.6f},
               {60.0f, 70.0f, 0.0f});
    Kit::Solid(root, "Twig 1", Kit::Cylinder({0.1f, 0.8f, 0.1f}, Vector3(0.0f), 5), bark,
               {-0.3f, 0.3f, -0.7f}, {60.0f, -60.0f, 0.0f});
    Kit::Solid(root, "Leaves", Kit::Sphere({0.9f, 0.5f, 0.9f}), Kit::BurnablePaint(Palette::kLeaf),
               {0.5f, 0.35f, 1.3f});
    Collide(root, {1.2f, 0.5f, 3.2f}, {0.0f, 0.25f, 0.0f});
    return root;
}

engine::SceneObject* CityModels::PowerTransformer() {
    engine::SceneObject* root = engine::SceneObject::Create("Power Transformer");
    const auto steel = Kit::BurnablePaint(Palette::kSteel);
    Kit::Solid(root, "Plinth", Kit::Box({3.2f, 0.3f, 2.4f}), Kit::Paint(Palette::kConcrete),
               {0.0f, 0.15f, 0.0f});
    Kit::Solid(root, "Tank", Kit::Box({2.0f, 1.8f, 1.4f}), steel, {0.0f, 1.2f, 0.0f});
    for (int fin = 0; fin < 5; ++fin) {
        // Five fins from -0.8 to 0.8. At z = 0.95 and 0.5 deep, their inner edge is at 0.7,
        // exactly on the tank's face.
        Kit::Solid(root, "Fin " + std::to_string(fin), Kit::Box({0.06f, 1.4f, 0.5f}), steel,
                   {-0.8f + static_cast<float>(fin) * 0.4f, 1.1f, 0.95f});
    }
    const auto porcelain = Kit::Paint(Palette::kWhite, 0.8f);
    for (int i = 0; i < 3; ++i) {
        // The tank's top is at 2.1; an insulator 0.6 high centred at 2.4 stands right on it.
        Kit::Solid(root, "Insulator " + std::to_string(i),
                   Kit::Cylinder({0.18f, 0.6f, 0.18f}, Vector3(0.0f), 8), porcelain,
                   {-0.6f + static_cast<float>(i) * 0.6f, 2.4f, 0.0f});
    }
    // On the face opposite the fins, just in front of the tank wall at -0.7.
    Kit::Solid(root, "Warning Sign", Kit::Box({0.4f, 0.4f, 0.03f}), Kit::Paint(Palette::kWarning),
               {0.0f, 1.3f, -0.72f});
    const auto post = Kit::Paint(Palette::kChrome);
    for (float x : {-1.8f, 1.8f}) {
        for (float z : {-1.5f, 1.5f}) {
            Kit::Solid(root, "Fence Post", Kit::Box({0.08f, 1.8f, 0.08f}), post, {x, 0.9f, z});
        }
    }
    // The box matches the square of the fence posts, 1.8 and 1.5 from the middle, so the space
    // between posts and tank is closed although no fence is drawn. Its height of 2.8 clears the
    // insulators, which end at 2.7.
    Collide(root, {3.6f, 2.8f, 3.0f}, {0.0f, 1.4f, 0.0f});
    return root;
}

engine::SceneObject* CityModels::FireStation() {
    engine::SceneObject* root = engine::SceneObject::Create("Fire Station");
    const float width = 16.0f;
    const float depth = 12.0f;
    const float height = 6.0f;
    Kit::Solid(root, "Engine Hall", Kit::Box({width, height, depth}), Kit::Paint(Palette::kBrick),
               {0.0f, height * 0.5f, 0.0f});
    Kit::Solid(root, "Roof", Kit::Box({width + 0.6f, 0.5f, depth + 0.6f}), Kit::Paint(Palette::kSlate),
               {0.0f, height + 0.25f, 0.0f});
    // Bays are centred at -5, 0 and 5. Doors 4 wide leave 1 of wall between them, and the bay
    // number at the end of the name tells them apart.
    for (int bay = 0; bay < 3; ++bay) {
        engine::SceneObject* door =
            DoorModels::RollUp(kHallDoor + std::to_string(bay), 4.0f, 4.4f, Palette::kFireRed);
        door->transform()->SetParent(root->transform(), false);
        door->transform()->SetLocalPosition({-5.0f + static_cast<float>(bay) * 5.0f, 0.0f, depth * 0.5f});
    }
    // The crew's own door, on the side the firefighter starts from.
    engine::SceneObject* side = DoorModels::Hinged(kSideDoor, 1.1f, 2.3f, Palette::kFireRed);
    side->transform()->SetParent(root->transform(), false);
    side->transform()->SetLocalPosition({width * 0.5f, 0.0f, depth * 0.5f - 2.0f});
    // Turns the door from the front wall's direction to that of the side wall at x = 8.
    side->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    Kit::Solid(root, "Sign", Kit::Box({8.0f, 0.8f, 0.1f}), Kit::Paint(Palette::kWhite),
               {0.0f, 5.2f, depth * 0.5f + 0.06f});
    // The tower rises from the hall's back corner: standing beside the hall it would stick out of
    // the station's footprint into the street the trucks leave by.
    const engine::Vector3 tower{width * 0.5f - 1.5f, 6.0f, -depth * 0.5f + 1.5f};
    // Centred at x = 6.5 and z = -4.5 and 3 wide, the tower ends at 8 and -6, flush with the
    // hall's outer walls. Its centre is at 6, so it runs from the ground to 12.
    Kit::Solid(root, "Hose Tower", Kit::Box({3.0f, 12.0f, 3.0f}), Kit::Paint(Palette::kBrick), tower);
    // The apron reaches from the front wall at z = 6 out to 16; the spawn place lies at its
    // middle, slightly above the surface. It has no collider here.
    Kit::Solid(root, "Apron", Kit::Box({width, 0.05f, 10.0f}), Kit::Paint(Palette::kConcrete),
               {0.0f, 0.025f, depth * 0.5f + 5.0f});
    // Trucks leave the middle bay facing the street.
    Kit::Node(root, kSpawnPlace, {0.0f, 0.1f, depth * 0.5f + 5.0f});
    Collide(root, {width, height, depth}, {0.0f, height * 0.5f, 0.0f});
    // The hall's box ends at 6, so the upper half of the tower needs a second one.
    auto* towerCollider = root->AddComponent<engine::BoxCollider>();
    towerCollider->SetSize({3.0f, 12.0f, 3.0f});
    towerCollider->SetCenter(tower);
    return root;
}

} // namespace content
