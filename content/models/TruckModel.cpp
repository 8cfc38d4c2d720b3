/*
 * Turns one row of a style table into a complete truck hierarchy. Build picks the row, creates the
 * root and the shared body and trim paints, then passes the same row to a helper for each group of
 * parts. The helpers never ask each other for positions: they line up because each derives its own
 * from the same length, width, height and cab length. Coordinates are local to the root, with the
 * ground at y 0, the front at plus half the length and the right side at positive x.
 */
#include "content/models/TruckModel.h"

#include "content/models/ModelKit.h"
#include "content/models/Palette.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/truck/CarPartProperties.h"

#include <memory>
#include <string>

namespace content {

namespace {

using engine::Vector3;
using Kit = ModelKit;

// Selects the bodywork behind the cab in Rear. Tender also opts out of the stripe the other styles
// share.
enum class Extra { Lockers, Tank, Ladder, Pickup, Tender };

// The measurements everything else is derived from. The rear section gets whatever length the cab
// leaves, so cabLength must stay below length. The cab's top ends 0.2 above height, which is why
// LightBar adds the same 0.2.
struct Style {
    const char* name;
    float length;
    float width;
    float height;
    float cabLength;
    int axles;
    engine::Color body;
    engine::Color trim;
    Extra extra;
};

// Row order is the variant number, so reordering rows changes which truck a given variant builds.
constexpr Style kStyles[TruckModel::kVariantCount] = {
    {"Pumper", 7.0f, 2.4f, 2.8f, 2.2f, 2, Palette::kFireRed, Palette::kWhite, Extra::Lockers},
    {"Tanker", 8.0f, 2.5f, 3.0f, 2.2f, 3, Palette::kFireRed, Palette::kChrome, Extra::Tank},
    {"Ladder", 9.5f, 2.5f, 2.9f, 2.4f, 3, Palette::kDeepRed, Palette::kWhite, Extra::Ladder},
    {"Rescue", 5.2f, 2.1f, 2.2f, 2.0f, 2, Palette::kLime, Palette::kFireRed, Extra::Pickup},
    {"Tender", 10.0f, 3.0f, 3.4f, 2.6f, 3, Palette::kSafetyYellow, Palette::kFireRed, Extra::Tender},
};

constexpr float kWheelDiameter = 1.05f;
constexpr float kChassisHeight = 0.55f;

void Wheels(engine::SceneObject* root, const Style& style) {
    engine::SceneObject* wheels = Kit::Node(root, "Wheels");
    const auto tyre = Kit::Paint(Palette::kTyre);
    const auto hub = Kit::Paint(Palette::kChrome, 0.7f);
    const auto mesh = Kit::Cylinder({kWheelDiameter, 0.35f, kWheelDiameter}, Vector3(0.0f), 12);
    // Slightly thicker than the tyre, 0.37 against 0.35, so the hub shows 0.01 on both faces
    // instead of being buried inside.
    const auto cap = Kit::Cylinder({0.5f, 0.37f, 0.5f}, Vector3(0.0f), 8);
    const float front = style.length * 0.5f - 1.3f;
    const float rear = -style.length * 0.5f + 1.4f;
    for (int axle = 0; axle < style.axles; ++axle) {
        // Axle 0 is the front one and the rest start at the rear and step forward by 1.3. For the
        // tanker, 8.0 long with three axles, that gives z 2.7, -2.6 and -1.3.
        const float z = axle == 0 ? front : rear + static_cast<float>(axle - 1) * 1.3f;
        for (float side : {-1.0f, 1.0f}) {
            const std::string name = "Wheel " + std::to_string(axle) + (side < 0 ? " Left" : " Right");
            // The cylinder stands upright by default, so a quarter turn about z lays it along the
            // axle. Half the diameter as height rests the tyre on the ground. The hub is a child
            // and inherits the turn.
            engine::SceneObject* wheel = Kit::Solid(
                wheels, name, mesh, tyre, {side * (style.width * 0.5f - 0.15f), kWheelDiameter * 0.5f, z},
                {0.0f, 0.0f, 90.0f});
            Kit::Solid(wheel, "Hub", cap, hub);
        }
    }
}

void Cab(engine::SceneObject* root, const Style& style, const std::shared_ptr<engine::Material>& body) {
    const float cabFront = style.length * 0.5f;
    const float cabCentre = cabFront - style.cabLength * 0.5f;
    const float cabHeight = style.height - kChassisHeight;
    // The pumper's cab is 2.8 - 0.55 = 2.25 high and centred at 1.875, so it spans 0.75 to 3.0.
    // The rear boxes use the same 0.2 lift, which keeps their undersides level with the cab's.
    Kit::Solid(root, "Cab", Kit::Box({style.width, cabHeight, style.cabLength}), body,
               {0.0f, kChassisHeight + cabHeight * 0.5f + 0.2f, cabCentre});
    const auto glass = Kit::Paint(Palette::kGlass, 0.9f);
    // Nudged past the cab front so that the pane's outer face stands clear of the bodywork instead
    // of being hidden in it.
    Kit::Solid(root, "Windscreen", Kit::Box({style.width * 0.9f, cabHeight * 0.4f, 0.05f}), glass,
               {0.0f, kChassisHeight + cabHeight * 0.7f + 0.2f, cabFront + 0.01f});
    Kit::Solid(root, "Bumper", Kit::Box({style.width + 0.1f, 0.3f, 0.25f}),
               Kit::Paint(Palette::kChrome, 0.7f), {0.0f, kChassisHeight, cabFront + 0.1f});
    for (float side : {-1.0f, 1.0f}) {
        Kit::Solid(root, side < 0 ? "Headlight Left" : "Headlight Right", Kit::Box({0.3f, 0.2f, 0.05f}),
                   Kit::Glow(Palette::kWhite),
                   {side * (style.width * 0.5f - 0.35f), kChassisHeight + 0.35f, cabFront + 0.02f});
    }

    // The two cab doors: the firefighter walks up to them, and the music follows doors 0 and 1.
    const auto doorPaint = body;
    // Left is created before right, and that order gives the doors their numbers. Each door is
    // 0.06 thick and centred 0.03 outside the cab, so its inner face meets the cab side exactly.
    for (float side : {-1.0f, 1.0f}) {
        engine::SceneObject* door = Kit::Solid(root, side < 0 ? "Door Left" : "Door Right",
                                               Kit::Box({0.06f, cabHeight * 0.8f, 1.1f}), doorPaint,
                                               {side * (style.width * 0.5f + 0.03f),
                                                kChassisHeight + cabHeight * 0.45f + 0.2f, cabCentre + 0.1f});
        door->SetTag(TruckModel::kDoorTag);
        door->AddComponent<game::CarPartProperties>();
        // Offset by side so the pane pokes 0.01 out of the door's outer face on either side of the
        // truck.
        Kit::Solid(door, "Window", Kit::Box({0.02f, cabHeight * 0.3f, 0.8f}), glass,
                   {side * 0.03f, cabHeight * 0.2f, 0.0f});
    }
}

void LightBar(engine::SceneObject* root, const Style& style) {
    const float roof = style.height + 0.2f;
    const float z = style.length * 0.5f - style.cabLength * 0.5f;
    engine::SceneObject* lights = Kit::Node(root, "Lights", {0.0f, roof + 0.1f, z});
    // The mesh parts go on the "Lights" node by hand instead of through Kit::Solid, and
    // SetMaterial gives this renderer a glow material of its own.
    lights->AddComponent<engine::MeshFilter>()->SetSharedMesh(Kit::Box({style.width * 0.7f, 0.16f, 0.3f}));
    lights->AddComponent<engine::MeshRenderer>()->SetMaterial(Kit::Glow(Palette::kLightRed));
    // The lamps are children of the bar, so their offsets are relative to it: at width 2.4 they
    // sit 0.72 either side of the middle and 0.2 above, one red and one blue.
    for (float side : {-1.0f, 1.0f}) {
        engine::SceneObject* lamp = Kit::Node(lights, side < 0 ? "Flasher Left" : "Flasher Right",
                                              {side * style.width * 0.3f, 0.2f, 0.0f});
        auto* light = lamp->AddComponent<engine::Light>();
        light->color = side < 0 ? Palette::kLightRed : Palette::kLightBlue;
        light->intensity = 2.0f;
        light->range = 12.0f;
    }
    Kit::Solid(root, "Siren", Kit::Box({0.4f, 0.25f, 0.2f}), Kit::Paint(Palette::kChrome, 0.7f),
               {0.0f, kChassisHeight + 0.05f, style.length * 0.5f + 0.3f});
}

void Rear(engine::SceneObject* root, const Style& style, const std::shared_ptr<engine::Material>& body,
          const std::shared_ptr<engine::Material>& trim) {
    // The rear section runs from the tail to the back of the cab. For the pumper it is 7.0 - 2.2 =
    // 4.8 long and centred at -1.1, so it spans -3.5 to 1.3, exactly where the cab begins.
    const float rearLength = style.length - style.cabLength;
    const float rearCentre = -style.length * 0.5f + rearLength * 0.5f;
    const float boxHeight = style.height - kChassisHeight;
    switch (style.extra) {
    case Extra::Lockers:
        Kit::Solid(root, "Body", Kit::Box({style.width, boxHeight, rearLength}), body,
                   {0.0f, kChassisHeight + boxHeight * 0.5f + 0.2f, rearCentre});
        // Three panels a side at offsets -1, 0 and 1 times the spacing. With a rear length of 4.8
        // the spacing is 1.5 and a panel is about 1.37 long, which leaves a visible gap of about
        // 0.13 between neighbours.
        for (int i = 0; i < 3; ++i) {
            for (float side : {-1.0f, 1.0f}) {
                Kit::Solid(root, "Locker " + std::to_string(i) + (side < 0 ? " Left" : " Right"),
                           Kit::Box({0.04f, boxHeight * 0.6f, rearLength / 3.5f}), trim,
                           {side * (style.width * 0.5f + 0.02f), kChassisHeight + boxHeight * 0.5f + 0.2f,
                            rearCentre + (static_cast<float>(i) - 1.0f) * rearLength / 3.2f});
            }
        }
        break;
    case Extra::Tank:
        // Turned about x so the cylinder lies along the truck. On the tanker its underside is at
        // 0.85 while the tray below reaches 1.05, so the tank sits sunk into the tray without a
        // gap.
        Kit::Solid(root, "Tank", Kit::Cylinder({style.width * 0.9f, rearLength, style.width * 0.9f}), trim,
                   {0.0f, kChassisHeight + style.width * 0.45f + 0.3f, rearCentre}, {90.0f, 0.0f, 0.0f});
        Kit::Solid(root, "Body", Kit::Box({style.width, 0.4f, rearLength}), body,
                   {0.0f, kChassisHeight + 0.3f, rearCentre});
        break;
    case Extra::Ladder:
        Kit::Solid(root, "Body", Kit::Box({style.width, boxHeight * 0.7f, rearLength}), body,
                   {0.0f, kChassisHeight + boxHeight * 0.35f + 0.2f, rearCentre});
        {
            engine::SceneObject* ladder =
                Kit::Node(root, "Ladder", {0.0f, style.height + 0.05f, rearCentre + 0.8f});
            for (float side : {-1.0f, 1.0f}) {
                Kit::Solid(ladder, side < 0 ? "Rail Left" : "Rail Right",
                           Kit::Box({0.08f, 0.12f, style.length * 0.9f}), trim, {side * 0.45f, 0.0f, 0.0f});
            }
            // Two rungs per unit of length, 19 for the 9.5 long truck. The spread divides by rungs
            // - 1 so the first and last land on the rail ends, 0.475 apart here. A length of at
            // least 1 is needed, or the divisor would be zero.
            const int rungs = static_cast<int>(style.length * 2.0f);
            for (int i = 0; i < rungs; ++i) {
                Kit::Solid(ladder, "Rung " + std::to_string(i), Kit::Box({0.9f, 0.05f, 0.05f}), trim,
                           {0.0f, 0.0f,
                            -style.length * 0.45f +
                                static_cast<float>(i) * style.length * 0.9f / static_cast<float>(rungs - 1)});
            }
            Kit::Solid(ladder, "Turntable", Kit::Cylinder({1.2f, 0.3f, 1.2f}), Kit::Paint(Palette::kSteel),
                       {0.0f, -0.2f, -style.length * 0.35f});
        }
        break;
    case Extra::Pickup:
        Kit::Solid(root, "Bed", Kit::Box({style.width, 0.5f, rearLength}), body,
                   {0.0f, kChassisHeight + 0.45f, rearCentre});
        // The unit's underside is at 1.2 and the bed's top at 1.25, so the slight overlap makes it
        // look mounted.
        Kit::Solid(root, "Pump Unit", Kit::Box({style.width * 0.7f, 0.7f, rearLength * 0.6f}), trim,
                   {0.0f, kChassisHeight + 1.0f, rearCentre});
        break;
    case Extra::Tender:
        Kit::Solid(root, "Body", Kit::Box({style.width, boxHeight, rearLength}), body,
                   {0.0f, kChassisHeight + boxHeight * 0.5f + 0.2f, rearCentre});
        Kit::Solid(root, "Stripe", Kit::Box({style.width + 0.04f, 0.25f, rearLength}), trim,
                   {0.0f, kChassisHeight + boxHeight * 0.35f + 0.2f, rearCentre});
        // Placed half a unit behind the cab: 5.0 - 2.6 - 0.5 puts it at z 1.9 on the tender.
        Kit::Solid(
            root, "Roof Monitor", Kit::Cylinder({0.3f, 0.6f, 0.3f}), Kit::Paint(Palette::kChrome, 0.7f),
            {0.0f, style.height + 0.5f, style.length * 0.5f - style.cabLength - 0.5f}, {60.0f, 0.0f, 0.0f});
        break;
    }
    // Runs nearly the full length, cab included, and is 0.04 wider than the body so it stands out
    // 0.02 on both sides. The tender has already added its own higher stripe, on the rear section
    // only.
    if (style.extra != Extra::Tender) {
        Kit::Solid(root, "Stripe", Kit::Box({style.width + 0.04f, 0.15f, style.length - 0.2f}), trim,
                   {0.0f, kChassisHeight + 0.25f, 0.0f});
    }
}

// Hangs on the right side near the tail, at x 1.4 and z -2.5 for the pumper. The quarter turn
// makes the reel's flat face point sideways, and the tag goes on this same object.
void HosePoint(engine::SceneObject* root, const Style& style) {
    engine::SceneObject* hose =
        Kit::Solid(root, "Hose Point", Kit::Cylinder({0.7f, 0.3f, 0.7f}), Kit::Paint(Palette::kSafetyYellow),
                   {style.width * 0.5f + 0.2f, 1.1f, -style.length * 0.5f + 1.0f}, {0.0f, 0.0f, 90.0f});
    hose->SetTag(TruckModel::kHoseTag);
}

} // namespace

engine::SceneObject* TruckModel::Build(int variant) {
    // Wraps in both directions, so 5 gives the pumper again and -1 gives the tender.
    const Style& style = kStyles[((variant % kVariantCount) + kVariantCount) % kVariantCount];
    engine::SceneObject* root = engine::SceneObject::Create(std::string("Fire Truck ") + style.name);
    const auto body = Kit::Paint(style.body, 0.5f);
    const auto trim = Kit::Paint(style.trim, 0.4f);

    Kit::Solid(root, "Chassis", Kit::Box({style.width * 0.8f, 0.35f, style.length}),
               Kit::Paint(Palette::kTyre), {0.0f, kChassisHeight, 0.0f});
    Wheels(root, style);
    Cab(root, style, body);
    Rear(root, style, body, trim);
    LightBar(root, style);
    HosePoint(root, style);

    auto* collider = root->AddComponent<engine::BoxCollider>();
    // The box starts 0.3 above the ground and ends 0.1 above height, 0.3 to 2.9 for the pumper.
    // The lower part of the wheels therefore stays outside it.
    collider->SetSize({style.width, style.height - 0.2f, style.length});
    collider->SetCenter({0.0f, (style.height - 0.2f) * 0.5f + 0.3f, 0.0f});
    // The source sits on the root, not on the "Siren" mesh. It loops once started but stays silent
    // until something plays it.
    auto* siren = root->AddComponent<engine::AudioSource>();
    siren->loop = true;
    siren->playOnAwake = false;
    return root;
}

} // namespace content
