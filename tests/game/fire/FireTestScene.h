#pragma once

#include "support/TestWorld.h"

#include "content/templates/FireTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Lifecycle.h"
#include "engine/effects/VisualEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/StandardEffects.h"
#include "engine/render/StandardShaders.h"
#include "game/fire/FireTrigger.h"
#include "game/fire/FlameEngine.h"
#include "game/fire/FlammableObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fire_testing {

/// A headless world with the fire's scene content: a FlameEngine whose templates make the shipped fire
/// effect graph, fire triggers and looping fire sounds, the shipped burnable shader, and helpers for
/// floors and burnable crates.
class FireTestScene : public testing_support::WorldTest {
protected:
    using Configure = std::function<void(Cindral::FlammableObject&)>;

    /// The names the shipped fire templates go by.
    using Templates = content::FireTemplates;

    /// The fixture's engine: the first one made in the current scene.
    engine::Ref<Cindral::FlameEngine> flameEngine;
    /// Parents of that engine's fire effects and triggers.
    engine::SceneObject* fireParent = nullptr;
    engine::SceneObject* triggerParent = nullptr;
    // Null until RegisterFireContent runs. That null doubles as the mark that nothing has been
    // registered yet.
    std::shared_ptr<engine::Shader> burnableShader;
    // Carries a colour but none of the burnable shader's properties. The compatibility record
    // tests look it up by its registered name, Standard.
    std::shared_ptr<engine::Shader> plainShader;

    /// Registers the fire templates and shaders (once per test) without making an engine.
    void RegisterFireContent() {
        if (burnableShader) {
            return;
        }
        burnableShader = engine::StandardShaders::Burnable();
        using Type = engine::Shader::PropertyType;
        plainShader = engine::Shader::Create("Standard", {{"_Color", Type::Color}});
        std::shared_ptr<engine::VisualEffectAsset> graph = engine::StandardEffects::Fire();
        for (const char* name : {Templates::kFireBox, Templates::kFireBoxLW, Templates::kFireBoxLWTextured,
                                 Templates::kFireBoxCustom}) {
            world.templates().Register(name, [name, graph] {
                engine::SceneObject* root = engine::SceneObject::Create(name);
                root->AddComponent<engine::VisualEffect>()->SetVisualEffectAsset(graph);
                return root;
            });
        }
        world.templates().Register(Templates::kFireTrigger, [] {
            engine::SceneObject* root = engine::SceneObject::Create(Templates::kFireTrigger);
            root->AddComponent<Cindral::FireTrigger>();
            return root;
        });
        world.templates().Register(Templates::kFireSound, [] {
            engine::SceneObject* root = engine::SceneObject::Create(Templates::kFireSound);
            auto* audio = engine::SceneObject::Create("Crackle", root)->AddComponent<engine::AudioSource>();
            audio->clip = std::make_shared<engine::AudioClip>("fire loop", 12.0f);
            audio->loop = true;
            return root;
        });
    }

    /// The scene's FlameEngine with every template set; `configure` runs before it wakes.
    Cindral::FlameEngine* MakeFlameEngine(const std::function<void(Cindral::FlameEngine&)>& configure = {}) {
        RegisterFireContent();
        engine::ConstructionScope scope;
        engine::SceneObject* holder = Make("Flame Engine");
        engine::SceneObject* fires = Make("Fires");
        engine::SceneObject* triggers = Make("Fire Triggers");
        auto* flames = holder->AddComponent<Cindral::FlameEngine>();
        flames->fireParent = fires->transform();
        flames->triggerParent = triggers->transform();
        flames->fireBoxTemplate = Templates::kFireBox;
        flames->fireBoxLWVariantTemplate = Templates::kFireBoxLW;
        flames->fireBoxLWTexturedVariantTemplate = Templates::kFireBoxLWTextured;
        flames->fireBoxCustomVariantTemplate = Templates::kFireBoxCustom;
        flames->fireTriggerTemplate = Templates::kFireTrigger;
        flames->defaultFireSFX = Templates::kFireSound;
        flames->flameableShader = burnableShader;
        if (configure) {
            configure(*flames);
        }
        if (!flameEngine) {
            flameEngine = flames;
            fireParent = fires;
            triggerParent = triggers;
        }
        return flames;
    }

    /// A static 40 x 40 m slab whose top is at y = 0.
    engine::SceneObject* MakeFloor() {
        engine::SceneObject* floor = Make("Floor");
        // The slab is 1 m thick, so a centre at y = -0.5 puts its top at -0.5 + 0.5 = 0. A 1 m
        // crate centred at y = 0.5 then rests on it.
        floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<engine::BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
        return floor;
    }

    /// A material of our burnable shader.
    std::shared_ptr<engine::Material> BurnableMaterial() const {
        // Each call makes a separate material over the one shared shader, so a value set on one
        // crate's material doesn't show on another's.
        return std::make_shared<engine::Material>(burnableShader);
    }
    /// A material of a shader the fire knows nothing about.
    std::shared_ptr<engine::Material> PlainMaterial() const {
        // Like BurnableMaterial, this needs RegisterFireContent to have run, or the shader passed
        // on is null.
        return std::make_shared<engine::Material>(plainShader);
    }

    /// A burnable crate of `size` metres centred at `position`: a box collider, a box mesh and a
    /// renderer drawing `material` (the burnable shader when null). `configure` runs before the
    /// crate wakes, so start-up sees its settings. Needs the FlameEngine.
    Cindral::FlammableObject* MakeCrate(const std::string& name, const engine::Vector3& position,
                                        const Configure& configure = {}, float size = 1.0f,
                                        std::shared_ptr<engine::Material> material = nullptr) {
        // The scope ends at the return, so the crate wakes with its collider, mesh, material and
        // configured fields all in place.
        engine::ConstructionScope scope;
        engine::SceneObject* crate = Make(name);
        crate->transform()->SetPosition(position);
        // The size is applied as scale, so collider and mesh grow together. A crate of size 0.2
        // centred at x = 0.7 spans x from 0.6 to 0.8, which the neighbour tests rely on.
        crate->transform()->SetLocalScale(engine::Vector3(size));
        crate->AddComponent<engine::BoxCollider>();
        crate->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Box());
        // Only one branch of the conditional is evaluated, so no burnable material is built when
        // the caller supplied one. The parameter is held by value and not used again, so it can be
        // moved from.
        crate->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material ? std::move(material)
                                                                                : BurnableMaterial());
        auto* flammable = crate->AddComponent<Cindral::FlammableObject>();
        if (configure) {
            configure(*flammable);
        }
        return flammable;
    }

    /// Fire effects in creation order.
    std::vector<engine::VisualEffect*> FireEffects() const {
        // Needs MakeFlameEngine to have run, since fireParent is used unchecked. Effects that have
        // been destroyed are no longer found, so tests read an empty result as a fire that was
        // cleared away.
        return fireParent->GetComponentsInChildren<engine::VisualEffect>();
    }
    /// Fire triggers in creation order.
    std::vector<Cindral::FireTrigger*> FireTriggers() const {
        return triggerParent->GetComponentsInChildren<Cindral::FireTrigger>();
    }
    /// Fire sounds in creation order.
    std::vector<engine::AudioSource*> FireSounds() const {
        // Sounds hang under the same parent as the effects, and only the component type tells them
        // apart.
        return fireParent->GetComponentsInChildren<engine::AudioSource>();
    }
};

} // namespace fire_testing
