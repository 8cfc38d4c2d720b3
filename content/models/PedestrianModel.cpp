/*
 * Assembles a walker from boxes and spheres at one standard size, then fits it to the chosen look
 * with a single uniform scale on the "Model" node. The meshes of body, head and limbs are offset
 * from their nodes, so each node sits on a joint and can be turned there. The collider, animator
 * and poser live on the unscaled root. The poser is wired last because it needs both the animator
 * and the model's transform.
 */
#include "content/models/PedestrianModel.h"

#include "content/models/CharacterAnimators.h"
#include "content/models/LimbPoser.h"
#include "content/models/ModelKit.h"
#include "content/models/Palette.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"

#include <string>

namespace content {

namespace {

using engine::Vector3;
using Kit = ModelKit;

struct Look {
    engine::Color shirt;
    engine::Color trousers;
    engine::Color skin;
    engine::Color hair;
    float scale;
};

// Rows are picked by variant number. A row left out while kVariantCount stays the same would be
// zero-filled, giving a walker of scale 0.
constexpr Look kLooks[PedestrianModel::kVariantCount] = {
    {{0.2f, 0.45f, 0.7f}, {0.2f, 0.2f, 0.25f}, Palette::kSkin, Palette::kHair, 1.0f},
    {{0.8f, 0.75f, 0.3f}, {0.3f, 0.25f, 0.2f}, Palette::kSkinDark, Palette::kTyre, 1.05f},
    {{0.6f, 0.2f, 0.35f}, {0.15f, 0.2f, 0.35f}, Palette::kSkin, {0.7f, 0.55f, 0.3f}, 0.95f},
    {{0.3f, 0.55f, 0.35f}, {0.4f, 0.4f, 0.42f}, {0.7f, 0.52f, 0.4f}, Palette::kHair, 1.02f},
    {Palette::kWhite, {0.1f, 0.12f, 0.2f}, Palette::kSkinDark, {0.5f, 0.5f, 0.5f}, 0.92f},
    {{0.9f, 0.45f, 0.15f}, {0.25f, 0.3f, 0.2f}, Palette::kSkin, {0.45f, 0.2f, 0.1f}, 1.08f},
};

} // namespace

engine::SceneObject* PedestrianModel::Build(int variant) {
    // The second modulo handles negatives, since C++ keeps the sign of the dividend: -1 % 6 is -1,
    // plus 6 is 5, so -1 picks the last look, while 7 picks look 1.
    const int index = ((variant % kVariantCount) + kVariantCount) % kVariantCount;
    const Look& look = kLooks[index];
    engine::SceneObject* root = engine::SceneObject::Create("Pedestrian " + std::to_string(index));

    auto* trigger = root->AddComponent<engine::CapsuleCollider>();
    // The root is not scaled, so the capsule applies the look's scale itself. At scale 0.92 it is
    // 1.61 tall with its centre at 0.805, which keeps its lower end on the ground.
    trigger->SetHeight(kHeight * look.scale);
    trigger->SetRadius(0.3f);
    trigger->SetCenter({0.0f, kHeight * look.scale * 0.5f, 0.0f});
    trigger->SetIsTrigger(true);

    engine::SceneObject* model = Kit::Node(root, "Model");
    model->transform()->SetLocalScale(Vector3(look.scale));
    const auto shirt = Kit::Paint(look.shirt);
    const auto trousers = Kit::Paint(look.trousers);
    const auto skin = Kit::Paint(look.skin);
    const float hip = 0.88f;
    const float shoulder = 1.4f;
    Kit::Solid(model, "Body", Kit::Box({0.42f, 0.55f, 0.24f}, {0.0f, 0.27f, 0.0f}), shirt, {0.0f, hip, 0.0f});
    engine::SceneObject* head = Kit::Solid(
        model, "Head", Kit::Sphere({0.22f, 0.25f, 0.23f}, {0.0f, 0.13f, 0.0f}), skin, {0.0f, 1.47f, 0.0f});
    Kit::Solid(head, "Hair", Kit::Sphere({0.24f, 0.14f, 0.25f}), Kit::Paint(look.hair),
               {0.0f, 0.21f, -0.02f});
    // Shifting each limb down by half its length puts its top at the node, so a rotation swings it
    // from the shoulder or hip instead of about its middle.
    const auto arm = Kit::Box({0.11f, 0.58f, 0.11f}, {0.0f, -0.29f, 0.0f});
    const auto leg = Kit::Box({0.15f, 0.86f, 0.16f}, {0.0f, -0.43f, 0.0f});
    for (float side : {-1.0f, 1.0f}) {
        engine::SceneObject* armObject =
            Kit::Solid(model, side < 0 ? "LeftArm" : "RightArm", arm, shirt, {side * 0.27f, shoulder, 0.0f});
        Kit::Solid(armObject, "Hand", Kit::Box({0.1f, 0.1f, 0.1f}), skin, {0.0f, -0.62f, 0.0f});
        engine::SceneObject* legObject =
            Kit::Solid(model, side < 0 ? "LeftLeg" : "RightLeg", leg, trousers, {side * 0.11f, hip, 0.0f});
        // The shoe hangs from the hip node, so -hip brings it back to the ground and 0.04, half
        // its height, rests the sole at 0.
        Kit::Solid(legObject, "Shoe", Kit::Box({0.16f, 0.08f, 0.26f}), Kit::Paint(Palette::kTyre),
                   {0.0f, -hip + 0.04f, 0.05f});
    }

    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(CharacterAnimators::Pedestrian());
    auto* poser = root->AddComponent<LimbPoser>();
    poser->animator = animator;
    poser->speedParameter.clear();
    poser->moveParameter = "Move";
    // The pivot is the "Model" node, so a fall turned about it leaves the root and its capsule
    // where they are.
    poser->lyingPivot = model->transform();
    return root;
}

} // namespace content
