/*
 * Builds the per-frame snapshot that drawing code reads, by walking the world's objects once and
 * sorting their enabled components into lists. Lines, fires, particle systems and root canvases go
 * straight into the scene, while cameras, lights, meshes and LOD groups wait in a temporary
 * collection because they need choosing or culling first. The camera view is settled before
 * anything else is chosen, since light ranking, detail selection, frustum culling and draw
 * distances all read it from the scene. Mesh renderers then become footprints, shadow casters and
 * draw items, each under its own visibility rules, and the draw items are sorted last.
 */
#include "engine/render/RenderScene.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/VisualEffect.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/FireEffectParams.h"
#include "engine/render/Frustum.h"
#include "engine/render/LODGroup.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace engine {
namespace {

/// Everything of interest found in one walk over the active objects.
struct Found {
    // Raw pointers owned by the world's objects, so a Found is only good within the Gather call
    // that filled it.
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<MeshRenderer*> meshes;
    std::vector<SkinnedMeshRenderer*> skinned;
    std::vector<LODGroup*> lodGroups;
};

// The main camera wins outright, whatever its depth. Otherwise the greatest depth wins, and the
// strict comparison keeps the first one found on a tie. Returns null when there is no main camera
// and the list is empty.
Camera* PickCamera(const std::vector<Camera*>& cameras) {
    if (Camera* main = Camera::main()) {
        return main;
    }
    Camera* best = nullptr;
    for (Camera* camera : cameras) {
        if (!best || camera->depth > best->depth) {
            best = camera;
        }
    }
    return best;
}

RenderScene::CameraView ViewOf(const Camera& camera) {
    RenderScene::CameraView view;
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    // With column vectors the right-hand matrix applies first: world to camera, then camera to
    // clip space.
    view.viewProjection = view.projection * view.view;
    const Transform& pose = *camera.transform();
    view.position = pose.position();
    view.forward = pose.forward();
    view.right = pose.right();
    view.up = pose.up();
    view.fieldOfView = camera.fieldOfView;
    view.background = camera.backgroundColor;
    return view;
}

RenderScene::LightView ViewOf(const Light& light) {
    RenderScene::LightView view;
    view.type = light.type;
    view.position = light.transform()->position();
    view.direction = light.transform()->forward();
    // A negative intensity counts as 0, so a light can't subtract colour.
    const float intensity = std::max(light.intensity, 0.0f);
    view.color = {light.color.r * intensity, light.color.g * intensity, light.color.b * intensity, 1.0f};
    view.range = std::max(light.range, 0.01f);
    // Half the cone angle, as a cosine to compare with a dot product: a 60 degree spot gives
    // cos(30°), about 0.866. Other types get -1, the cosine of 180 degrees, which no direction
    // falls below.
    view.spotCosine = light.type == LightType::Spot
                          ? std::cos(0.5f * std::clamp(light.spotAngle, 1.0f, 179.0f) * Mathf::Deg2Rad)
                          : -1.0f;
    view.shadows = light.shadows != LightShadows::None;
    return view;
}

/// The renderers an LOD group hides this frame: those of every level but the one its screen size
/// picks (all of them when it is too small for any level).
void HideByDetail(const std::vector<LODGroup*>& groups, const RenderScene::CameraView& camera,
                  std::unordered_set<const Renderer*>& hidden) {
    // Half the height of the view at one metre from the camera, so 2 * distance * tanHalf is the
    // full view height at a given distance.
    const float tanHalf = std::tan(0.5f * camera.fieldOfView * Mathf::Deg2Rad);
    for (const LODGroup* group : groups) {
        const std::vector<LOD> levels = group->GetLODs();
        Bounds extent;
        bool any = false;
        for (const LOD& level : levels) {
            for (const Ref<Renderer>& renderer : level.renderers) {
                if (const Renderer* r = renderer.Get()) {
                    // The first live renderer replaces the default box instead of growing it,
                    // which would otherwise pull the world origin into the extent.
                    if (any) {
                        extent.Encapsulate(r->bounds());
                    } else {
                        extent = r->bounds();
                        any = true;
                    }
                }
            }
        }
        if (!any) {
            continue;
        }
        // The floor keeps the division below finite when the camera sits at the group's centre.
        const float distance = std::max(glm::distance(extent.center, camera.position), 1e-3f);
        const float size = std::max({extent.size().x, extent.size().y, extent.size().z});
        // Share of the view height that the group's largest side fills. With a 60 degree field of
        // view, a 2 m object 10 m away gives 2 / (2 * 10 * 0.577), about 0.17.
        const float height = size / (2.0f * distance * tanHalf);
        // Starting one past the end means no level is shown unless a threshold is met, and the
        // loop below then hides them all.
        std::size_t shown = levels.size();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // The first threshold reached wins, so levels must run from the largest threshold to
            // the smallest. With 0.5, 0.15 and 0.05, a height of 0.17 picks level 1.
            if (height >= levels[i].screenRelativeTransitionHeight) {
                shown = i;
                break;
            }
        }
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (i == shown) {
                continue;
            }
            for (const Ref<Renderer>& renderer : levels[i].renderers) {
                // A reference whose renderer is gone may add null here; that matches nothing,
                // because lookups use the address of a real renderer.
                hidden.insert(renderer.Get());
            }
        }
        // A renderer listed in the shown level as well stays visible.
        if (shown < levels.size()) {
            for (const Ref<Renderer>& renderer : levels[shown].renderers) {
                hidden.erase(renderer.Get());
            }
        }
    }
}

RenderScene::Footprint FootprintOf(const Renderer& renderer, const Bounds& local, const Bounds& world,
                                   const Color& color) {
    RenderScene::Footprint footprint;
    const Matrix4& toWorld = renderer.transform()->localToWorldMatrix();
    const Vector3 low = local.min(), high = local.max();
    // The bottom face of the local box, listed in order around its edge so that neighbouring
    // entries share a side. Moving these corners, rather than taking the world box, keeps the
    // outline turned with the object.
    const std::array<Vector3, 4> corners{Vector3(low.x, low.y, low.z), Vector3(low.x, low.y, high.z),
                                         Vector3(high.x, low.y, high.z), Vector3(high.x, low.y, low.z)};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector3 point(toWorld * Vector4(corners[i], 1.0f));
        footprint.corners[i] = {point.x, point.z};
    }
    footprint.bounds = world;
    footprint.top = world.max().y;
    footprint.color = color;
    return footprint;
}

/// Empties every list so a frame shows nothing of the one before (the camera view stays until replaced).
void Clear(RenderScene& scene) {
    // The old sun values also stay in place, so hasSun must be checked before sun is read.
    scene.hasCamera = false;
    scene.hasSun = false;
    scene.lights.clear();
    scene.opaque.clear();
    scene.transparent.clear();
    scene.casters.clear();
    scene.lines.clear();
    scene.fires.clear();
    scene.particleSystems.clear();
    scene.footprints.clear();
    scene.canvases.clear();
    scene.culled = 0;
}

/// Sorts one enabled component into `found`, or straight into the scene's lists where it needs no
/// further choosing.
void Classify(Component* component, Found& found, RenderScene& scene) {
    // The first matching cast decides, so a component lands in at most one list, and a type
    // derived from an earlier one in this chain would be taken by that earlier branch.
    if (auto* mesh = dynamic_cast<MeshRenderer*>(component)) {
        found.meshes.push_back(mesh);
    } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(component)) {
        found.skinned.push_back(skinned);
    } else if (auto* line = dynamic_cast<LineRenderer*>(component)) {
        scene.lines.push_back(line);
    } else if (auto* light = dynamic_cast<Light*>(component)) {
        found.lights.push_back(light);
    } else if (auto* camera = dynamic_cast<Camera*>(component)) {
        found.cameras.push_back(camera);
    } else if (auto* effect = dynamic_cast<VisualEffect*>(component)) {
        if (FireEffectParams::IsFire(*effect)) {
            scene.fires.push_back(effect);
        }
    } else if (auto* system = dynamic_cast<ParticleSystem*>(component)) {
        scene.particleSystems.push_back(system);
    } else if (auto* lod = dynamic_cast<LODGroup*>(component)) {
        found.lodGroups.push_back(lod);
    } else if (auto* canvas = dynamic_cast<Canvas*>(component)) {
        // Nested canvases are dropped here, leaving only roots in the list.
        if (canvas->isRootCanvas()) {
            scene.canvases.push_back(canvas);
        }
    }
}

/// The one walk over the world's live, active objects and their enabled components.
Found FindComponents(World& world, RenderScene& scene) {
    Found found;
    world.ForEachObject([&](SceneObject& object) {
        // Objects already marked for destruction are skipped even though they still exist during
        // the walk.
        if (!object.activeInHierarchy() || object.destroyRequested()) {
            return;
        }
        for (const auto& owned : object.components()) {
            if (owned->enabled()) {
                Classify(owned.get(), found, scene);
            }
        }
    });
    // A stable sort keeps canvases of equal sorting order in the order the walk met them.
    std::stable_sort(scene.canvases.begin(), scene.canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return found;
}

/// Keeps the strongest directional light as the sun and the local lights that reach nearest the eye.
void GatherLights(const std::vector<Light*>& found, RenderScene& scene) {
    for (const Light* light : found) {
        if (light->intensity <= 0.0f) {
            continue;
        }
        if (light->type != LightType::Directional) {
            scene.lights.push_back(ViewOf(*light));
            continue;
        }
        const RenderScene::LightView view = ViewOf(*light);
        // Strength is the sum of the channels after intensity: white at 1 gives 3, while (1, 0.5,
        // 0.5) at 2 gives 4 and wins. On a tie the earlier light stays.
        const float strength = view.color.r + view.color.g + view.color.b;
        if (!scene.hasSun || strength > scene.sun.color.r + scene.sun.color.g + scene.sun.color.b) {
            scene.sun = view;
            scene.hasSun = true;
        }
    }
    const Vector3 eye = scene.camera.position;
    std::sort(scene.lights.begin(), scene.lights.end(),
              [&](const RenderScene::LightView& a, const RenderScene::LightView& b) {
                  // Compares how far the eye is outside each light's reach, negative when inside
                  // it. A light 30 m away with range 25 scores 5 and ranks ahead of one 12 m away
                  // with range 4, which scores 8.
                  return glm::distance(a.position, eye) - a.range < glm::distance(b.position, eye) - b.range;
              });
    // Cutting after the sort drops the lights whose reach ends farthest from the eye.
    if (scene.lights.size() > static_cast<std::size_t>(RenderScene::kMaxLocalLights)) {
        scene.lights.resize(RenderScene::kMaxLocalLights);
    }
}

/// Turns renderers into footprints, shadow casters and draw items for one frame's camera.
class MeshGatherer {
public:
    // The frustum and eye are taken from the scene's camera here, once, so the camera view must be
    // filled in before a gatherer is built.
    MeshGatherer(RenderScene& scene, int cullingMask, std::unordered_set<const Renderer*> hidden)
        : scene_(scene), cullingMask_(cullingMask), hidden_(std::move(hidden)),
          frustum_(scene.camera.viewProjection), eye_(scene.camera.position) {}

    /// Adds every sub-mesh of `mesh` drawn by `renderer`; an empty or missing mesh adds nothing.
    void Add(const Renderer& renderer, const std::shared_ptr<Mesh>& mesh) {
        if (!mesh || mesh->vertexCount() == 0) {
            return;
        }
        const Bounds local = mesh->bounds();
        const Matrix4& model = renderer.transform()->localToWorldMatrix();
        const Bounds bounds = TransformBounds(local, model);
        const auto& materials = renderer.sharedMaterials();
        // This reference stays valid while the loop below adds more surfaces, because an
        // unordered_map never moves its elements when it grows. Swapping in a container that does
        // would leave it dangling.
        const SurfaceParams& first = SurfaceOf(materials.empty() ? nullptr : materials.front().get());
        // Added before any visibility test, so maps also get meshes that are off screen, on masked
        // layers or hidden by level of detail.
        scene_.footprints.push_back(FootprintOf(renderer, local, bounds, first.mainColor));

        const bool hidden = hidden_.contains(&renderer);
        // Each layer is one bit of the mask: layer 3 tests the value 8.
        const bool layerShown = (cullingMask_ & (1 << renderer.gameObject()->layer())) != 0;
        const bool visible = scene_.hasCamera && layerShown && !hidden && frustum_.Sees(bounds);
        const float distance = glm::distance(bounds.center, eye_);
        for (int part = 0; part < mesh->subMeshCount(); ++part) {
            const SurfaceParams& surface = part == 0 ? first : SurfaceOf(MaterialOfPart(materials, part));
            // Neither the frustum nor the layer mask is consulted, since an object outside the
            // view can still throw a shadow into it. Parts hidden by level of detail are left out,
            // so only the shown level casts.
            if (renderer.castShadows && !surface.transparent && !hidden) {
                scene_.casters.push_back({mesh, part, model, bounds});
            }
            if (!visible) {
                // Counts parts, not renderers: an unseen mesh with three sub-meshes adds 3. Masked
                // layers and a missing camera count here too.
                ++scene_.culled;
                continue;
            }
            // The item holds its own copy of the surface and a share of the mesh, so it outlives
            // this gatherer and its cache.
            RenderScene::DrawItem item{mesh, part, model, surface, distance, renderer.receiveShadows};
            (surface.transparent ? scene_.transparent : scene_.opaque).push_back(std::move(item));
        }
    }

private:
    /// A part without its own slot is drawn with the last material, as content expects.
    static const Material* MaterialOfPart(const std::vector<std::shared_ptr<Material>>& materials, int part) {
        if (materials.empty()) {
            return nullptr;
        }
        // With two materials, part 2 is clamped to slot 1. The empty check above is needed because
        // size() - 1 would wrap around on an empty list.
        return materials[std::min<std::size_t>(static_cast<std::size_t>(part), materials.size() - 1)].get();
    }

    // Most renderers share a few materials, and reading one means looking up every property by name.
    const SurfaceParams& SurfaceOf(const Material* material) {
        auto found = surfaces_.find(material);
        if (found == surfaces_.end()) {
            found = surfaces_.emplace(material, SurfaceParams::From(material)).first;
        }
        return found->second;
    }

    RenderScene& scene_;
    int cullingMask_;
    std::unordered_set<const Renderer*> hidden_;
    Frustum frustum_;
    Vector3 eye_;
    // Keyed by address, with null standing for "no material". The cache lasts only as long as the
    // gatherer, so material edits are read afresh in the next frame.
    std::unordered_map<const Material*, SurfaceParams> surfaces_;
};

/// Draws, shadows and footprints of every mesh renderer, nearest opaque part first and farthest blended part
/// first.
void GatherMeshes(const Found& found, int cullingMask, RenderScene& scene) {
    std::unordered_set<const Renderer*> hidden;
    // Detail levels depend on size on screen, so without a camera nothing is hidden and every
    // level may cast shadows.
    if (scene.hasCamera) {
        HideByDetail(found.lodGroups, scene.camera, hidden);
    }
    MeshGatherer gatherer(scene, cullingMask, std::move(hidden));
    for (const MeshRenderer* renderer : found.meshes) {
        const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        // A renderer without a filter passes a null mesh, which Add ignores.
        gatherer.Add(*renderer, filter ? filter->sharedMesh() : nullptr);
    }
    for (const SkinnedMeshRenderer* renderer : found.skinned) {
        gatherer.Add(*renderer, renderer->sharedMesh);
    }
    // Near parts first lets a depth test reject what lies behind them. Blended parts need the
    // reverse, because each one mixes with the colour already drawn behind it.
    std::sort(scene.opaque.begin(), scene.opaque.end(),
              [](const RenderScene::DrawItem& a, const RenderScene::DrawItem& b) {
                  return a.distance < b.distance;
              });
    std::sort(scene.transparent.begin(), scene.transparent.end(),
              [](const RenderScene::DrawItem& a, const RenderScene::DrawItem& b) {
                  return a.distance > b.distance;
              });
}

} // namespace

void RenderScene::Gather(World& world) {
    Clear(*this);
    const Found found = FindComponents(world, *this);
    const Camera* chosen = PickCamera(found.cameras);
    hasCamera = chosen != nullptr;
    if (hasCamera) {
        // Without a camera the previous view is kept, and its position still serves to rank the
        // local lights.
        camera = ViewOf(*chosen);
    }
    GatherLights(found.lights, *this);
    // A mask of -1 has every bit set, so it excludes no layer.
    GatherMeshes(found, chosen ? chosen->cullingMask : -1, *this);
}

} // namespace engine
