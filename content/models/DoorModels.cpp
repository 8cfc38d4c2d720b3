/*
 * Builds the two kinds of door as small object trees: a doorway with its frame, then a moving node
 * that carries the leaf or panel. Each root also gets an Animation, an AudioSource and a
 * DoorSwing. The clips built here are given only a name, a length and a wrap mode; DoorSwing reads
 * how far one has played and poses the moving node from that. The clip names therefore link the
 * two components, and the same names must appear in both lists.
 */
#include "content/models/DoorModels.h"

#include "content/art/DoorSounds.h"
#include "content/models/DoorSwing.h"
#include "content/models/ModelKit.h"
#include "content/models/Palette.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"

#include <memory>

namespace content {

namespace {

using engine::Vector3;
using Kit = ModelKit;

constexpr engine::Color kDoorway{0.05f, 0.04f, 0.04f};
/// Seconds a leaf takes to swing, a hall door to roll up.
constexpr float kSwing_s = 0.8f;
constexpr float kRoll_s = 1.6f;

// Scales the three colour channels and leaves alpha alone; a `k` below 1 darkens, and nothing is
// clamped.
engine::Color Shade(const engine::Color& colour, float k) {
    return {colour.r * k, colour.g * k, colour.b * k, colour.a};
}

std::shared_ptr<engine::AnimationClip> Clip(const char* name, float seconds) {
    // The length alone sets how fast the door moves, since DoorSwing works from the share of the
    // clip played.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = seconds;
    // The last pose holds: a door stays open (or shut) once its clip has played.
    clip->wrapMode = engine::WrapMode::ClampForever;
    return clip;
}

/// The dark opening and the frame round it, on the wall face.
void Doorway(engine::SceneObject* root, float width, float height) {
    // Centred 0.01 out with a depth of 0.02, so its back lies flush with the wall and its front
    // ends where the closed leaf begins.
    engine::SceneObject* doorway = Kit::Solid(root, DoorModels::kDoorway, Kit::Box({width, height, 0.02f}),
                                              Kit::Paint(kDoorway, 0.0f), {0.0f, height * 0.5f, 0.01f});
    // Over the opening and the closed leaf alike: a tap meets it whether the door is open or shut.
    auto* collider = doorway->AddComponent<engine::BoxCollider>();
    collider->SetSize({width, height, 0.12f});
    // The centre is relative to the doorway object, itself 0.01 out, so the box spans 0 to 0.12
    // from the wall and encloses the closed leaf at 0.02 to 0.08.
    collider->SetCenter({0.0f, 0.0f, 0.05f});
    const auto trim = Kit::Paint(Palette::kWhite);
    // Each jamb's inner edge meets the opening: for a width of 1 the centre is at 0.56 and the
    // jamb covers 0.5 to 0.62.
    for (float side : {-1.0f, 1.0f}) {
        Kit::Solid(root, "Jamb", Kit::Box({0.12f, height + 0.12f, 0.1f}), trim,
                   {side * (width * 0.5f + 0.06f), (height + 0.12f) * 0.5f, 0.05f});
    }
    Kit::Solid(root, "Lintel", Kit::Box({width + 0.24f, 0.12f, 0.1f}), trim, {0.0f, height + 0.06f, 0.05f});
}

engine::Animation* Clips(engine::SceneObject* root,
                         std::initializer_list<std::shared_ptr<engine::AnimationClip>> clips) {
    auto* animation = root->AddComponent<engine::Animation>();
    // Without this the default clip could start by itself and open the door unasked.
    animation->playAutomatically = false;
    for (const auto& clip : clips) {
        // Registered under the clip's own name, which is the key DoorSwing uses to look up its
        // state.
        animation->AddClip(clip, clip->name);
    }
    return animation;
}

engine::AudioSource* Sounds(engine::SceneObject* root) {
    auto* audio = root->AddComponent<engine::AudioSource>();
    audio->playOnAwake = false;
    audio->SetSpatialBlend(1.0f);
    audio->minDistance = 2.0f;
    audio->maxDistance = 30.0f;
    return audio;
}

} // namespace

engine::SceneObject* DoorModels::Hinged(const std::string& name, float width, float height,
                                        const engine::Color& colour) {
    engine::SceneObject* root = engine::SceneObject::Create(name);
    Doorway(root, width, height);
    // The node sits on the opening's left edge and the leaf is offset by half the width from it,
    // so turning the node swings the leaf about that edge instead of its middle.
    engine::SceneObject* hinge = Kit::Node(root, "Hinge", {-width * 0.5f, 0.0f, 0.05f});
    engine::SceneObject* leaf = Kit::Solid(hinge, kLeaf, Kit::Box({width - 0.04f, height - 0.02f, 0.06f}),
                                           Kit::Paint(colour), {width * 0.5f, height * 0.5f, 0.0f});
    // Two raised panels, below and above the leaf's middle; on a 2 m door they cover -0.72 to
    // -0.08 and 0.08 to 0.72.
    for (int panel = 0; panel < 2; ++panel) {
        Kit::Solid(leaf, "Panel", Kit::Box({width - 0.36f, height * 0.32f, 0.02f}),
                   Kit::Paint(Shade(colour, 0.8f)), {0.0f, (panel == 0 ? -0.2f : 0.2f) * height, 0.035f});
    }
    Kit::Solid(leaf, "Knob", Kit::Sphere(Vector3(0.08f)), Kit::Paint(Palette::kChrome, 0.8f),
               {width * 0.5f - 0.16f, -0.05f * height, 0.06f});

    const auto tapOpen = Clip(kTapOpen, kSwing_s);
    const auto front = Clip(kWalkInFront, kSwing_s);
    Clips(root, {tapOpen, Clip(kTapClose, kSwing_s), front, Clip(kWalkInBack, kSwing_s)})->SetClip(front);
    Sounds(root);
    auto* swing = root->AddComponent<DoorSwing>();
    swing->leaf = hinge->transform();
    // Both tap clips share direction 1, so closing retraces the side the leaf opened to. Only the
    // tap close clip shuts the door while playing forwards.
    swing->clips = {{kTapOpen, 1.0f, false},
                    {kTapClose, 1.0f, true},
                    {kWalkInFront, 1.0f, false},
                    {kWalkInBack, -1.0f, false}};
    swing->openSound = DoorSounds::Creak();
    swing->closeSound = DoorSounds::Shut();
    return root;
}

engine::SceneObject* DoorModels::RollUp(const std::string& name, float width, float height,
                                        const engine::Color& colour) {
    engine::SceneObject* root = engine::SceneObject::Create(name);
    Doorway(root, width, height);
    // The cylinder is built along Y, so a quarter turn about Z lays it across the opening, its top
    // level with the opening's top.
    Kit::Solid(root, "Drum", Kit::Cylinder({0.4f, width, 0.4f}), Kit::Paint(Palette::kSteel),
               {0.0f, height - 0.2f, 0.2f}, {0.0f, 0.0f, 90.0f});
    // The panel hangs from the drum, so shortening it lifts its lower edge.
    engine::SceneObject* roll = Kit::Node(root, "Roll", {0.0f, height, 0.06f});
    engine::SceneObject* panel = Kit::Solid(roll, kLeaf, Kit::Box({width - 0.04f, height, 0.06f}),
                                            Kit::Paint(colour, 0.5f), {0.0f, -height * 0.5f, 0.0f});
    // Rounds down to whole sections of at least 0.55 m and draws strips only between them: a
    // height of 3 gives 5 sections and 4 strips, 0.6 apart. Below 1.1 m the loop never runs, so a
    // count of 0 is never divided by.
    const int slats = static_cast<int>(height / 0.55f);
    for (int slat = 1; slat < slats; ++slat) {
        Kit::Solid(
            panel, "Slat", Kit::Box({width - 0.04f, 0.04f, 0.02f}), Kit::Paint(Shade(colour, 0.7f)),
            {0.0f, -height * 0.5f + static_cast<float>(slat) * height / static_cast<float>(slats), 0.04f});
    }
    const auto front = Clip(kWalkInFront, kRoll_s);
    Clips(root, {front, Clip(kWalkInBack, kRoll_s)})->SetClip(front);
    Sounds(root);
    auto* swing = root->AddComponent<DoorSwing>();
    swing->leaf = roll->transform();
    // Must be set, as DoorSwing turns its leaf by default.
    swing->motion = DoorSwing::Motion::RollUp;
    // Both entries roll the panel the same way; the direction's sign would make no difference,
    // because a roll-up pose uses only the share's size.
    swing->clips = {{kWalkInFront, 1.0f, false}, {kWalkInBack, 1.0f, false}};
    swing->openSound = DoorSounds::Rattle();
    swing->closeSound = DoorSounds::Rattle();
    return root;
}

} // namespace content
