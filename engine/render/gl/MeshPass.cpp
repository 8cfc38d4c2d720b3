/*
 * Draws shadow casters with a depth-only program and scene items with one of three builds of the
 * same surface shader. The constructor compiles the programs and looks up the per-item uniform
 * locations. Draw clears the prepared flags, Prepare then loads the frame's lighting into a build
 * when it is first needed, and the loop sets what differs per item. Both passes fetch geometry
 * from MeshCache and skip empty parts. Framebuffer and viewport are not set here, so the caller
 * binds the target first.
 */
#include "engine/render/gl/MeshPass.h"

#include "engine/render/Frustum.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/render/gl/TextureCache.h"

#include <epoxy/gl.h>
#include <glm/matrix.hpp>

namespace engine::gl {
namespace {

// The two samplers have different types, a plain and a shadow one, and GL refuses a draw in which
// both point at the same unit.
constexpr int kMainTextureUnit = 0;
constexpr int kShadowUnit = 1;

Vector4 Rgba(const Color& color) {
    return {color.r, color.g, color.b, color.a};
}

/// Mirrored objects turn their triangles' winding inside out.
void FaceWinding(const Matrix4& model) {
    // The determinant is negative when an odd number of axes is mirrored: scale (-1, 1, 1) gives
    // -1 and counter-clockwise fronts, while (-1, -1, 1) gives 1 and keeps the usual clockwise
    // ones.
    glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
}

} // namespace

// Uniforms that a build's defines leave out get location -1, which GL ignores, so Draw can set
// shared values without asking which build is active. The program sits behind a pointer because
// Program cannot be copied, while a Variant has to be returned and stored.
MeshPass::Variant MeshPass::Make(const char* name, const char* defines) {
    Variant variant;
    variant.program = std::make_unique<Program>(name, ShaderSources::kSurfaceVertex,
                                                ShaderSources::kSurfaceFragment, defines);
    const Program& p = *variant.program;
    variant.model = p.Location("u_model");
    variant.normalMatrix = p.Location("u_normalMatrix");
    variant.mainColor = p.Location("u_mainColor");
    variant.emission = p.Location("u_emission");
    variant.smoothness = p.Location("u_smoothness");
    variant.textureTransform = p.Location("u_textureTransform");
    variant.fireOrigin = p.Location("u_fireOrigin");
    variant.fireColor = p.Location("u_fireColor");
    variant.fireLevels = p.Location("u_fireLevels");
    variant.shadowStrength = p.Location("u_shadowStrength");
    return variant;
}

// Needs a current GL context, and lets the exception from Program through when a shader fails to
// build.
MeshPass::MeshPass()
    : lit_(Make("lit surface", "")), burnable_(Make("burnable surface", "#define BURNABLE 1")),
      unlit_(Make("flat surface", "#define UNLIT 1")),
      shadow_("shadow depth", ShaderSources::kShadowVertex, ShaderSources::kShadowFragment) {
    shadowModel_ = shadow_.Location("u_model");
    shadowLight_ = shadow_.Location("u_lightMatrix");
}

// Use runs on each call because uniforms go to the program in use, but the values are sent once
// per Draw. For items ordered lit, unlit, lit, the third switch just activates the program again.
void MeshPass::Prepare(Variant& variant, const SceneLighting& lighting) const {
    const Program& p = *variant.program;
    p.Use();
    if (variant.prepared) {
        return;
    }
    p.Set("u_viewProjection", lighting.viewProjection);
    p.Set("u_cameraPosition", lighting.cameraPosition);
    p.Set("u_sunDirection", lighting.sunDirection);
    p.Set("u_sunColor", lighting.sunColor);
    p.Set("u_ambientSky", lighting.ambientSky);
    p.Set("u_ambientGround", lighting.ambientGround);
    p.Set("u_lightCount", lighting.lightCount);
    // The full arrays are sent whatever the light count; the shader stops at u_lightCount.
    // kMaxLights has to agree with the array size of 8 written in the fragment source.
    p.Set(p.Location("u_lightPositionRange"), lighting.lightPositionRange.data(), SceneLighting::kMaxLights);
    p.Set(p.Location("u_lightColor"), lighting.lightColor.data(), SceneLighting::kMaxLights);
    p.Set(p.Location("u_lightSpot"), lighting.lightSpot.data(), SceneLighting::kMaxLights);
    p.Set("u_fog", lighting.fog);
    p.Set("u_shadowMatrix", lighting.shadowMatrix);
    p.Set("u_shadowStrength", lighting.shadowStrength);
    p.Set("u_shadowTexel", Vector2(lighting.shadowTexel));
    p.Set("u_time", lighting.time);
    p.Set("u_mainTexture", kMainTextureUnit);
    p.Set("u_shadowMap", kShadowUnit);
    variant.prepared = true;
}

// Casters are culled with a frustum built from the same matrix that projects them. Depth testing
// and depth writes are used as the caller left them.
int MeshPass::DrawShadows(const std::vector<RenderScene::ShadowCaster>& casters, const Matrix4& lightMatrix,
                          MeshCache& meshes) {
    shadow_.Use();
    shadow_.Set(shadowLight_, lightMatrix);
    const Frustum view(lightMatrix);
    // With culling off, both sides of a surface cast a shadow and mirrored models need no winding
    // change. It stays off afterwards; Draw switches it on for itself.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on steep slopes, so that lit surfaces do
    // not shadow themselves.
    glPolygonOffset(2.0f, 4.0f);
    int drawn = 0;
    for (const RenderScene::ShadowCaster& caster : casters) {
        if (!view.Sees(caster.bounds)) {
            continue;
        }
        const MeshCache::Part part = meshes.Get(caster.mesh, caster.subMesh);
        if (part.indexCount <= 0) {
            continue;
        }
        // The index offset below is in bytes: a part whose first index is 36 starts at byte 144.
        shadow_.Set(shadowModel_, caster.model);
        glBindVertexArray(part.vertexArray);
        glDrawElements(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(part.firstIndex) * sizeof(unsigned)));
        ++drawn;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    return drawn;
}

int MeshPass::Draw(const std::vector<RenderScene::DrawItem>& items, const SceneLighting& lighting,
                   bool blended, MeshCache& meshes, TextureCache& textures) {
    // Lighting may differ between calls, so values sent during an earlier Draw cannot be reused.
    lit_.prepared = burnable_.prepared = unlit_.prepared = false;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Blended items still test depth, so nearer opaque surfaces hide them, but they do not hide
    // each other. The result therefore depends on the order of the items.
    if (blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, lighting.shadowTexture);

    int drawn = 0;
    const Variant* current = nullptr;
    for (const RenderScene::DrawItem& item : items) {
        const MeshCache::Part part = meshes.Get(item.mesh, item.subMesh);
        if (part.indexCount <= 0) {
            continue;
        }
        const SurfaceParams& surface = item.surface;
        // Burnable wins over unlit when a surface has both flags.
        Variant& variant = surface.burnable ? burnable_ : (surface.unlit ? unlit_ : lit_);
        if (&variant != current) {
            Prepare(variant, lighting);
            current = &variant;
        }
        const Program& p = *variant.program;
        p.Set(variant.model, item.model);
        // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1,
        // 1), normal (1, 1, 0) becomes (0.5, 1, 0). The fragment shader restores its length.
        p.Set(variant.normalMatrix, glm::transpose(glm::inverse(glm::mat3(item.model))));
        p.Set(variant.mainColor, Rgba(surface.mainColor));
        p.Set(variant.emission, Vector3(surface.emission.r, surface.emission.g, surface.emission.b));
        p.Set(variant.smoothness, surface.smoothness);
        p.Set(variant.textureTransform, surface.textureTransform);
        // Replaces the value from Prepare for each item, so one that receives no shadows does not
        // affect the next.
        p.Set(variant.shadowStrength, item.receiveShadows ? lighting.shadowStrength : 0.0f);
        if (surface.burnable) {
            const SurfaceParams::Burn& burn = surface.burn;
            // The spare fourth components carry the spread and the maximum brightness, which the
            // shader reads as u_fireOrigin.w and u_fireColor.a.
            p.Set(variant.fireOrigin, Vector4(burn.origin, burn.spread));
            p.Set(variant.fireColor, Vector4(burn.color.r, burn.color.g, burn.color.b, burn.maxBrightness));
            p.Set(variant.fireLevels,
                  Vector4(burn.bright, burn.charred, burn.minBrightness, burn.voronoiMove));
        }
        // The unit is chosen before the texture lookup, so a bind made during the lookup would not
        // displace the shadow map.
        glActiveTexture(GL_TEXTURE0 + kMainTextureUnit);
        glBindTexture(GL_TEXTURE_2D, textures.Get(surface.mainTexture));
        FaceWinding(item.model);
        glBindVertexArray(part.vertexArray);
        glDrawElements(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(part.firstIndex) * sizeof(unsigned)));
        ++drawn;
    }
    // Later passes get the default winding and no blending. Depth writes must come back on because
    // clearing the depth buffer obeys the mask too.
    glFrontFace(GL_CW);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return drawn;
}

} // namespace engine::gl
