/*
 * Rasterises a tree of meshes into a small square texture on the processor. Collect walks the tree
 * and flattens it into world-space triangles, each with a single colour; Render then projects them
 * along the camera axes without perspective, scales their bounds to the picture, and fills pixels
 * through a depth buffer with flat lighting. Nothing is kept between calls, and each call returns
 * a new texture.
 */
#include "content/art/ModelThumbnail.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace content {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// The material property read for a picture when the view has no skin.
constexpr const char* kBaseMap = "_BaseMap";

// Corners are already in world space and `colour` is not lit yet, so Render needs neither meshes
// nor materials.
struct Triangle {
    Vector3 corners[3];
    Color colour;
};

// Alpha is forced to 1: model pixels come out opaque even for a transparent material, and only the
// background stays clear.
Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, 1.0f};
}

/// The picture's texel at `uv`, wrapped into the picture.
Color Texel(const engine::Texture& texture, Vector2 uv) {
    // Subtracting the floor wraps in both directions: 1.25 becomes 0.25 and -0.25 becomes 0.75,
    // which is column 96 of a picture 128 wide.
    const float u = uv.x - std::floor(uv.x), v = uv.y - std::floor(uv.y);
    return texture.GetPixel(static_cast<int>(u * static_cast<float>(texture.width())),
                            static_cast<int>(v * static_cast<float>(texture.height())));
}

// Appends the triangles of `object` and then of its children, depth first. An object without a
// drawable mesh adds nothing itself, but its children are still visited. Only the renderer's own
// enabled flag is tested, not whether the object is active, which is how hidden pieces get into
// the picture.
void Collect(const engine::SceneObject& object, const ModelThumbnail::View& view,
             std::vector<Triangle>& out) {
    const auto* filter = object.GetComponent<engine::MeshFilter>();
    const auto* renderer = object.GetComponent<engine::MeshRenderer>();
    if (filter && renderer && filter->sharedMesh() && renderer->enabled()) {
        const engine::Mesh& mesh = *filter->sharedMesh();
        const engine::Matrix4& toWorld = object.transform()->localToWorldMatrix();
        const auto& vertices = mesh.vertices();
        const auto& materials = renderer->sharedMaterials();
        for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
            // Without submesh ranges the whole index list is taken as one range.
            const int start =
                mesh.subMeshes.empty() ? 0 : mesh.subMeshes[static_cast<std::size_t>(sub)].indexStart;
            const int count = mesh.subMeshes.empty()
                                  ? static_cast<int>(mesh.triangles.size())
                                  : mesh.subMeshes[static_cast<std::size_t>(sub)].indexCount;
            // A submesh beyond the end of the material list uses the last material; with no
            // materials at all the pointer is null and the paint below falls back to white.
            const auto* material = static_cast<std::size_t>(sub) < materials.size()
                                       ? materials[static_cast<std::size_t>(sub)].get()
                                       : (materials.empty() ? nullptr : materials.back().get());
            const Color paint =
                material && material->HasColor("_Color") ? material->GetColor("_Color") : Color::White();
            const auto picture =
                view.skin ? view.skin : (material ? material->GetTexture(kBaseMap) : nullptr);
            // Cuts off a range that reaches past the index list. The loop also drops an incomplete
            // last triangle: with end at 8 it takes indices 0 to 2 and 3 to 5 and stops at 6.
            const int end = std::min(start + count, static_cast<int>(mesh.triangles.size()));
            for (int i = start; i + 2 < end; i += 3) {
                Triangle triangle;
                Vector2 uv(0.0f);
                for (int k = 0; k < 3; ++k) {
                    const int index = mesh.triangles[static_cast<std::size_t>(i + k)];
                    triangle.corners[k] =
                        Vector3(toWorld * engine::Vector4(vertices[static_cast<std::size_t>(index)], 1.0f));
                    if (static_cast<std::size_t>(index) < mesh.uv.size()) {
                        // Adding a third of each corner's coordinate gives the triangle's middle,
                        // and that one texel colours the whole triangle.
                        uv += mesh.uv[static_cast<std::size_t>(index)] / 3.0f;
                    }
                }
                // A picture without pixels in memory can't be sampled, so the plain paint is used.
                triangle.colour =
                    picture && picture->hasPixels() ? Multiply(paint, Texel(*picture, uv)) : paint;
                out.push_back(triangle);
            }
        }
    }
    for (const engine::Transform* child : object.transform()->children()) {
        Collect(*child->gameObject(), view, out);
    }
}

} // namespace

std::shared_ptr<engine::Texture> ModelThumbnail::Render(const engine::SceneObject& root,
                                                        const std::string& name, const View& view) {
    std::vector<Triangle> triangles;
    Collect(root, view, triangles);

    // Camera axes: `towards` points from the model to the camera.
    const float yaw = view.yaw * engine::Mathf::Deg2Rad, pitch = view.pitch * engine::Mathf::Deg2Rad;
    // With yaw and pitch 0 this is (0, 0, 1), the model's front; the default 35 and 20 degrees
    // give about (0.54, 0.34, 0.77).
    const Vector3 towards(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    // The cross product is as long as the cosine of the pitch, hence the normalising. It vanishes
    // when the camera looks straight down or up, so the pitch has to stay short of 90 degrees
    // either way. `up` needs no normalising, being the product of two perpendicular unit vectors.
    const Vector3 right = glm::normalize(glm::cross(Vector3(0.0f, 1.0f, 0.0f), towards));
    const Vector3 up = glm::cross(towards, right);
    // Part of the direction follows the camera, so the faces in view get light at other yaws too.
    const Vector3 light = glm::normalize(Vector3(-0.4f, 0.8f, 0.3f) + towards * 0.6f);

    // Starts inside out, so the first corner sets both bounds.
    Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Triangle& triangle : triangles) {
        for (const Vector3& corner : triangle.corners) {
            const Vector2 onScreen(glm::dot(corner, right), glm::dot(corner, up));
            low = glm::min(low, onScreen);
            high = glm::max(high, onScreen);
        }
    }
    // Sizes below 8, zero and negative ones included, become 8.
    const int size = std::max(view.size, 8);
    auto texture = std::make_shared<engine::Texture>(name, size, size);
    // A tree without triangles skips the drawing and yields a fully transparent picture.
    std::vector<Color> pixels(static_cast<std::size_t>(size * size), Color::Clear());
    if (!triangles.empty()) {
        // The larger side of the model fills the square but for a margin; the other is centred.
        const float margin = 0.06f * static_cast<float>(size);
        // The floor on the extent keeps the scale finite when the model projects to a single
        // point.
        const Vector2 extent = glm::max(high - low, Vector2(1e-4f));
        // At 128 pixels the margin is 7.68 a side, which leaves 112.64: a model 2 units wide and 1
        // high is drawn at 56.32 pixels per unit.
        const float scale = (static_cast<float>(size) - 2.0f * margin) / std::max(extent.x, extent.y);
        const Vector2 offset = Vector2(static_cast<float>(size) * 0.5f) - (low + high) * 0.5f * scale;
        // Depth is measured towards the camera, so larger is nearer and the buffer starts at the
        // lowest value.
        std::vector<float> depth(pixels.size(), std::numeric_limits<float>::lowest());
        for (const Triangle& triangle : triangles) {
            Vector2 p[3];
            float z[3];
            for (int k = 0; k < 3; ++k) {
                p[k] =
                    Vector2(glm::dot(triangle.corners[k], right), glm::dot(triangle.corners[k], up)) * scale +
                    offset;
                z[k] = glm::dot(triangle.corners[k], towards);
            }
            // Twice the signed area in pixels. Triangles seen edge-on are skipped, as they cover
            // nothing and the weights below divide by this value.
            const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
            if (std::abs(area) < 1e-6f) {
                continue;
            }
            Vector3 normal = glm::cross(triangle.corners[1] - triangle.corners[0],
                                        triangle.corners[2] - triangle.corners[0]);
            const float length = glm::length(normal);
            normal = length > 0.0f ? normal / length : towards;
            // Turning the normal to the camera lights both sides of a face alike, so the winding
            // of the mesh doesn't matter.
            if (glm::dot(normal, towards) < 0.0f) {
                normal = -normal;
            }
            // Runs from 0.45 for a face turned away from the light to 1.05 for one facing it,
            // which is why the colours are capped at 1 below.
            const float shade = 0.45f + 0.6f * std::max(glm::dot(normal, light), 0.0f);
            const Color lit{std::min(triangle.colour.r * shade, 1.0f),
                            std::min(triangle.colour.g * shade, 1.0f),
                            std::min(triangle.colour.b * shade, 1.0f), 1.0f};
            // Only the triangle's bounding box, clipped to the picture, is scanned; parts outside
            // never reach the buffers.
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
            const int x1 =
                std::min(size - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
            const int y1 =
                std::min(size - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const Vector2 c(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    // Each weight is the area opposite a corner over the whole. Dividing by the
                    // signed area makes the weights positive inside for either winding, so back
                    // faces are drawn as well.
                    const float w0 =
                        ((p[1].x - c.x) * (p[2].y - c.y) - (p[2].x - c.x) * (p[1].y - c.y)) / area;
                    const float w1 =
                        ((p[2].x - c.x) * (p[0].y - c.y) - (p[0].x - c.x) * (p[2].y - c.y)) / area;
                    const float w2 = 1.0f - w0 - w1;
                    // A weight of exactly 0 still counts as inside, so triangles that share an
                    // edge leave no gap along it.
                    if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) {
                        continue;
                    }
                    // Without perspective, depth changes linearly across the picture, so plain
                    // weighting is exact.
                    const float at = w0 * z[0] + w1 * z[1] + w2 * z[2];
                    const std::size_t index = static_cast<std::size_t>(y * size + x);
                    // At equal depth the triangle collected first stays.
                    if (at > depth[index]) {
                        depth[index] = at;
                        pixels[index] = lit;
                    }
                }
            }
        }
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Row 0 holds the lowest part of the model, since y grows along `up`.
            texture->SetPixel(x, y, pixels[static_cast<std::size_t>(y * size + x)]);
        }
    }
    return texture;
}

} // namespace content
