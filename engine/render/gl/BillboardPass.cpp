/*
 * Draws all billboards with one instanced call: a shared four-corner strip is repeated once per
 * billboard, with position, colour, rotation, sprite and axis read from a per-instance buffer. The
 * constructor creates the geometry, the vertex layout and a generated sprite sheet once; Draw then
 * culls, sorts, packs and uploads the instances on each call. The Instance struct, the attribute
 * setup and the shader inputs describe the same layout and must change together. An OpenGL context
 * must be current for construction, drawing and destruction.
 */
#include "engine/render/gl/BillboardPass.h"

#include "engine/math/Mathf.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/render/gl/TranslucentState.h"

#include <epoxy/gl.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::gl {
namespace {

// Width and height of one sprite in texels; the whole sheet is 192 by 64.
constexpr int kCell = 64;

// SpriteSheet writes exactly this many cells by hand, so raising the number alone would add blank
// ones.
constexpr int kSprites = 3;

/// Three sprites side by side: a soft round puff, a flame tongue with a rounded base and a point, and
/// a streak of water, dense along its middle and soft at its edges but even along its length, so that
/// streaks laid end to end join without a seam.
std::vector<unsigned char> SpriteSheet() {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kSprites * kCell * kCell));
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            // Samples at texel centres, mapped to -1..1 within the cell: x = 0 gives about -0.984
            // and x = 63 gives 0.984, so the shapes are symmetric.
            const float u = (static_cast<float>(x) + 0.5f) / kCell * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / kCell * 2.0f - 1.0f;
            const float r = std::sqrt(u * u + v * v);
            // Clamping comes before the power because a negative base with a fractional exponent
            // gives NaN; it also leaves the cell's corners empty. At r = 0.5 the puff is about
            // 0.35.
            const float puff = std::pow(Mathf::Clamp01(1.0f - r), 1.5f);
            // A tongue: widest a third of the way up, soft at the sides, fading out towards the tip.
            const float width = Mathf::Clamp01(0.8f * (1.0f - (v + 0.35f) * (v + 0.35f) / 1.9f));
            // Should the width ever be zero, 4 stands in for the division and makes the
            // exponential below practically zero.
            const float across = width > 0.0f ? u / width : 4.0f;
            // Three factors: a bell curve across, a fade that starts at about v = 0.17 and reaches
            // zero at the tip, and a short ramp that is full from about v = -0.67.
            const float flame = std::exp(-across * across * 2.5f) * Mathf::Clamp01((1.0f - v) * 1.2f) *
                                Mathf::Clamp01((v + 1.0f) * 3.0f);
            // Gives exactly 1 in the middle and falls to zero at about u = 0.82, so the cell's
            // side edges are empty. Leaving v out is what makes it even along its length.
            const float streak = Mathf::Clamp01(1.15f * std::exp(-u * u * 3.0f) - 0.15f);
            const std::size_t row = static_cast<std::size_t>(y) * kSprites * kCell;
            pixels[row + static_cast<std::size_t>(x)] = static_cast<unsigned char>(puff * 255.0f);
            pixels[row + kCell + static_cast<std::size_t>(x)] =
                static_cast<unsigned char>(Mathf::Clamp01(flame) * 255.0f);
            pixels[row + 2 * kCell + static_cast<std::size_t>(x)] =
                static_cast<unsigned char>(streak * 255.0f);
        }
    }
    return pixels;
}

} // namespace

BillboardPass::BillboardPass()
    : program_("billboard", ShaderSources::kBillboardVertex, ShaderSources::kBillboardFragment) {
    // In strip order: lower left, lower right, upper left, upper right.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &cornerBuffer_);
    glGenBuffers(1, &instanceBuffer_);
    glBindVertexArray(vertexArray_);
    // glVertexAttribPointer records whichever buffer is bound at that moment, so the corners must
    // be bound for attribute 0 and the instance buffer for attributes 1 to 4.
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Instance, centerSize)));
    // A divisor of 1 advances the attribute once per billboard; with the default of 0 it would
    // advance at each corner.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Instance, turnAddSprite)));
    glVertexAttribDivisor(3, 1);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Instance, axis)));
    glVertexAttribDivisor(4, 1);
    glBindVertexArray(0);

    const std::vector<unsigned char> sheet = SpriteSheet();
    glGenTextures(1, &sprites_);
    glBindTexture(GL_TEXTURE_2D, sprites_);
    // The rows are tightly packed bytes. OpenGL's default of 4 would misread them if the sheet's
    // width stopped being a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSprites * kCell, kCell, 0, GL_RED, GL_UNSIGNED_BYTE, sheet.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Keeps filtering at the sheet's outer edges from mixing in texels from the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Copying is deleted, so these names have one owner and are released once.
BillboardPass::~BillboardPass() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &cornerBuffer_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteTextures(1, &sprites_);
}

int BillboardPass::Draw(const std::vector<Billboard>& billboards, const RenderScene::CameraView& camera,
                        const Vector4& fog, int viewportHeight) {
    if (billboards.empty()) {
        return 0;
    }
    order_.clear();
    for (std::size_t i = 0; i < billboards.size(); ++i) {
        // Signed distance along the view direction, negative behind the camera.
        const float depth = glm::dot(billboards[i].position - camera.position, camera.forward);
        // Drops only what lies wholly behind the camera, allowing for size and streak length: with
        // size 1 and an axis 3 long, that means a depth of -4 or less. There is no test against
        // the sides of the view.
        if (depth > -billboards[i].size - glm::length(billboards[i].axis)) {
            order_.emplace_back(depth, i);
        }
    }
    std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    instances_.clear();
    for (const auto& [depth, index] : order_) {
        const Billboard& b = billboards[index];
        instances_.push_back({{b.position.x, b.position.y, b.position.z, b.size},
                              {b.color.r, b.color.g, b.color.b, b.color.a},
                              {b.rotation, b.additive, static_cast<float>(b.sprite)},
                              {b.axis.x, b.axis.y, b.axis.z}});
    }
    // Returns before any OpenGL state is touched.
    if (instances_.empty()) {
        return 0;
    }

    program_.Use();
    program_.Set("u_viewProjection", camera.viewProjection);
    program_.Set("u_cameraRight", camera.right);
    program_.Set("u_cameraUp", camera.up);
    program_.Set("u_cameraPosition", camera.position);
    program_.Set("u_fog", fog);
    // Metres one pixel spans at a metre's distance.
    program_.Set("u_pixelSpan", 2.0f * std::tan(0.5f * camera.fieldOfView * Mathf::Deg2Rad) /
                                    static_cast<float>(std::max(viewportHeight, 1)));
    program_.Set("u_sprites", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sprites_);
    // Must be a named object so that it lives until Draw returns; a temporary would be destroyed
    // before the draw call.
    const TranslucentState translucent;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Specifying the whole store anew lets the driver hand out fresh memory instead of waiting for
    // earlier draws that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances_.size()));
    glBindVertexArray(0);
    return static_cast<int>(instances_.size());
}

} // namespace engine::gl
