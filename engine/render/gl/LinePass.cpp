/*
 * Builds ribbon triangles for line renderers on the CPU and draws them together in one call. Each
 * Draw empties vertices_, lets AddRibbon append the triangles of one line after another, then
 * uploads the whole list, so nothing carries over between frames. AddRibbon uses points_ as
 * scratch space for the line in hand, and both vectors are reused to avoid allocating every time.
 */
#include "engine/render/gl/LinePass.h"

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SurfaceParams.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/render/gl/TranslucentState.h"

#include <epoxy/gl.h>
#include <glm/geometric.hpp>

#include <cstddef>

namespace engine::gl {

LinePass::LinePass() : program_("line", ShaderSources::kLineVertex, ShaderSources::kLineFragment) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    // The buffer has to be bound before the attribute pointers are set, because each pointer
    // records the buffer bound at that moment. Locations 0 and 1 match kLineVertex.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

LinePass::~LinePass() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &buffer_);
}

void LinePass::AddRibbon(const LineRenderer& line, const RenderScene::CameraView& camera) {
    points_.clear();
    const Transform& node = *line.transform();
    for (const Vector3& point : line.GetPositions()) {
        points_.push_back(line.useWorldSpace ? point : node.TransformPoint(point));
    }
    // Repeating the first point closes the loop: 3 points become 4 and give 3 segments. With two
    // points it would only retrace the same segment.
    if (line.loop && points_.size() > 2) {
        points_.push_back(points_.front());
    }
    const std::size_t count = points_.size();
    // Leaving without vertices tells Draw not to count this line, and keeps count - 1 from being
    // zero in the division below.
    if (count < 2) {
        return;
    }
    const auto& materials = line.sharedMaterials();
    const Color tint = SurfaceParams::From(materials.empty() ? nullptr : materials.front().get()).mainColor;
    auto edge = [&](std::size_t i, Vector3& left, Vector3& right, Color& color) {
        // Blends by point index, not by distance: with 5 points, the second is at 0.25 however far
        // along it lies.
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        // The direction runs between both neighbours, so adjoining segments share one edge and
        // corners have no gap.
        const Vector3 before = points_[i == 0 ? 0 : i - 1];
        const Vector3 after = points_[i + 1 < count ? i + 1 : i];
        Vector3 along = after - before;
        // Coinciding neighbours give no direction, and normalizing a zero vector would spread NaN
        // into the vertices.
        if (glm::length(along) < 1e-6f) {
            along = camera.right;
        }
        const Vector3 face = line.alignment == LineRenderer::Alignment::Horizontal
                                 ? Vector3(0.0f, 1.0f, 0.0f)
                                 : camera.position - points_[i];
        Vector3 side = glm::cross(glm::normalize(along), face);
        const float sideLength = glm::length(side);
        // A line pointing straight along the facing vector has no cross product to use, so the
        // camera's up stands in.
        side = sideLength > 1e-6f ? side / sideLength : camera.up;
        // Widths 0.2 to 0.6 with multiplier 2 give 0.8 halfway, 0.4 to each side.
        const float width = (line.startWidth + (line.endWidth - line.startWidth) * t) * line.widthMultiplier;
        left = points_[i] - side * (0.5f * width);
        right = points_[i] + side * (0.5f * width);
        const Color blend = line.startColor + (line.endColor - line.startColor) * t;
        color = {blend.r * tint.r, blend.g * tint.g, blend.b * tint.b, blend.a * tint.a};
    };
    Vector3 left0, right0, left1, right1;
    Color color0, color1;
    edge(0, left0, right0, color0);
    auto vertex = [&](const Vector3& p, const Color& c) {
        vertices_.push_back({{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}});
    };
    for (std::size_t i = 1; i < count; ++i) {
        edge(i, left1, right1, color1);
        vertex(left0, color0);
        vertex(right0, color0);
        vertex(right1, color1);
        vertex(left0, color0);
        vertex(right1, color1);
        vertex(left1, color1);
        left0 = left1;
        right0 = right1;
        color0 = color1;
    }
}

int LinePass::Draw(const std::vector<const LineRenderer*>& lines, const RenderScene::CameraView& camera,
                   const Vector4& fog) {
    vertices_.clear();
    int drawn = 0;
    for (const LineRenderer* line : lines) {
        const std::size_t before = vertices_.size();
        AddRibbon(*line, camera);
        drawn += vertices_.size() > before ? 1 : 0;
    }
    // Returns before any GL state is touched.
    if (vertices_.empty()) {
        return 0;
    }
    program_.Use();
    program_.Set("u_viewProjection", camera.viewProjection);
    program_.Set("u_cameraPosition", camera.position);
    program_.Set("u_fog", fog);
    const TranslucentState translucent;
    glBindVertexArray(vertexArray_);
    // The vertex array does not remember this binding, so the upload needs it made again.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    return drawn;
}

} // namespace engine::gl
