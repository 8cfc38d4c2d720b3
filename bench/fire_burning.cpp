/*
 * Measures a world step with a fixed number of burning crates, each paired with a small neighbour
 * that takes heat but does not catch fire. The benchmark registers the fire templates, creates the
 * flame engine that refers to them by name, lays out the pairs on a grid and lets the fires settle
 * before timing. Burn-out and ignition times are set far beyond the run so that the load stays the
 * same from frame to frame.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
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

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace engine;
using namespace Cindral;

constexpr float kFrame = 1.0f / 60.0f;
// Far enough apart that one pair's trigger never reaches another pair.
constexpr float kPairSpacing = 6.0f;

// The names registered here must match the ones given to the flame engine below. All fire boxes
// share one effect asset through the captured pointer.
void RegisterFireTemplates(World& world) {
    std::shared_ptr<VisualEffectAsset> graph = StandardEffects::Fire();
    world.templates().Register("Fire Box", [graph] {
        SceneObject* root = SceneObject::Create("Fire Box");
        root->AddComponent<VisualEffect>()->SetVisualEffectAsset(graph);
        return root;
    });
    world.templates().Register("Fire Trigger", [] {
        SceneObject* root = SceneObject::Create("Fire Trigger");
        root->AddComponent<FireTrigger>();
        return root;
    });
    world.templates().Register("Fire Sound", [] {
        SceneObject* root = SceneObject::Create("Fire Sound");
        auto* audio = SceneObject::Create("Crackle", root)->AddComponent<AudioSource>();
        audio->clip = std::make_shared<AudioClip>("fire loop", 12.0f);
        audio->loop = true;
        return root;
    });
}

FlammableObject* MakeCrate(const std::string& name, const Vector3& position, float size,
                           const std::shared_ptr<Shader>& shader, bool burning) {
    // The scope stays open until the function returns, so the flammable's fields are all set
    // within it.
    ConstructionScope scope;
    SceneObject* crate = SceneObject::Create(name);
    crate->transform()->SetPosition(position);
    crate->transform()->SetLocalScale(Vector3(size));
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Box());
    crate->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(shader));
    auto* flammable = crate->AddComponent<FlammableObject>();
    // A million seconds is far past the simulated time, so no burning crate drops out of the
    // count.
    flammable->burnOutStart_s = 1.0e6f;
    // Neighbours keep taking doses without ever catching, so the burning count stays fixed.
    flammable->ignitionTime = burning ? 0.0f : 1.0e9f;
    flammable->setThisOnFireOnStart = burning;
    return flammable;
}

// One frame with N burning crates, each with its box, its fire trigger and a neighbour in reach.
void BM_FrameWithBurningObjects(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    {
        // The inner block destroys the world before console logging is switched back on, so its
        // teardown is silent too.
        World world;
        RegisterFireTemplates(world);
        auto burnable = StandardShaders::Burnable();
        {
            ConstructionScope scope;
            auto* flames = SceneObject::Create("Flame Engine")->AddComponent<FlameEngine>();
            flames->fireBoxTemplate = "Fire Box";
            flames->fireTriggerTemplate = "Fire Trigger";
            flames->defaultFireSFX = "Fire Sound";
            flames->flameableShader = burnable;
        }
        const auto count = static_cast<int>(state.range(0));
        // Rounding up gives a near-square grid that holds every pair: 10 pairs take 4 columns, and
        // pair 9 lands in column 1, row 2, at x = 6, z = 12.
        const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        for (int i = 0; i < count; ++i) {
            const Vector3 at(kPairSpacing * static_cast<float>(i % columns), 0.5f,
                             kPairSpacing * static_cast<float>(i / columns));
            MakeCrate("burning " + std::to_string(i), at, 1.0f, burnable, true);
            // With unit boxes the big crate ends 0.5 m from its centre and the small one begins at
            // 0.6 m, which leaves a 0.1 m gap.
            MakeCrate("neighbour " + std::to_string(i), at + Vector3(0.7f, 0.0f, 0.0f), 0.2f, burnable,
                      false);
        }
        // Past the first trigger checks, with the spread covering every neighbour.
        world.Simulate(2.0f, kFrame);
        for (auto _ : state) {
            world.Step(kFrame);
        }
        // Items are burning crates only: 100 per frame for an argument of 100, though 200 crates
        // exist.
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
    Log::SetConsoleEnabled(true);
}

BENCHMARK(BM_FrameWithBurningObjects)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
