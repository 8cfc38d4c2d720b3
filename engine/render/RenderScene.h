#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "engine/render/Light.h"
#include "engine/render/SurfaceParams.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {

class Canvas;
class LineRenderer;
class MapView;
class Mesh;
class ParticleSystem;
class VisualEffect;
class World;

/// What one frame shows, gathered from the world in one walk over its active objects: the camera,
/// the lights, the visible mesh parts with their surfaces, the shadow casters, lines, effects and
/// canvases. Drawing code reads only this.
class RenderScene {
public:
    /// Point and spot lights shading a frame, nearest the camera first.
    static constexpr int kMaxLocalLights = 8;

    struct CameraView {
        Matrix4 view{1.0f};
        Matrix4 projection{1.0f};
        Matrix4 viewProjection{1.0f};
        Vector3 position{0.0f};
        Vector3 forward{0.0f, 0.0f, 1.0f};
        Vector3 right{1.0f, 0.0f, 0.0f};
        Vector3 up{0.0f, 1.0f, 0.0f};
        float fieldOfView = 60.0f;
        Color background = Color::Black();
    };

    struct LightView {
        LightType type = LightType::Point;
        Vector3 position{0.0f};
        /// The way the light travels (the light object's forward axis).
        Vector3 direction{0.0f, 0.0f, 1.0f};
        /// Colour times intensity.
        Color color = Color::White();
        float range = 10.0f;
        /// Cosine of half the spot cone.
        float spotCosine = -1.0f;
        bool shadows = false;
    };

    /// One sub-mesh with one material slot.
    struct DrawItem {
        std::shared_ptr<Mesh> mesh;
        int subMesh = 0;
        Matrix4 model{1.0f};
        SurfaceParams surface;
        /// Metres from the camera to the middle of the bounds, for sorting.
        float distance = 0.0f;
        bool receiveShadows = true;
    };

    struct ShadowCaster {
        std::shared_ptr<Mesh> mesh;
        int subMesh = 0;
        Matrix4 model{1.0f};
        Bounds bounds;
    };

    /// A mesh renderer seen from above, for maps: its footprint in world x/z and its top.
    struct Footprint {
        std::array<Vector2, 4> corners{};
        Bounds bounds;
        float top = 0.0f;
        Color color = Color::White();
    };

    /// Replaces everything with what `world` shows now.
    void Gather(World& world);

    bool hasCamera = false;
    CameraView camera;
    /// The strongest enabled directional light.
    bool hasSun = false;
    LightView sun;
    std::vector<LightView> lights;
    /// Opaque parts nearest first; blended parts farthest first.
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<ShadowCaster> casters;
    std::vector<const LineRenderer*> lines;
    std::vector<VisualEffect*> fires;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<Footprint> footprints;
    /// Root canvases in drawing order (lowest sorting order first, then creation order).
    std::vector<Canvas*> canvases;
    /// Mesh parts left out because they lay outside the view or their level of detail was not shown.
    int culled = 0;
};

} // namespace engine
