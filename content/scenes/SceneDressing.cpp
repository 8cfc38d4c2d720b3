/*
 * Adds moving and decorative detail to places that are built elsewhere: the loading screen, the
 * garage, the city, transformers, the mission board, burning volumes and broken crates. Each
 * public function takes the object to dress, hangs simple shapes or components on it and hands the
 * game's effect components the parts and numbers they work with. The functions don't depend on one
 * another or on a call order. What they share are the file's small helpers and the template
 * registry, where the grove's tree and the flare-up burst are filed by name.
 */
#include "content/scenes/SceneDressing.h"

#include "content/art/IconSprites.h"
#include "content/city/CityWorld.h"
#include "content/menu/MenuWidgets.h"
#include "content/models/CityModels.h"
#include "content/models/ModelKit.h"
#include "content/models/Palette.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "game/effects/DelayedDestroy.h"
#include "game/effects/Fan.h"
#include "game/effects/ForestMaker.h"
#include "game/effects/FrictionJoint3D.h"
#include "game/effects/LightFlashing.h"
#include "game/effects/Load_Spin.h"
#include "game/effects/LodChangerHelpScript.h"
#include "game/effects/MoveNegativeX.h"
#include "game/effects/QA_Clock.h"
#include "game/effects/QA_ParticleSystemPlay.h"
#include "game/effects/TextFlash.h"
#include "game/effects/Tiled_Texture_Animation.h"
#include "game/fire/FlameTriggerCallbacks.h"
#include "game/fire/ParticleIgnite.h"
#include "game/firefighter/RopeRoot.h"

#include <cmath>
#include <memory>
#include <string>

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector3;
using Kit = ModelKit;

// Registry keys: the code that registers a template and the code that spawns it must use the same
// string.
constexpr const char* kGroveTree = "Grove Tree";
constexpr const char* kFlareUp = "Flare Up";
/// Seconds a site burns before it flares up.
constexpr float kFlareUpDelay_s = 8.0f;
// Eight links half a metre apart put the last one 4 m below the rope's top, so a much lower garage
// would need fewer links.
constexpr int kRopeLinks = 8;
constexpr float kRopeLinkLength = 0.5f;

/// A light with a glowing bulb that flickers between `low` and `high`.
SceneObject* FlashingLamp(SceneObject* parent, const std::string& name, const Vector3& at,
                          const engine::Color& colour, float low, float high) {
    // The light and the flicker component sit on the lamp itself, while the bulb is a child passed
    // over separately as the glowing part. Low and high go through unchecked, so the caller must
    // keep low below high.
    SceneObject* lamp = Kit::Node(parent, name, at);
    auto* light = lamp->AddComponent<engine::Light>();
    light->color = colour;
    light->range = 6.0f;
    SceneObject* bulb = Kit::Solid(lamp, "Bulb", Kit::Sphere(Vector3(0.18f)), Kit::Glow(colour));
    auto* flashing = lamp->AddComponent<game::LightFlashing>();
    flashing->mGlow = bulb;
    flashing->min = low;
    flashing->max = high;
    return lamp;
}

/// A two-by-two sheet of the station's notices: a flame, a hydrant-blue drop, a siren red and white.
std::shared_ptr<engine::Texture> NoticeSheet() {
    // A function-local static, so the sheet is made on the first call and the same texture is
    // shared afterwards.
    static const auto sheet = engine::Texture::Procedural("Station Notices", 64, 64, [](float u, float v) {
        // Values of exactly 0.5 count as right and top, so each point falls in just one quarter: u
        // 0.75 with v 0.25 is the white one.
        const bool right = u >= 0.5f;
        const bool top = v >= 0.5f;
        if (top) {
            return right ? engine::Color{0.1f, 0.45f, 0.95f, 1.0f} : engine::Color{1.0f, 0.5f, 0.1f, 1.0f};
        }
        return right ? engine::Color{0.95f, 0.95f, 0.95f, 1.0f} : engine::Color{0.9f, 0.1f, 0.1f, 1.0f};
    });
    return sheet;
}

/// A roadside post, drawn in full near by and as a plain stick far away.
engine::LODGroup* RoadsidePost(SceneObject* parent, const Vector3& at) {
    SceneObject* post = Kit::Node(parent, "Roadside Post", at);
    // The post is 1.2 m tall and centred on its node, so lifting it by half its height, 0.6 m,
    // stands its foot on the ground. The far version uses the same lift, so the post does not jump
    // when they swap.
    SceneObject* fine = Kit::Solid(post, "Post Near", Kit::Cylinder({0.2f, 1.2f, 0.2f}, Vector3(0.0f), 12),
                                   Kit::Paint(Palette::kWhite), {0.0f, 0.6f, 0.0f});
    // A child of the near post, so its height counts from the post's middle: 0.6 + 0.45 puts it
    // 1.05 m above the ground.
    Kit::Solid(fine, "Reflector", Kit::Box({0.22f, 0.15f, 0.05f}), Kit::Glow(Palette::kWarning),
               {0.0f, 0.45f, 0.1f});
    SceneObject* plain = Kit::Solid(post, "Post Far", Kit::Box({0.2f, 1.2f, 0.2f}),
                                    Kit::Paint(Palette::kWhite), {0.0f, 0.6f, 0.0f});
    auto* lod = post->AddComponent<engine::LODGroup>();
    // The reflector has a renderer of its own and must be listed with the near post to switch
    // together with it. GetChild(0) relies on the reflector being the near post's first child.
    lod->SetLODs({{0.5f,
                   {fine->GetComponent<engine::Renderer>(),
                    fine->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>()}},
                  {0.1f, {plain->GetComponent<engine::Renderer>()}}});
    return lod;
}

} // namespace

void SceneDressing::LoadingSpinner(SceneObject* root) {
    // Uses the same ring sprite as the countdown; the radial fill set below lets part of the ring
    // be drawn as an arc.
    engine::Image* spinner =
        MenuWidgets::Icon(root, IconSprites::kCountdownRing, {0.5f, 0.22f}, {410.0f, 8.0f}, {44.0f, 44.0f});
    spinner->gameObject()->SetName("Loading Spinner");
    spinner->type = engine::Image::Type::Filled;
    spinner->fillMethod = engine::Image::FillMethod::Radial360;
    spinner->color = MenuWidgets::kAccent;
    spinner->gameObject()->AddComponent<game::Load_Spin>();
}

void SceneDressing::Garage(SceneObject* garage, float backWallZ, float wallHeight) {
    // Nothing here draws on the game's random numbers: the mission map picks its next new mission
    // from the same generator, and the garage should not change that pick.
    SceneObject* fan = Kit::Node(garage, "Ceiling Fan", {0.0f, wallHeight - 0.5f, 1.0f});
    // The hub hangs 0.5 m below the ceiling and the rod is 0.5 m long, so raising its centre by
    // 0.25 m makes it reach from hub to ceiling.
    Kit::Solid(fan, "Rod", Kit::Cylinder({0.08f, 0.5f, 0.08f}, Vector3(0.0f), 8), Kit::Paint(Palette::kSteel),
               {0.0f, 0.25f, 0.0f});
    // Blades turn about their forward axis, so the blade hub faces down.
    SceneObject* blades = Kit::Node(fan, "Blades", Vector3(0.0f));
    blades->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // The arms sit at 0, 90, 180 and 270 degrees. Each vane is 1.4 m long with its centre 0.8 m
    // out, so it runs from 0.1 m to 1.5 m and the fan is 3 m across.
    for (int blade = 0; blade < 4; ++blade) {
        SceneObject* arm = Kit::Node(blades, "Blade " + std::to_string(blade), Vector3(0.0f));
        arm->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f * static_cast<float>(blade)});
        Kit::Solid(arm, "Vane", Kit::Box({1.4f, 0.25f, 0.03f}), Kit::Paint(Palette::kWood),
                   {0.8f, 0.0f, 0.0f});
    }
    auto* turning = fan->AddComponent<game::Fan>();
    // Only the blades node is handed over; the rod is its sibling and stays out of the turning.
    turning->fanBlades = blades;
    turning->fanSpeed = 25.0f;

    // The clock faces into the garage; its hands turn about the face's forward axis.
    SceneObject* clock = Kit::Node(garage, "Wall Clock", {-5.0f, wallHeight - 1.6f, backWallZ - 0.05f});
    // Turned half round, so the clock's forward axis points away from the back wall and the hands'
    // positive z offsets below lie on the room's side.
    clock->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    // A cylinder stands upright by default; tipping it by 90 degrees turns its flat end to the
    // room.
    Kit::Solid(clock, "Face", Kit::Cylinder({1.0f, 0.05f, 1.0f}, Vector3(0.0f), 24),
               Kit::Paint(Palette::kWhite), Vector3(0.0f), {90.0f, 0.0f, 0.0f});
    // Listed as hour, minute, second; the indices used for the colour and for the clock's fields
    // below depend on this order.
    const struct {
        const char* name;
        float length, width;
    } hands[] = {{"Hour Hand", 0.28f, 0.06f}, {"Minute Hand", 0.42f, 0.04f}, {"Second Hand", 0.45f, 0.015f}};
    SceneObject* made[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The hands lie at 0.04, 0.05 and 0.06 m, clear of the face, whose front is at 0.025 m.
        // Each is 0.01 m thick, so they stack without cutting into one another.
        made[i] = Kit::Node(clock, hands[i].name, {0.0f, 0.0f, 0.04f + 0.01f * static_cast<float>(i)});
        // The box is moved up by half its length so that one end sits on the node the hand turns
        // about; centred, it would spin like a propeller. The minute hand, 0.42 m long, moves by
        // 0.21 m.
        Kit::Solid(made[i], "Hand", Kit::Box({hands[i].width, hands[i].length, 0.01f}),
                   Kit::Paint(i == 2 ? Palette::kFireRed : Palette::kNavy),
                   {0.0f, hands[i].length * 0.5f, 0.0f});
    }
    auto* time = clock->AddComponent<game::QA_Clock>();
    time->hours = made[0];
    time->minutes = made[1];
    time->seconds = made[2];

    // A climbing rope hangs from the ceiling in the corner behind the lockers; the firefighter
    // brushing past sets it swinging.
    SceneObject* rope = Kit::Node(garage, "Climbing Rope", {-10.5f, wallHeight - 0.1f, backWallZ - 1.5f});
    SceneObject* link = rope;
    for (int i = 0; i < kRopeLinks; ++i) {
        // Each link is a child of the one before, so the fixed offset adds up down the chain and
        // moving one link carries all those below it.
        link = Kit::Node(link, "Rope Link " + std::to_string(i), {0.0f, -kRopeLinkLength, 0.0f});
        Kit::Draw(link, Kit::Cylinder({0.06f, kRopeLinkLength, 0.06f}, Vector3(0.0f), 8),
                  Kit::Paint(Palette::kWood));
    }
    // Added last, when the whole chain already hangs beneath the rope object.
    rope->AddComponent<game::RopeRoot>()->ColliderRadius = 0.05f;
}

void SceneDressing::City(const CityHandles& city) {
    SceneObject* root = city.root.Get();
    const CityLayout::Area& area = city.layout.playArea;
    const Vector3 centre = area.Center();

    // Clouds sit at 0.2, 0.45, 0.7 and 0.95 of the area's width. The sine scatters them up to 60 m
    // either side of the centre without random numbers, so the sky starts out the same each time:
    // the first has offset 0, the second about 59.5 m. Heights alternate between 120 and 130 m.
    for (int i = 0; i < 4; ++i) {
        const float x = area.min.x + (area.max.x - area.min.x) * (0.2f + 0.25f * static_cast<float>(i));
        const float z = centre.z + 60.0f * std::sin(static_cast<float>(i) * 1.7f);
        SceneObject* cloud = Kit::Solid(root, "Cloud " + std::to_string(i), Kit::Sphere({30.0f, 6.0f, 16.0f}),
                                        Kit::Glow({0.93f, 0.95f, 0.98f, 1.0f}),
                                        {x, 120.0f + 10.0f * static_cast<float>(i % 2), z});
        cloud->AddComponent<game::MoveNegativeX>();
    }

    SceneObject* screen =
        Kit::Solid(root, "Station Screen", Kit::Box({2.4f, 1.4f, 0.1f}), Kit::Glow({1.0f, 1.0f, 1.0f, 1.0f}),
                   city.fireStationPosition + Vector3(-6.0f, 2.2f, 0.0f));
    screen->GetComponent<engine::Renderer>()->material()->SetTexture("_MainTex", NoticeSheet());
    auto* notices = screen->AddComponent<game::Tiled_Texture_Animation>();
    // The tile counts must match the two-by-two layout of NoticeSheet, or a frame would show parts
    // of several notices or only a piece of one.
    notices->_uvTieX = 2;
    notices->_uvTieY = 2;
    notices->_fps = 1.0f;
    notices->mLoopStartFrame = 0;

    // The forest component is given the template's name, not a tree, so the name is registered
    // before that component is set up.
    engine::TemplateRegistry::Get().Register(kGroveTree, [] { return CityModels::Tree(0); });
    const Vector3 grove = area.OutsideSide(1, 0.5f, 40.0f);
    SceneObject* maker = Kit::Node(root, "Grove", grove);
    // The slab is 0.05 m thick and centred 0.02 m up, so its top lies 0.045 m above the maker's
    // origin and its underside just below it.
    SceneObject* ground = Kit::Solid(maker, "Grove Ground", Kit::Box({1.0f, 0.05f, 1.0f}),
                                     Kit::Paint({0.3f, 0.5f, 0.2f, 1.0f}), {0.0f, 0.02f, 0.0f});
    auto* forest = maker->AddComponent<game::ForestMaker>();
    forest->m_treeTemplate = kGroveTree;
    forest->m_amount = 6;
    forest->m_ground = ground;
    forest->m_radiusDistance = 4.0f;
    auto* lods = maker->AddComponent<game::LodChangerHelpScript>();
    // Both ends are included, which makes seven posts 8 m apart, from -24 m to 24 m. Each post's
    // LOD group joins the list, so the helper covers the whole row.
    for (int i = -3; i <= 3; ++i) {
        lods->roadLods.emplace_back(RoadsidePost(maker, {8.0f * static_cast<float>(i), 0.0f, -20.0f}));
    }
}

// The lamp hangs 2.4 m above the transformer's origin and flickers over a wide range, 0.2 to 3, so
// it reads as sparking. It is parented to the transformer, so the returned lamp needs no keeping.
void SceneDressing::TransformerSparks(SceneObject* transformer) {
    FlashingLamp(transformer, "Spark Lamp", {0.0f, 2.4f, 0.0f}, {0.55f, 0.75f, 1.0f, 1.0f}, 0.2f, 3.0f);
}

void SceneDressing::MissionBoard(SceneObject* board, SceneObject* panel) {
    auto* flash = board->AddComponent<game::TextFlash>();
    // The panel must carry its renderer itself; one on a child would not be found by this lookup.
    flash->objToFlash = panel->GetComponent<engine::Renderer>();
    flash->baseColor = {1.0f, 0.35f, 0.1f, 1.0f};
    flash->minEmisson = 0.05f;
    flash->maxEmisson = 0.6f;

    SceneObject* sparkles = Kit::Node(board, "Greeting Sparkles", {0.0f, 1.0f, 2.0f});
    auto* particles = sparkles->AddComponent<engine::ParticleSystem>();
    // Neither starts by itself nor repeats, so the burst waits until something plays it. One run
    // emits for a second at 40 a second, about 40 sparkles, and the last fade some 2.2 seconds
    // after the start.
    particles->main.playOnAwake = false;
    particles->main.loop = false;
    particles->main.duration = 1.0f;
    particles->main.startLifetime = 1.2f;
    particles->main.startSpeed = 3.0f;
    particles->main.startSize = 0.15f;
    particles->main.gravityModifier = 0.5f;
    particles->main.startColor = {1.0f, 0.8f, 0.2f, 1.0f};
    particles->emission.rateOverTime = 40.0f;
    particles->shape.shapeType = engine::ParticleSystemShapeType::Hemisphere;
    particles->shape.radius = 0.5f;
    // The collider and the play component share the particle system's object, so all three are
    // found together.
    sparkles->AddComponent<engine::SphereCollider>();
    sparkles->AddComponent<game::QA_ParticleSystemPlay>();
}

// Gives a burning volume a delayed burst of embers. The burst is a template shared by all volumes
// and registered by the first call, while the timer and its listener belong to each volume.
void SceneDressing::FlareUp(SceneObject& volume) {
    engine::TemplateRegistry& templates = engine::TemplateRegistry::Get();
    // The function can run for many volumes in one world, so the template is registered just once.
    if (!templates.Has(kFlareUp)) {
        templates.Register(kFlareUp, [] {
            SceneObject* burst = SceneObject::Create(kFlareUp);
            auto* embers = burst->AddComponent<engine::ParticleSystem>();
            embers->main.loop = false;
            embers->main.duration = 0.6f;
            embers->main.startLifetime = 1.5f;
            embers->main.startSpeed = 6.0f;
            embers->main.startSize = 0.12f;
            embers->main.gravityModifier = -0.2f;
            embers->main.startColor = {1.0f, 0.55f, 0.1f, 1.0f};
            // Over the 0.6-second cycle this gives about 72 embers.
            embers->emission.rateOverTime = 120.0f;
            embers->shape.shapeType = engine::ParticleSystemShapeType::Hemisphere;
            // Embers that come down on something burnable nearby light it.
            embers->collision.enabled = true;
            embers->collision.sendCollisionMessages = true;
            burst->AddComponent<Cindral::ParticleIgnite>();
            // Emission stops after its short cycle; the object goes once the embers have died.
            burst->AddComponent<game::DelayedDestroy>()->delay = 1.0f;
            return burst;
        });
    }
    auto* later = volume.AddComponent<Cindral::FlameTriggerCallbacks>();
    later->delaySeconds = kFlareUpDelay_s;
    // The listener holds the transform and not a position, so the burst appears 1 m above wherever
    // the volume is when the delay ends.
    const engine::Ref<engine::Transform> at = volume.transform();
    later->CallbackFunctions.AddListener([at] {
        engine::Instantiate(kFlareUp, at->position() + Vector3(0.0f, 1.0f, 0.0f),
                            engine::Quaternion(1, 0, 0, 0));
    });
}

void SceneDressing::CrateSplinters(SceneObject* broken) {
    // Only direct children become loose pieces; anything nested deeper moves along with its plank.
    // The loop adds components but no children, so the list it walks stays as it is.
    for (engine::Transform* plank : broken->transform()->children()) {
        SceneObject& piece = *plank->gameObject();
        // One box size and one mass serve every piece, so planks modelled at another size need new
        // numbers here to collide where they are drawn.
        piece.AddComponent<engine::BoxCollider>()->SetSize({0.9f, 0.05f, 0.2f});
        piece.AddComponent<engine::Rigidbody>()->SetMass(2.0f);
        piece.AddComponent<game::FrictionJoint3D>()->Friction = 0.05f;
    }
    // The pieces lie a few seconds, then go.
    broken->AddComponent<game::DelayedDestroy>()->delay = 4.0f;
}

} // namespace content
