#pragma once

#include "engine/math/Types.h"

#include <memory>
#include <string>

namespace engine {
class Material;
class Mesh;
class SceneObject;
} // namespace engine

namespace content {

/// The few building blocks every procedural model is made of: painted materials, primitive meshes
/// resized and moved in their own space (so a limb can hang from its joint), and child objects that
/// draw them.
class ModelKit {
public:
    /// A lit opaque material of one colour.
    static std::shared_ptr<engine::Material> Paint(const engine::Color& colour, float glossiness = 0.2f);
    /// Like Paint, but drawn with the shader that shows where fire has reached the surface.
    static std::shared_ptr<engine::Material> BurnablePaint(const engine::Color& colour);
    /// A material that glows in `colour` (lamps, light bars).
    static std::shared_ptr<engine::Material> Glow(const engine::Color& colour);

    /// A copy of `primitive` scaled by `size` (relative to its 1 m form) and moved by `offset`.
    static std::shared_ptr<engine::Mesh> Shaped(const std::shared_ptr<engine::Mesh>& primitive,
                                                const engine::Vector3& size,
                                                const engine::Vector3& offset = engine::Vector3(0.0f));
    static std::shared_ptr<engine::Mesh> Box(const engine::Vector3& size,
                                             const engine::Vector3& offset = engine::Vector3(0.0f));
    /// A cylinder along Y of the given diameter (x, z) and height (y).
    static std::shared_ptr<engine::Mesh> Cylinder(const engine::Vector3& size,
                                                  const engine::Vector3& offset = engine::Vector3(0.0f),
                                                  int segments = 10);
    static std::shared_ptr<engine::Mesh> Sphere(const engine::Vector3& size,
                                                const engine::Vector3& offset = engine::Vector3(0.0f));
    /// A cone (pyramid with 4 segments) pointing up, base at the bottom of `size`.
    static std::shared_ptr<engine::Mesh> Cone(const engine::Vector3& size,
                                              const engine::Vector3& offset = engine::Vector3(0.0f),
                                              int segments = 8);

    /// An empty child at `localPosition`.
    static engine::SceneObject* Node(engine::SceneObject* parent, const std::string& name,
                                     const engine::Vector3& localPosition = engine::Vector3(0.0f));
    /// A child that draws `mesh` with `material` (shared with every other holder of it).
    static engine::SceneObject* Solid(engine::SceneObject* parent, const std::string& name,
                                      std::shared_ptr<engine::Mesh> mesh,
                                      std::shared_ptr<engine::Material> material,
                                      const engine::Vector3& localPosition = engine::Vector3(0.0f),
                                      const engine::Vector3& localEuler = engine::Vector3(0.0f));
    /// Adds drawing of `mesh` with `material` to an existing object.
    static void Draw(engine::SceneObject* object, std::shared_ptr<engine::Mesh> mesh,
                     std::shared_ptr<engine::Material> material);
};

} // namespace content
