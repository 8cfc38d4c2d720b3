/*
 * Assembles the firefighter as a tree of primitive meshes under one root. Build creates the root
 * with its character mover, hangs the bare limbs, then adds the clothing objects, and last the
 * animator and the LimbPoser that reads it. Limbs and garments are placed from the same joint
 * constants, and a garment's arm or leg piece carries its limb's name, which is how LimbPoser
 * finds it and turns both together. The poser gathers its joints once, when it starts, so the
 * garments have to be in the tree by then, shown or hidden.
 */
#include "content/models/FirefighterModel.h"

#include "content/models/CharacterAnimators.h"
#include "content/models/LimbPoser.h"
#include "content/models/ModelKit.h"
#include "content/models/Palette.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <memory>

namespace content {

namespace {

using engine::Vector3;
using Kit = ModelKit;

// Joints in the root's space; the feet are at -0.9.
constexpr float kHip = -0.02f;
constexpr float kShoulder = 0.52f;
constexpr float kNeck = 0.62f;
constexpr float kShoulderX = 0.31f;
constexpr float kHipX = 0.12f;
constexpr float kArmLength = 0.6f;
// Hip minus leg gives -0.02 - 0.88 = -0.90, the same depth as half of kHeight below the centre.
// Change the hip, the leg or the height alone and the feet no longer meet the bottom of the mover.
constexpr float kLegLength = 0.88f;

const Vector3 kLeftShoulder{-kShoulderX, kShoulder, 0.0f};
const Vector3 kRightShoulder{kShoulderX, kShoulder, 0.0f};
const Vector3 kLeftHip{-kHipX, kHip, 0.0f};
const Vector3 kRightHip{kHipX, kHip, 0.0f};

/// A clothing object: a direct child whose renderer owns the material its pieces share.
engine::SceneObject* Garment(engine::SceneObject* root, const char* name, const engine::Color& colour,
                             bool shown, std::shared_ptr<engine::Material>& material) {
    // The garment's node stays at the root's origin, so its core mesh and fixed pieces are placed
    // in root space, with the same numbers as the joints above.
    engine::SceneObject* garment = Kit::Node(root, name);
    // Replaces whatever the caller's pointer held. Callers reuse one variable for several
    // garments, so the pieces of a garment must be added before the next call.
    material = Kit::Paint(colour, 0.25f);
    garment->AddComponent<engine::MeshRenderer>()->SetMaterial(material);
    garment->SetActive(shown);
    return garment;
}

/// The garment's own mesh, drawn with the material its renderer owns.
void Core(engine::SceneObject* garment, std::shared_ptr<engine::Mesh> mesh) {
    // Adds only the filter, since Garment has already given the object its renderer. Kit::Draw
    // would add a second one.
    garment->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
}

/// A piece of a garment hung from a limb joint, named after the limb so it swings with it.
void Piece(engine::SceneObject* garment, const char* limb, const Vector3& joint,
           std::shared_ptr<engine::Mesh> mesh, const std::shared_ptr<engine::Material>& material) {
    // The node sits on the joint and the mesh hangs below it, so a rotation of the node swings the
    // piece around the shoulder or hip.
    Kit::Solid(garment, limb, std::move(mesh), material, joint);
}

void Limbs(engine::SceneObject* root) {
    const auto suit = Kit::Paint(Palette::kNavy);
    const auto skin = Kit::Paint(Palette::kSkin);
    // The mesh offset counts from the hip: the centre is at -0.02 + 0.28 = 0.26, so the torso
    // spans -0.04 to 0.56 and covers the shoulder joints at 0.52.
    Kit::Solid(root, "Body", Kit::Box({0.48f, 0.6f, 0.26f}, {0.0f, 0.28f, 0.0f}), suit, {0.0f, kHip, 0.0f});
    engine::SceneObject* head = Kit::Solid(
        root, "Head", Kit::Sphere({0.24f, 0.27f, 0.25f}, {0.0f, 0.15f, 0.0f}), skin, {0.0f, kNeck, 0.0f});
    Kit::Solid(head, "Eyes", Kit::Box({0.14f, 0.03f, 0.02f}), Kit::Paint(Palette::kTyre),
               {0.0f, 0.17f, 0.12f});
    // Moving the mesh down by half its length puts its top at the node's origin. The arm runs from
    // 0 to -0.6 and turns around the shoulder instead of its middle.
    const auto arm = Kit::Box({0.12f, kArmLength, 0.12f}, {0.0f, -kArmLength * 0.5f, 0.0f});
    const auto leg = Kit::Box({0.16f, kLegLength, 0.17f}, {0.0f, -kLegLength * 0.5f, 0.0f});
    Kit::Solid(root, "LeftArm", arm, suit, kLeftShoulder);
    // Kept in a variable because the nozzle becomes its child and so follows the arm's pose.
    engine::SceneObject* rightArm = Kit::Solid(root, "RightArm", arm, suit, kRightShoulder);
    Kit::Solid(root, "LeftLeg", leg, suit, kLeftHip);
    Kit::Solid(root, "RightLeg", leg, suit, kRightHip);

    // The nozzle sits in the right hand pointing forward; the hose code shows it when the hose is held.
    engine::SceneObject* nozzle =
        Kit::Solid(rightArm, "Nozzle", Kit::Cylinder({0.07f, 0.35f, 0.07f}),
                   Kit::Paint(Palette::kChrome, 0.7f), {0.0f, -kArmLength, 0.12f}, {90.0f, 0.0f, 0.0f});
    // The nozzle is 0.35 long and so ends 0.175 from its centre; the tip at 0.2 lies 0.025 beyond
    // it. The offset is along Y because the nozzle's own rotation turns that axis forward.
    Kit::Node(nozzle, "HoseTip", {0.0f, 0.2f, 0.0f});
    nozzle->SetActive(false);
}

// Builds the four masks over the same spot, so they overlap and are meant to be shown one at a
// time. Only mask01 can start visible. They hang from the root rather than from "Head", so a
// rotation of the head alone would not carry them along.
void Masks(engine::SceneObject* root, bool startingKit) {
    std::shared_ptr<engine::Material> material;
    const Vector3 face{0.0f, kNeck + 0.1f, 0.12f};
    engine::SceneObject* cloth = Garment(root, "mask01", {0.55f, 0.57f, 0.6f}, startingKit, material);
    Core(cloth, Kit::Box({0.2f, 0.1f, 0.04f}, face));

    engine::SceneObject* filter = Garment(root, "mask02", {0.36f, 0.4f, 0.44f}, false, material);
    Core(filter, Kit::Box({0.2f, 0.12f, 0.05f}, face));
    Kit::Solid(filter, "Filter", Kit::Cylinder({0.08f, 0.05f, 0.08f}), material,
               face + Vector3(0.0f, -0.02f, 0.04f), {90.0f, 0.0f, 0.0f});

    engine::SceneObject* half = Garment(root, "mask03", {0.24f, 0.29f, 0.33f}, false, material);
    Core(half, Kit::Box({0.22f, 0.13f, 0.06f}, face));
    // The sign mirrors the offset, which puts the two filters at x = -0.08 and x = 0.08.
    for (float side : {-1.0f, 1.0f}) {
        Kit::Solid(half, side < 0 ? "Filter Left" : "Filter Right", Kit::Cylinder({0.08f, 0.06f, 0.08f}),
                   material, face + Vector3(0.08f * side, -0.03f, 0.05f), {90.0f, 0.0f, 0.0f});
    }

    engine::SceneObject* full = Garment(root, "mask04", {0.15f, 0.2f, 0.22f}, false, material);
    // Raised by 0.05 and 0.26 tall, this mask spans 0.64 to 0.90 and covers nearly the whole head,
    // where the others cover only its lower front.
    Core(full, Kit::Box({0.24f, 0.26f, 0.06f}, face + Vector3(0.0f, 0.05f, 0.0f)));
    // The visor has a glass material of its own, so changing the mask's shared material leaves it
    // as it is.
    Kit::Solid(full, "Visor", Kit::Box({0.18f, 0.1f, 0.02f}), Kit::Paint(Palette::kGlass, 0.9f),
               face + Vector3(0.0f, 0.09f, 0.04f));
    Kit::Solid(full, "Valve", Kit::Cylinder({0.07f, 0.05f, 0.07f}), material,
               face + Vector3(0.0f, -0.04f, 0.05f), {90.0f, 0.0f, 0.0f});
}

void Helmets(engine::SceneObject* root, bool startingKit) {
    std::shared_ptr<engine::Material> material;
    // The crown lies at 0.62 + 0.24 = 0.86, above the head's centre at 0.77. The helmets are
    // placed from this point, so moving the neck moves them all.
    const Vector3 crown{0.0f, kNeck + 0.24f, 0.0f};
    engine::SceneObject* work = Garment(root, "helmet01", Palette::kSafetyYellow, startingKit, material);
    Core(work, Kit::Sphere({0.3f, 0.18f, 0.32f}, crown));
    Kit::Solid(work, "Brim", Kit::Cylinder({0.36f, 0.02f, 0.38f}), material,
               crown + Vector3(0.0f, -0.04f, 0.0f));

    engine::SceneObject* classic = Garment(root, "helmet02", Palette::kFireRed, false, material);
    Core(classic, Kit::Sphere({0.3f, 0.22f, 0.33f}, crown));
    Kit::Solid(classic, "Tail", Kit::Box({0.3f, 0.02f, 0.2f}), material,
               crown + Vector3(0.0f, -0.07f, -0.14f), {-15.0f, 0.0f, 0.0f});
    // The badge keeps its own yellow material and does not follow a change to the helmet's shared
    // one.
    Kit::Solid(classic, "Badge", Kit::Box({0.08f, 0.1f, 0.02f}), Kit::Paint(Palette::kSafetyYellow, 0.6f),
               crown + Vector3(0.0f, 0.03f, 0.16f));

    engine::SceneObject* visor = Garment(root, "helmet03", Palette::kWhite, false, material);
    Core(visor, Kit::Sphere({0.31f, 0.22f, 0.33f}, crown));
    Kit::Solid(visor, "Visor", Kit::Box({0.26f, 0.1f, 0.02f}), Kit::Paint(Palette::kWarning, 0.9f),
               crown + Vector3(0.0f, -0.1f, 0.16f), {10.0f, 0.0f, 0.0f});

    // The shared helmet whose texture variants make the higher tiers.
    engine::SceneObject* shared = Garment(root, "helmet05", Palette::kTyre, false, material);
    Core(shared, Kit::Sphere({0.32f, 0.23f, 0.34f}, crown));
    Kit::Solid(shared, "Crest", Kit::Box({0.04f, 0.08f, 0.3f}), material, crown + Vector3(0.0f, 0.1f, 0.0f));
    Kit::Solid(shared, "Brim", Kit::Cylinder({0.38f, 0.02f, 0.4f}), material,
               crown + Vector3(0.0f, -0.05f, 0.0f));
}

void Jackets(engine::SceneObject* root, bool startingKit) {
    std::shared_ptr<engine::Material> material;
    // The sleeve is 0.15 wide around a 0.12 arm, so it encloses the arm by 0.015 on each side. It
    // ends at -0.45, leaving the lower part of the 0.6 arm uncovered.
    const auto sleeve = Kit::Box({0.15f, 0.46f, 0.15f}, {0.0f, -0.22f, 0.0f});

    engine::SceneObject* old =
        Garment(root, "Sk_Firefighter_Torso", {0.61f, 0.48f, 0.24f}, startingKit, material);
    Core(old, Kit::Box({0.52f, 0.58f, 0.3f}, {0.0f, kHip + 0.3f, 0.0f}));
    Piece(old, "LeftArm", kLeftShoulder, sleeve, material);
    Piece(old, "RightArm", kRightShoulder, sleeve, material);

    // The newer coat is longer and has a raised collar.
    engine::SceneObject* coat =
        Garment(root, "Sk_Firefighter_NewTorso", {0.23f, 0.23f, 0.23f}, false, material);
    // Centred at 0.22 and 0.72 tall, the coat reaches down to -0.14, while the old jacket stops at
    // -0.01.
    Core(coat, Kit::Box({0.54f, 0.72f, 0.32f}, {0.0f, kHip + 0.24f, 0.0f}));
    Kit::Solid(coat, "Collar", Kit::Box({0.34f, 0.08f, 0.26f}), material, {0.0f, kNeck + 0.02f, 0.0f});
    const auto longSleeve = Kit::Box({0.16f, 0.52f, 0.16f}, {0.0f, -0.25f, 0.0f});
    Piece(coat, "LeftArm", kLeftShoulder, longSleeve, material);
    Piece(coat, "RightArm", kRightShoulder, longSleeve, material);
}

void Trousers(engine::SceneObject* root, bool startingKit) {
    std::shared_ptr<engine::Material> material;
    engine::SceneObject* old =
        Garment(root, "Sk_Firefighter_Leg", {0.61f, 0.48f, 0.24f}, startingKit, material);
    Core(old, Kit::Box({0.46f, 0.18f, 0.29f}, {0.0f, kHip - 0.03f, 0.0f}));
    // Runs from the hip joint to -0.66, just above the boots, whose tops are at -0.67.
    const auto leg = Kit::Box({0.19f, 0.66f, 0.2f}, {0.0f, -0.33f, 0.0f});
    Piece(old, "LeftLeg", kLeftHip, leg, material);
    Piece(old, "RightLeg", kRightHip, leg, material);

    engine::SceneObject* turnout =
        Garment(root, "Sk_Firefighter_NewLeg", {0.23f, 0.23f, 0.23f}, false, material);
    Core(turnout, Kit::Box({0.47f, 0.24f, 0.3f}, {0.0f, kHip + 0.0f, 0.0f}));
    const auto wide = Kit::Box({0.21f, 0.7f, 0.22f}, {0.0f, -0.35f, 0.0f});
    Piece(turnout, "LeftLeg", kLeftHip, wide, material);
    Piece(turnout, "RightLeg", kRightHip, wide, material);
    // The braces are children of the garment without a limb's name, so LimbPoser leaves them still
    // while the legs swing. At 0.3 deep they stand out 0.02 in front of and behind the 0.26 torso.
    for (float side : {-1.0f, 1.0f}) {
        Kit::Solid(turnout, side < 0 ? "Brace Left" : "Brace Right", Kit::Box({0.04f, 0.5f, 0.3f}), material,
                   {0.12f * side, kHip + 0.35f, 0.0f});
    }
}

// These garments are always shown: they take no part in the starting kit choice and are absent
// from kItemMeshes.
void SharedItems(engine::SceneObject* root) {
    std::shared_ptr<engine::Material> material;
    // The air cylinder on the back, with its harness.
    engine::SceneObject* cylinder =
        Garment(root, "Sk_Firefighter_Respiratory_system.balon", Palette::kChrome, true, material);
    // The offset is in the mesh, not the node. The cylinder spans 0.05 to 0.55 behind the back,
    // and the valve, centred at 0.59 and 0.08 tall, stands exactly on its top.
    Core(cylinder, Kit::Cylinder({0.17f, 0.5f, 0.17f}, {0.0f, kHip + 0.32f, -0.23f}));
    Kit::Solid(cylinder, "Valve", Kit::Cylinder({0.06f, 0.08f, 0.06f}), Kit::Paint(Palette::kTyre),
               {0.0f, kHip + 0.61f, -0.23f});

    const auto glove = Kit::Box({0.14f, 0.14f, 0.15f}, {0.0f, -kArmLength - 0.02f, 0.0f});
    engine::SceneObject* gloves = Garment(root, "Standart_gloves", {0.48f, 0.35f, 0.23f}, true, material);
    Piece(gloves, "LeftArm", kLeftShoulder, glove, material);
    Piece(gloves, "RightArm", kRightShoulder, glove, material);

    // Spans -0.67 to -0.89 below the hip and so wraps the end of the leg at -0.88. The 0.05 shift
    // along Z makes the toes stick out further than the heel.
    const auto boot = Kit::Box({0.19f, 0.22f, 0.3f}, {0.0f, -kLegLength + 0.1f, 0.05f});
    engine::SceneObject* boots = Garment(root, "Standart_boots", Palette::kTyre, true, material);
    Piece(boots, "LeftLeg", kLeftHip, boot, material);
    Piece(boots, "RightLeg", kRightHip, boot, material);
}

} // namespace

// Each entry must equal a name passed to Garment above. A garment added or renamed there needs the
// same change here and in the array's size in the header.
const char* const FirefighterModel::kItemMeshes[12] = {"mask01",
                                                       "mask02",
                                                       "mask03",
                                                       "mask04",
                                                       "helmet01",
                                                       "helmet02",
                                                       "helmet03",
                                                       "helmet05",
                                                       "Sk_Firefighter_Torso",
                                                       "Sk_Firefighter_NewTorso",
                                                       "Sk_Firefighter_Leg",
                                                       "Sk_Firefighter_NewLeg"};

engine::SceneObject* FirefighterModel::Build(bool startingKit) {
    engine::SceneObject* root = engine::SceneObject::Create("Firefighter");
    root->SetTag(kTag);

    auto* mover = root->AddComponent<engine::CharacterController>();
    mover->SetHeight(kHeight);
    mover->SetRadius(kRadius);
    // Half the height below the centre is -0.9, level with the end of the legs.
    Kit::Node(root, "GroundCheck", {0.0f, -kHeight * 0.5f, 0.0f});

    Limbs(root);
    Masks(root, startingKit);
    Helmets(root, startingKit);
    Jackets(root, startingKit);
    Trousers(root, startingKit);
    SharedItems(root);

    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(CharacterAnimators::Firefighter());
    // Setting the animator here spares the poser its search through the parents. lyingPivot is
    // left empty, so the body is not laid down unless a caller provides a pivot.
    auto* poser = root->AddComponent<LimbPoser>();
    poser->animator = animator;
    poser->hoseLayer = CharacterAnimators::kHoseLayer;
    return root;
}

} // namespace content
