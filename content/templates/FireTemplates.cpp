/*
 * Registers named factories for the fire's effects, trigger, sound and icon, and builds the scene
 * nodes that work with them. Heavy assets are made once during registration and captured by the
 * factories, so copies share them. The flame engine receives template names rather than objects,
 * so the registered names and the names it is given must stay the same constants.
 */
#include "content/templates/FireTemplates.h"

#include "content/art/IconSprites.h"
#include "content/models/ModelKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/VisualEffect.h"
#include "engine/render/Mesh.h"
#include "engine/render/StandardEffects.h"
#include "engine/render/StandardShaders.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/fire/FireTrigger.h"
#include "game/fire/FlameEngine.h"
#include "game/missions/FireIconsAlwaysFacedToPlayer.h"

#include <memory>

namespace content {

namespace {

using engine::SceneObject;

/// A fire graph shared by every copy of one variant, so the renderer keeps one program per variant.
void RegisterEffect(const char* name) {
    // Made outside the factory, so each variant has one graph however many copies are created; the
    // captured shared pointer keeps it alive. `name` is captured as a bare pointer, so its text
    // must outlive the factory, as the class's constants do.
    std::shared_ptr<engine::VisualEffectAsset> graph = engine::StandardEffects::Fire();
    engine::TemplateRegistry::Get().Register(name, [name, graph] {
        SceneObject* root = SceneObject::Create(name);
        root->AddComponent<engine::VisualEffect>()->SetVisualEffectAsset(graph);
        return root;
    });
}

/// Canvas units per metre of the icon's world-space canvas.
constexpr float kIconUnitsPerMetre = 100.0f;

/// The pin over the fire: a world-space canvas; the burning object gives it the UI camera.
void IconCanvas(SceneObject* root) {
    SceneObject* holder = SceneObject::Create("Icon Canvas", root);
    holder->transform()->SetLocalPosition({0.0f, 8.0f, 0.0f});
    holder->transform()->SetLocalScale(engine::Vector3(1.0f / kIconUnitsPerMetre));
    auto* canvas = holder->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    // Measured in canvas units: 220 units at a scale of 1/100 give a pin 2.2 m square while the
    // root is unscaled.
    engine::RectTransform::Ensure(*holder).sizeDelta = {220.0f, 220.0f};
    auto* pin = holder->AddComponent<engine::Image>();
    pin->sprite = {IconSprites::kMarker, {0.0f, 0.0f}};
    pin->color = {1.0f, 0.5f, 0.15f, 1.0f};
    // Keeps the pin from catching presses meant for whatever lies behind it.
    pin->raycastTarget = false;
}

} // namespace

void FireTemplates::Register() {
    for (const char* name : {kFireBox, kFireBoxLW, kFireBoxLWTextured, kFireBoxCustom}) {
        RegisterEffect(name);
    }
    engine::TemplateRegistry& templates = engine::TemplateRegistry::Get();
    templates.Register(kFireTrigger, [] {
        SceneObject* root = SceneObject::Create(kFireTrigger);
        root->AddComponent<Cindral::FireTrigger>();
        return root;
    });
    // Synthesised once here rather than in the factory, so a new fire costs no new clip.
    std::shared_ptr<engine::AudioClip> crackle = engine::Synth::FireCrackle();
    templates.Register(kFireSound, [crackle] {
        SceneObject* root = SceneObject::Create(kFireSound);
        // The source sits on a child, so code holding the copy's root has to search its children
        // to find it.
        auto* audio = SceneObject::Create("Crackle", root)->AddComponent<engine::AudioSource>();
        audio->clip = crackle;
        audio->loop = true;
        return root;
    });
    // One material serves every icon, so changing it at run time would recolour them all.
    std::shared_ptr<engine::Material> glow = ModelKit::Glow({1.0f, 0.45f, 0.1f, 1.0f});
    templates.Register(kFireIcon, [glow] {
        SceneObject* root = SceneObject::Create(kFireIcon);
        // High over the fire, so it reads above roofs and trees from the street.
        ModelKit::Solid(root, "Flame Marker", ModelKit::Cone({1.2f, 1.6f, 1.2f}), glow, {0.0f, 6.0f, 0.0f},
                        {180.0f, 0.0f, 0.0f});
        IconCanvas(root);
        return root;
    });
}

// The holder and the two parents are separate root objects, so moving the holder leaves the flames
// and triggers where they are. Only names are stored for the templates, so Register must have run
// before a copy is requested.
Cindral::FlameEngine* FireTemplates::MakeFlameEngine() {
    SceneObject* holder = SceneObject::Create("Flame Engine");
    SceneObject* fires = SceneObject::Create("Fires");
    SceneObject* triggers = SceneObject::Create("Fire Triggers");
    auto* flames = holder->AddComponent<Cindral::FlameEngine>();
    flames->fireParent = fires->transform();
    flames->triggerParent = triggers->transform();
    flames->fireBoxTemplate = kFireBox;
    flames->fireBoxLWVariantTemplate = kFireBoxLW;
    flames->fireBoxLWTexturedVariantTemplate = kFireBoxLWTextured;
    flames->fireBoxCustomVariantTemplate = kFireBoxCustom;
    flames->fireTriggerTemplate = kFireTrigger;
    flames->defaultFireSFX = kFireSound;
    flames->flameableShader = engine::StandardShaders::Burnable();
    return flames;
}

// The tag is how this node can be found without a pointer to it, and the camera's transform is
// handed on without being read here.
SceneObject* FireTemplates::MakeIconParent(engine::Transform* camera) {
    SceneObject* icons = SceneObject::Create("Fire Icons");
    icons->SetTag(kIconParentTag);
    icons->AddComponent<game::FireIconsAlwaysFacedToPlayer>()->mainCamera = camera;
    return icons;
}

} // namespace content
