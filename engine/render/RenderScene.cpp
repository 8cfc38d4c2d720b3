/*
 * Turns the active world into flat lists for drawing one frame. Gather walks the objects once and
 * sorts components by type, then picks the camera, the sun and the nearest local lights. Levels of
 * detail are settled next, since the set of hidden renderers they produce decides which mesh parts
 * become draw items and shadow casters. Each mesh part then goes through the culling tests, and
 * the draw lists are sorted by distance at the end. The camera view must be filled first because
 * light order, detail, culling and distances depend on it.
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

namespace engine {
namespace {

/// Everything of interest found in one walk over the active objects.
struct Found {
    // These lists are only needed while gathering; components that need no further work go
    // straight into the scene's own lists.
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<MeshRenderer*> meshes;
    std::vector<SkinnedMeshRenderer*> skinned;
    std::vector<LODGroup*> lodGroups;
};

// The main camera wins regardless of depth. Otherwise the greatest depth does, the first one found
// winning a tie, and null means there is no camera.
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
    // Points are column vectors, so the view matrix on the right applies first and the projection
    // second.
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
    // Intensity is multiplied into the colour here, so users of the view need no separate factor;
    // a negative one counts as 0.
    const float intensity = std::max(light.intensity, 0.0f);
    view.color = {light.color.r * intensity, light.color.g * intensity, light.color.b * intensity, 1.0f};
    view.range = std::max(light.range, 0.01f);
    // The spot angle spans the whole cone, so half of it is used: 60 degrees gives cos 30, about
    // 0.866. Other types get -1, the lowest possible cosine.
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
    const float tanHalf = std::tan(0.5f * camera.fieldOfView * Mathf::Deg2Rad);
    for (const LODGroup* group : groups) {
        const std::vector<LOD> levels = group->GetLODs();
        Bounds extent;
        bool any = false;
        for (const LOD& level : levels) {
            for (const Ref<Renderer>& renderer : level.renderers) {
                if (const Renderer* r = renderer.Get()) {
                    // The first renderer replaces the default box instead of extending it, so the
                    // origin does not slip into the group's extent.
                    if (any) {
                        extent.Encapsulate(r->bounds());
                    } else {
                        extent = r->bounds();
                        any = true;
                    }
                }
            }
        }
        // With no renderer left there is no extent to measure, so the group hides nothing.
        if (!any) {
            continue;
        }
        // The lower limit avoids dividing by zero when the camera sits at the centre of the group.
        const float distance = std::max(glm::distance(extent.center, camera.position), 1e-3f);
        const float size = std::max({extent.size().x, extent.size().y, extent.size().z});
        // The view is 2 * distance * tanHalf tall at that distance, so this is the share of screen
        // height taken up. With a 60 degree field of view, 2 m at 10 m gives 2 / 11.55, about
        // 0.17.
        const float height = size / (2.0f * distance * tanHalf);
        // The level count stands for no level; if it stays, the loop below hides the renderers of
        // each level.
        std::size_t shown = levels.size();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // Takes the first level whose threshold is met, so levels must run from the largest
            // threshold down. A height of 0.17 against 0.5 and 0.1 picks index 1.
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
    // The four bottom corners of the local box, listed around the outline. Transforming these
    // rather than using the world box keeps the footprint turned with the object.
    const std::array<Vector3, 4> corners{Vector3(low.x, low.y, low.z), Vector3(low.x, low.y, high.z),
                                         Vector3(high.x, low.y, high.z), Vector3(high.x, low.y, low.z)};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector3 point(toWorld * Vector4(corners[i], 1.0f));
        // Height is dropped: the footprint's second coordinate is world Z.
        footprint.corners[i] = {point.x, point.z};
    }
    footprint.bounds = world;
    footprint.top = world.max().y;
    footprint.color = color;
    return footprint;
}

} // namespace

// Lists are emptied for each call, but the camera and sun views are not, so read them only when
// hasCamera or hasSun is true.
void RenderScene::Gather(World& world) {
    hasCamera = false;
    hasSun = false;
    lights.clear();
    opaque.clear();
    transparent.clear();
    casters.clear();
    lines.clear();
    fires.clear();
    particleSystems.clear();
    footprints.clear();
    canvases.clear();
    culled = 0;

    Found found;
    world.ForEachObject([&](SceneObject& object) {
        if (!object.activeInHierarchy() || object.destroyRequested()) {
            return;
        }
        for (const auto& owned : object.components()) {
            Component* component = owned.get();
            if (!component->enabled()) {
                continue;
            }
            // The first matching type takes the component, so a class derived from another one in
            // this chain would have to be tested before its base.
            if (auto* mesh = dynamic_cast<MeshRenderer*>(component)) {
                found.meshes.push_back(mesh);
            } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(component)) {
                found.skinned.push_back(skinned);
            } else if (auto* line = dynamic_cast<LineRenderer*>(component)) {
                lines.push_back(line);
            } else if (auto* light = dynamic_cast<Light*>(component)) {
                found.lights.push_back(light);
            } else if (auto* camera = dynamic_cast<Camera*>(component)) {
                found.cameras.push_back(camera);
            } else if (auto* effect = dynamic_cast<VisualEffect*>(component)) {
                // Other visual effects are left out of the scene.
                if (FireEffectParams::IsFire(*effect)) {
                    fires.push_back(effect);
                }
            } else if (auto* system = dynamic_cast<ParticleSystem*>(component)) {
                particleSystems.push_back(system);
            } else if (auto* lod = dynamic_cast<LODGroup*>(component)) {
                found.lodGroups.push_back(lod);
            } else if (auto* canvas = dynamic_cast<Canvas*>(component)) {
                if (canvas->isRootCanvas()) {
                    canvases.push_back(canvas);
                }
            }
        }
    });
    // Canvases of equal order stay in the order the walk met them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    Camera* camera = PickCamera(found.cameras);
    hasCamera = camera != nullptr;
    if (hasCamera) {
        this->camera = ViewOf(*camera);
    }
    // -1 has each bit set, so without a camera the mask excludes no layer; hasCamera is what then
    // keeps draw items out.
    const int cullingMask = camera ? camera->cullingMask : -1;

    for (const Light* light : found.lights) {
        if (light->intensity <= 0.0f) {
            continue;
        }
        if (light->type == LightType::Directional) {
            const LightView view = ViewOf(*light);
            const float strength = view.color.r + view.color.g + view.color.b;
            // Only the strongest directional light is kept, judged by its colour with intensity
            // included. On a tie the first one found stays.
            if (!hasSun || strength > sun.color.r + sun.color.g + sun.color.b) {
                sun = view;
                hasSun = true;
            }
        } else {
            lights.push_back(ViewOf(*light));
        }
    }
    const Vector3 eye = this->camera.position;
    // Orders lights by how far the eye is from the edge of their range, not from their centre. A
    // light 20 m away with range 15 scores 5 and comes before one 8 m away with range 2, which
    // scores 6. This has to precede the cut below, which drops the end of the list.
    std::sort(lights.begin(), lights.end(), [&](const LightView& a, const LightView& b) {
        return glm::distance(a.position, eye) - a.range < glm::distance(b.position, eye) - b.range;
    });
    if (lights.size() > static_cast<std::size_t>(kMaxLocalLights)) {
        lights.resize(kMaxLocalLights);
    }

    std::unordered_set<const Renderer*> hidden;
    if (hasCamera) {
        HideByDetail(found.lodGroups, this->camera, hidden);
    }
    const Frustum frustum(this->camera.viewProjection);

    // Most renderers share a few materials, and reading one means looking up every property by name.
    std::unordered_map<const Material*, SurfaceParams> surfaces;
    // An unordered_map keeps references to its elements valid as it grows, so a returned reference
    // survives later lookups. Null is a valid key and stands for having no material. The cache
    // lasts for one call, so material edits show up in the next.
    auto surfaceOf = [&surfaces](const Material* material) -> const SurfaceParams& {
        auto found = surfaces.find(material);
        if (found == surfaces.end()) {
            found = surfaces.emplace(material, SurfaceParams::From(material)).first;
        }
        return found->second;
    };
    // Handles one renderer: records its footprint, then tests each mesh part separately as a
    // shadow caster and as a draw item. A missing or empty mesh adds nothing.
    auto add = [&](const Renderer& renderer, const std::shared_ptr<Mesh>& mesh) {
        if (!mesh || mesh->vertexCount() == 0) {
            return;
        }
        const Bounds local = mesh->bounds();
        const Matrix4& model = renderer.transform()->localToWorldMatrix();
        const Bounds bounds = TransformBounds(local, model);
        const auto& materials = renderer.sharedMaterials();
        const SurfaceParams& first = surfaceOf(materials.empty() ? nullptr : materials.front().get());
        // Recorded before the visibility tests, so objects off screen or hidden by detail have
        // footprints too.
        footprints.push_back(FootprintOf(renderer, local, bounds, first.mainColor));

        const int parts = mesh->subMeshCount();
        // Each layer is one bit of the mask: layer 3 tests the bit worth 8.
        const bool layerShown = (cullingMask & (1 << renderer.gameObject()->layer())) != 0;
        const bool visible = hasCamera && layerShown && !hidden.contains(&renderer) && frustum.Sees(bounds);
        const float distance = glm::distance(bounds.center, eye);
        for (int part = 0; part < parts; ++part) {
            // A part without its own slot is drawn with the last material, as content expects.
            const Material* material =
                materials.empty()
                    ? nullptr
                    : materials[std::min<std::size_t>(static_cast<std::size_t>(part), materials.size() - 1)]
                          .get();
            const SurfaceParams& surface = part == 0 ? first : surfaceOf(material);
            // Casters are chosen without the frustum or layer tests, because an object out of view
            // can still throw a shadow into it. Those hidden by detail stay out, or several levels
            // of one object would cast together.
            if (renderer.castShadows && !surface.transparent && !hidden.contains(&renderer)) {
                casters.push_back({mesh, part, model, bounds});
            }
            if (!visible) {
                // Counts mesh parts, not renderers: a hidden mesh with three sub-meshes adds 3.
                ++culled;
                continue;
            }
            DrawItem item{mesh, part, model, surface, distance, renderer.receiveShadows};
            (surface.transparent ? transparent : opaque).push_back(std::move(item));
        }
    };
    for (const MeshRenderer* renderer : found.meshes) {
        // Reads the shared mesh so that drawing does not give the filter its own copy. A mesh
        // renderer without a filter passes null, which add ignores.
        const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        add(*renderer, filter ? filter->sharedMesh() : nullptr);
    }
    for (const SkinnedMeshRenderer* renderer : found.skinned) {
        add(*renderer, renderer->sharedMesh);
    }
    // Nearest first, so that with depth testing, surfaces behind can be rejected before they are
    // shaded.
    std::sort(opaque.begin(), opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    // Farthest first, because blending needs what lies behind to be drawn already. Distance is
    // measured to the centre of the bounds, so the parts of one mesh compare equal and their
    // relative order is not fixed.
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

} // namespace engine
