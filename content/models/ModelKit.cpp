/*
 * Creates the materials, meshes and scene nodes that models are put together from. The mesh
 * functions copy a primitive and bake size and offset into its vertices, leaving the node's
 * transform free for placing and turning. Solid joins the parts: it makes a node, rotates it and
 * has Draw attach the mesh and material.
 */
#include "content/models/ModelKit.h"

#include "engine/core/SceneObject.h"
#include "engine/math/QuaternionMath.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StandardShaders.h"

#include <vector>

namespace content {

namespace {

// Every call makes a new material. Pieces that should change together must be given the same
// returned pointer, not a second one of equal colour.
std::shared_ptr<engine::Material> Painted(std::shared_ptr<engine::Shader> shader, const engine::Color& colour,
                                          float glossiness) {
    auto material = std::make_shared<engine::Material>(std::move(shader));
    material->SetColor("_Color", colour);
    material->SetFloat("_Glossiness", glossiness);
    return material;
}

} // namespace

std::shared_ptr<engine::Material> ModelKit::Paint(const engine::Color& colour, float glossiness) {
    return Painted(engine::StandardShaders::Standard(), colour, glossiness);
}

std::shared_ptr<engine::Material> ModelKit::BurnablePaint(const engine::Color& colour) {
    return Painted(engine::StandardShaders::Burnable(), colour, 0.1f);
}

std::shared_ptr<engine::Material> ModelKit::Glow(const engine::Color& colour) {
    auto material = Painted(engine::StandardShaders::Standard(), colour, 0.8f);
    // The emission repeats the base colour, so the surface shows its own hue without needing light
    // on it.
    material->SetColor("_EmissionColor", colour);
    material->globalIlluminationFlags = engine::MaterialGlobalIlluminationFlags::RealtimeEmissive;
    return material;
}

std::shared_ptr<engine::Mesh> ModelKit::Shaped(const std::shared_ptr<engine::Mesh>& primitive,
                                               const engine::Vector3& size, const engine::Vector3& offset) {
    // Works on a copy so that the primitive passed in keeps its own vertices; the copy brings
    // along the rest of the mesh, such as its triangles.
    auto mesh = std::make_shared<engine::Mesh>(*primitive);
    std::vector<engine::Vector3> vertices = primitive->vertices();
    for (engine::Vector3& vertex : vertices) {
        // Scales before moving, so the offset is in final units and is not stretched by the size.
        vertex = vertex * size + offset;
    }
    mesh->SetVertices(std::move(vertices));
    // Unequal scaling tilts a curved surface, so the primitive's normals would no longer match it
    // and the shading would be off.
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<engine::Mesh> ModelKit::Box(const engine::Vector3& size, const engine::Vector3& offset) {
    // Built on the first call and reused afterwards, which is why each box is shaped on a copy.
    static const std::shared_ptr<engine::Mesh> unit = engine::Mesh::Box();
    // Scaling a cube keeps its flat faces; only the smooth shapes need their normals recomputed.
    auto mesh = std::make_shared<engine::Mesh>(*unit);
    std::vector<engine::Vector3> vertices = unit->vertices();
    for (engine::Vector3& vertex : vertices) {
        vertex = vertex * size + offset;
    }
    mesh->SetVertices(std::move(vertices));
    return mesh;
}

// Halves the height to suit the 2 m primitive: a height of 0.35 becomes a factor of 0.175, and the
// ends land at -0.175 and 0.175.
std::shared_ptr<engine::Mesh> ModelKit::Cylinder(const engine::Vector3& size, const engine::Vector3& offset,
                                                 int segments) {
    // The primitive is 1 m across and 2 m tall.
    return Shaped(engine::Mesh::Cylinder(segments), {size.x, size.y * 0.5f, size.z}, offset);
}

std::shared_ptr<engine::Mesh> ModelKit::Sphere(const engine::Vector3& size, const engine::Vector3& offset) {
    return Shaped(engine::Mesh::Sphere(10, 7), size, offset);
}

// Lifts the cone by half its height on top of the given offset, so a height of 2 adds 1. Callers
// should not add that half themselves.
std::shared_ptr<engine::Mesh> ModelKit::Cone(const engine::Vector3& size, const engine::Vector3& offset,
                                             int segments) {
    return Shaped(engine::Mesh::Cone(segments), size, offset + engine::Vector3(0.0f, size.y * 0.5f, 0.0f));
}

engine::SceneObject* ModelKit::Node(engine::SceneObject* parent, const std::string& name,
                                    const engine::Vector3& localPosition) {
    engine::SceneObject* node = engine::SceneObject::Create(name, parent);
    node->transform()->SetLocalPosition(localPosition);
    return node;
}

engine::SceneObject* ModelKit::Solid(engine::SceneObject* parent, const std::string& name,
                                     std::shared_ptr<engine::Mesh> mesh,
                                     std::shared_ptr<engine::Material> material,
                                     const engine::Vector3& localPosition,
                                     const engine::Vector3& localEuler) {
    engine::SceneObject* object = Node(parent, name, localPosition);
    // Rotation is around the node's origin, not the mesh's centre. A mesh shaped with an offset
    // therefore swings around that point, as a limb does around its joint.
    object->transform()->SetLocalRotation(engine::QuaternionMath::Euler(localEuler));
    Draw(object, std::move(mesh), std::move(material));
    return object;
}

void ModelKit::Draw(engine::SceneObject* object, std::shared_ptr<engine::Mesh> mesh,
                    std::shared_ptr<engine::Material> material) {
    // Adds both components on each call, so the object should not have a filter or renderer yet.
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

} // namespace content
