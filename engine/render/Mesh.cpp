/*
 * Holds the bounds and normal calculations of a mesh and generates the primitive shapes. Each
 * shape clamps its detail arguments where it has them, fills a Builder through AddFace, AddLathe
 * and AddCap, and ends with Finish, which moves the arrays into a new Mesh. The helpers share one
 * winding rule: for a triangle a, b, c, cross(b - a, c - a) points out of the surface. Round
 * shapes are given as a profile in the XY plane that AddLathe turns about Y.
 */
#include "engine/render/Mesh.h"

#include "engine/math/Mathf.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Collects parallel vertex arrays; adding vertices only through Add keeps the three the same
// length.
struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    // Returns the new vertex's index, which callers use to build triangles.
    int Add(const Vector3& position, const Vector3& normal, const Vector2& coordinate) {
        vertices.push_back(position);
        normals.push_back(normal);
        uv.push_back(coordinate);
        return static_cast<int>(vertices.size()) - 1;
    }
    // Two triangles a-b-c and a-c-d.
    void AddQuad(int a, int b, int c, int d) { triangles.insert(triangles.end(), {a, b, c, a, c, d}); }
    // Moves the arrays out, so a builder is good for one mesh. Going through SetVertices also
    // computes the bounds.
    std::shared_ptr<Mesh> Finish(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(vertices));
        mesh->normals = std::move(normals);
        mesh->uv = std::move(uv);
        mesh->triangles = std::move(triangles);
        return mesh;
    }
};

// A flat quad facing `normal`, spanned by `right` and `up` (half sizes included).
void AddFace(Builder& builder, const Vector3& center, const Vector3& right, const Vector3& up,
             const Vector3& normal) {
    // The corners run around the quad so that the front faces cross(up, right). Callers must pass
    // axes for which that matches the normal: right +X with up +Y gives -Z, as in Quad.
    const int a = builder.Add(center - right - up, normal, {0, 0});
    const int b = builder.Add(center - right + up, normal, {0, 1});
    const int c = builder.Add(center + right + up, normal, {1, 1});
    const int d = builder.Add(center + right - up, normal, {1, 0});
    builder.AddQuad(a, b, c, d);
}

// A surface of revolution about Y through `profile` (radius, height, profile normal in the XY plane),
// listed from the bottom up.
void AddLathe(Builder& builder, const std::vector<Vector3>& profile, const std::vector<Vector2>& normals,
              int segments) {
    const int first = static_cast<int>(builder.vertices.size());
    // One extra column repeats the first position at the full turn, so u can reach 1 there instead
    // of jumping back to 0. With 24 segments a row has 25 vertices.
    const int columns = segments + 1;
    // Expects one normal per profile row and at least two rows, because v divides by the row count
    // less one.
    for (std::size_t row = 0; row < profile.size(); ++row) {
        for (int column = 0; column < columns; ++column) {
            const float angle = 2.0f * Mathf::Pi * static_cast<float>(column) / static_cast<float>(segments);
            const float c = std::cos(angle), s = std::sin(angle);
            const Vector3 position(profile[row].x * c, profile[row].y, profile[row].x * s);
            const Vector3 normal =
                glm::normalize(Vector3(normals[row].x * c, normals[row].y, normals[row].x * s));
            builder.Add(position, normal,
                        {static_cast<float>(column) / static_cast<float>(segments),
                         static_cast<float>(row) / static_cast<float>(profile.size() - 1)});
        }
    }
    for (std::size_t row = 0; row + 1 < profile.size(); ++row) {
        for (int column = 0; column < segments; ++column) {
            // Indexes count from the first vertex of this lathe, since the builder may already
            // hold other parts. a is on the lower row and b straight above it. Where a row has
            // radius 0, one triangle of each quad shrinks to no area.
            const int a = first + static_cast<int>(row) * columns + column;
            const int b = a + columns;
            builder.AddQuad(a, b, b + 1, a + 1);
        }
    }
}

// A flat disc closing a lathe at height `y`, facing up or down.
void AddCap(Builder& builder, float y, float radius, bool facingUp, int segments) {
    // The cap gets its own rim vertices rather than sharing the side's, so its flat normal leaves
    // a hard edge.
    const Vector3 normal(0, facingUp ? 1.0f : -1.0f, 0);
    const int center = builder.Add({0, y, 0}, normal, {0.5f, 0.5f});
    const int first = static_cast<int>(builder.vertices.size());
    for (int column = 0; column <= segments; ++column) {
        const float angle = 2.0f * Mathf::Pi * static_cast<float>(column) / static_cast<float>(segments);
        const float c = std::cos(angle), s = std::sin(angle);
        builder.Add({radius * c, y, radius * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int column = 0; column < segments; ++column) {
        const int a = first + column, b = first + column + 1;
        // The angle runs from +X towards +Z, so centre, b, a faces up and the reverse order faces
        // down.
        if (facingUp) {
            builder.triangles.insert(builder.triangles.end(), {center, b, a});
        } else {
            builder.triangles.insert(builder.triangles.end(), {center, a, b});
        }
    }
}

} // namespace

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
    } else {
        // Starts at the first vertex rather than at the default box, so a mesh lying away from the
        // origin does not have its bounds stretched to reach it.
        bounds_ = Bounds(vertices_.front(), Vector3(0.0f));
        for (const Vector3& vertex : vertices_) {
            bounds_.Encapsulate(vertex);
        }
    }
    // The revision also moves for an empty mesh, so clearing the vertices counts as a change.
    ++revision_;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices_.size(), Vector3(0.0f));
    const int count = vertexCount();
    // Writing the test as i + 2 < size avoids unsigned wrap-around on an empty list and ignores
    // one or two leftover indexes.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // A triangle naming a vertex that does not exist is skipped whole, before its indexes are
        // used.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            continue;
        }
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // larger faces weigh more in the average.
        const Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& normal : normals) {
        const float length = glm::length(normal);
        // A vertex used by no triangle, or whose faces cancel out, has a sum of zero length and
        // gets +Y instead of a division by zero.
        normal = length > 0.0f ? normal / length : Vector3(0, 1, 0);
    }
    ++revision_;
}

std::shared_ptr<Mesh> Mesh::Box() {
    Builder builder;
    const float h = 0.5f;
    // Faces do not share vertices: four for each of six sides makes 24, which gives each side its
    // own flat normal.
    AddFace(builder, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
    AddFace(builder, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
    AddFace(builder, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
    AddFace(builder, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
    AddFace(builder, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
    AddFace(builder, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
    return builder.Finish("Cube");
}

std::shared_ptr<Mesh> Mesh::Plane() {
    Builder builder;
    AddFace(builder, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
    return builder.Finish("Plane");
}

std::shared_ptr<Mesh> Mesh::Quad() {
    Builder builder;
    AddFace(builder, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return builder.Finish("Quad");
}

std::shared_ptr<Mesh> Mesh::Sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    // Two rings are the least that put a row between the poles; a single ring would join pole to
    // pole and enclose nothing.
    rings = std::max(rings, 2);
    std::vector<Vector3> profile;
    std::vector<Vector2> normals;
    for (int ring = 0; ring <= rings; ++ring) {
        // Runs from the bottom pole to the top one: 0 gives (0, -1), a half turn's middle gives
        // (1, 0), and Pi gives (0, 1). On a sphere about the origin this direction is also the
        // normal.
        const float polar = Mathf::Pi * static_cast<float>(ring) / static_cast<float>(rings);
        const Vector2 direction(std::sin(polar), -std::cos(polar));
        profile.emplace_back(0.5f * direction.x, 0.5f * direction.y, 0.0f);
        normals.push_back(direction);
    }
    Builder builder;
    AddLathe(builder, profile, normals, segments);
    return builder.Finish("Sphere");
}

std::shared_ptr<Mesh> Mesh::Cylinder(int segments) {
    segments = std::max(segments, 3);
    Builder builder;
    // Both rows have a purely horizontal normal, so the side shades as round but straight up and
    // down.
    AddLathe(builder, {{0.5f, -1.0f, 0}, {0.5f, 1.0f, 0}}, {{1, 0}, {1, 0}}, segments);
    AddCap(builder, 1.0f, 0.5f, true, segments);
    AddCap(builder, -1.0f, 0.5f, false, segments);
    return builder.Finish("Cylinder");
}

std::shared_ptr<Mesh> Mesh::Capsule(int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    std::vector<Vector3> profile;
    std::vector<Vector2> normals;
    // Bottom hemisphere from the pole up to the equator, then the top one from its equator to the pole.
    for (int half = 0; half < 2; ++half) {
        const float centerY = half == 0 ? -0.5f : 0.5f;
        for (int ring = 0; ring <= capRings; ++ring) {
            const float t = static_cast<float>(ring) / static_cast<float>(capRings);
            // The bottom half sweeps 0 to Pi/2 and the top half Pi/2 to Pi. Both halves include
            // their equator, at y = -0.5 and y = 0.5, and the quads between those two rows form
            // the straight side.
            const float polar = half == 0 ? 0.5f * Mathf::Pi * t : 0.5f * Mathf::Pi * (1.0f + t);
            const Vector2 direction(std::sin(polar), -std::cos(polar));
            profile.emplace_back(0.5f * direction.x, centerY + 0.5f * direction.y, 0.0f);
            normals.push_back(direction);
        }
    }
    Builder builder;
    AddLathe(builder, profile, normals, segments);
    return builder.Finish("Capsule");
}

std::shared_ptr<Mesh> Mesh::Cone(int segments) {
    segments = std::max(segments, 3);
    // The side normal tilts up by the slope of a cone with radius 0.5 over height 1.
    const Vector2 side = glm::normalize(Vector2(1.0f, 0.5f));
    Builder builder;
    // The tip row has radius 0 but keeps one vertex per column, so each segment has its own
    // outward normal there.
    AddLathe(builder, {{0.5f, -0.5f, 0}, {0.0f, 0.5f, 0}}, {side, side}, segments);
    AddCap(builder, -0.5f, 0.5f, false, segments);
    return builder.Finish("Cone");
}

} // namespace engine
