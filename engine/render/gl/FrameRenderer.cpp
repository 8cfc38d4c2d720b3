/*
 * Draws one frame in a fixed order: the sun's shadow map, the scene into an off-screen target that
 * may be smaller than the window, a scaled copy to the window, and the screen UI on top at full
 * resolution. A SceneLighting value carries the shared inputs: Lighting fills it, DrawSunShadow
 * adds the shadow fields, and the mesh passes read it. The mesh and texture caches serve several
 * passes and are swept at intervals. An OpenGL context must be current throughout.
 */
#include "engine/render/gl/FrameRenderer.h"

#include "engine/app/Screen.h"
#include "engine/render/RenderSettings.h"

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine::gl {
namespace {

// About five seconds at 60 frames per second.
constexpr long long kSweepEveryFrames = 300;
/// How far behind the shadowed area the sun's view starts, so tall casters outside it still count.
constexpr float kSunBackoff = 150.0f;

// Drops alpha, which leaves the fourth slot of the vectors built from it free for a range or a fog
// density.
Vector3 Rgb(const Color& color) {
    return {color.r, color.g, color.b};
}

} // namespace

FrameRenderer::FrameRenderer() = default;

SceneLighting FrameRenderer::Lighting(const RenderScene& scene, const RenderSettings& settings,
                                      float time) const {
    SceneLighting lighting;
    lighting.viewProjection = scene.camera.viewProjection;
    lighting.cameraPosition = scene.camera.position;
    // Without a sun, the direction and colour keep the defaults of SceneLighting.
    if (scene.hasSun) {
        lighting.sunDirection = glm::normalize(scene.sun.direction);
        lighting.sunColor = Rgb(scene.sun.color);
    }
    lighting.ambientSky = Rgb(settings.ambientSkyColor) * settings.ambientIntensity;
    lighting.ambientGround = Rgb(settings.ambientGroundColor) * settings.ambientIntensity;
    // Lights past the limit are dropped in scene order; nothing here ranks them by distance or
    // brightness.
    lighting.lightCount = std::min(static_cast<int>(scene.lights.size()), SceneLighting::kMaxLights);
    for (int i = 0; i < lighting.lightCount; ++i) {
        const RenderScene::LightView& light = scene.lights[static_cast<std::size_t>(i)];
        const auto at = static_cast<std::size_t>(i);
        lighting.lightPositionRange[at] = Vector4(light.position, light.range);
        lighting.lightColor[at] = Vector4(Rgb(light.color), 1.0f);
        // No cosine is below -1, so a limit of -2 lets a light that is not a spot pass a cone test
        // in every direction.
        lighting.lightSpot[at] = light.type == LightType::Spot
                                     ? Vector4(glm::normalize(light.direction), light.spotCosine)
                                     : Vector4(0.0f, 0.0f, 1.0f, -2.0f);
    }
    // The density sits in w, so switching fog off sends a density of zero.
    lighting.fog =
        settings.fog ? Vector4(Rgb(settings.fogColor), std::max(settings.fogDensity, 0.0f)) : Vector4(0.0f);
    lighting.shadowTexture = shadow_.texture();
    lighting.time = time;
    return lighting;
}

int FrameRenderer::DrawSunShadow(const RenderScene& scene, const RenderQuality& quality,
                                 SceneLighting& lighting) {
    // The square sits half the shadow distance ahead and reaches a little past both ends: for a
    // distance of 100 it runs from 10 behind the camera to 110 in front when the sun is at right
    // angles to the view.
    const float radius = 0.6f * quality.shadowDistance;
    const Vector3 focus = scene.camera.position + scene.camera.forward * (0.5f * quality.shadowDistance);
    const Vector3 direction = lighting.sunDirection;
    // lookAt breaks down when its up vector is parallel to the view direction, so a sun within
    // about 8 degrees of vertical uses z instead.
    const Vector3 up = std::abs(direction.y) > 0.99f ? Vector3(0.0f, 0.0f, 1.0f) : Vector3(0.0f, 1.0f, 0.0f);
    Matrix4 view = glm::lookAt(focus - direction * kSunBackoff, focus, up);
    // Moving the area in whole texels keeps shadow edges from crawling as the camera moves.
    shadow_.Resize(quality.shadowMapSize);
    const float texel = 2.0f * radius / static_cast<float>(shadow_.size());
    const Vector4 centre = view * Vector4(focus, 1.0f);
    const Vector2 snapped(std::floor(centre.x / texel) * texel, std::floor(centre.y / texel) * texel);
    view = glm::translate(Matrix4(1.0f), Vector3(snapped.x - centre.x, snapped.y - centre.y, 0.0f)) * view;
    // The focus lies at depth 150, so the far plane ends two radii beyond it: 270 for a radius of
    // 60.
    const Matrix4 projection =
        glm::ortho(-radius, radius, -radius, radius, 1.0f, kSunBackoff + radius * 2.0f);
    const Matrix4 lightMatrix = projection * view;
    // Takes clip coordinates from -1..1 to the 0..1 of texture and depth values, scaling first: -1
    // becomes -0.5 and then 0.
    const Matrix4 toTexture =
        glm::translate(Matrix4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4(1.0f), Vector3(0.5f));

    shadow_.BeginDraw();
    // The shadow map consists of depth writes, and OpenGL writes no depth while the depth test is
    // disabled, so both states are set here whatever ran before.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    const int drawn = meshPass_.DrawShadows(scene.casters, lightMatrix, meshes_);
    lighting.shadowMatrix = toTexture * lightMatrix;
    lighting.shadowStrength = 1.0f;
    lighting.shadowTexel = 1.0f / static_cast<float>(shadow_.size());
    lighting.shadowTexture = shadow_.texture();
    return drawn;
}

RenderStats FrameRenderer::Render(const FrameContent& content, const RenderQuality& quality,
                                  const RenderSettings& settings, int width, int height) {
    // The scene and screen UI pointers are used without a check, as are the billboards and world
    // UI when there is a camera, so the caller must supply them.
    const RenderScene& scene = *content.scene;
    RenderStats stats;
    // The scene is never drawn larger than the window: 1920 by 1080 at 0.75 becomes 1440 by 810.
    const float scale = std::clamp(quality.resolutionScale, 0.1f, 1.0f);
    target_.Resize(static_cast<int>(std::lround(static_cast<float>(width) * scale)),
                   static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    stats.sceneWidth = target_.width();
    stats.sceneHeight = target_.height();

    SceneLighting lighting = Lighting(scene, settings, content.time);
    // The camera is required because the shadowed area is placed in front of it.
    const bool shadows =
        quality.shadows && quality.shadowMapSize > 0 && scene.hasCamera && scene.hasSun && scene.sun.shadows;
    if (shadows) {
        stats.shadowCasters = DrawSunShadow(scene, quality, lighting);
    }

    // Bound after the shadow pass, which draws into its own map.
    target_.Bind();
    const Color background = scene.hasCamera ? scene.camera.background : Color(0.05f, 0.05f, 0.06f, 1.0f);
    glClearColor(background.r, background.g, background.b, 1.0f);
    // glClear obeys the depth mask, so the old depth would survive if an earlier pass had left
    // writing off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scene.hasCamera) {
        // Opaque meshes go first so that their depth is in place before the blended passes that
        // follow.
        stats.meshesDrawn = meshPass_.Draw(scene.opaque, lighting, false, meshes_, textures_);
        stats.meshesDrawn += meshPass_.Draw(scene.transparent, lighting, true, meshes_, textures_);
        stats.linesDrawn = linePass_.Draw(scene.lines, scene.camera, lighting.fog);
        stats.particlesDrawn =
            billboardPass_.Draw(*content.billboards, scene.camera, lighting.fog, target_.height());
        // Passes 0 for the backdrop because UiPainter puts blurred backdrops only in the screen
        // list.
        stats.uiTriangles += uiPass_.Draw(*content.worldUi, scene.camera.viewProjection, textures_, 0, true);
    }
    stats.meshesCulled = scene.culled;

    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Copies colour only; linear filtering is used just when the sizes differ.
    glBlitFramebuffer(0, 0, target_.width(), target_.height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      target_.width() == width && target_.height() == height ? GL_NEAREST : GL_LINEAR);
    // Taken before the screen UI is drawn, so a backdrop shows the blurred scene without other
    // overlay elements.
    const unsigned backdrop = content.backdrop ? blurPass_.Blur(target_) : 0;

    // Binds both targets and sets the viewport again, since the blur and scene passes drew at
    // other sizes.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // Uses Screen's size, the same pixels UiPainter works in, with the origin at the lower left.
    // The deep z range keeps tilted or offset elements from being clipped.
    const Matrix4 pixels = glm::ortho(0.0f, static_cast<float>(Screen::width()), 0.0f,
                                      static_cast<float>(Screen::height()), -1e5f, 1e5f);
    stats.uiTriangles += uiPass_.Draw(*content.screenUi, pixels, textures_, backdrop);

    // Counting up first puts the first sweep on frame 300, after that frame's draws are done.
    if (++frames_ % kSweepEveryFrames == 0) {
        meshes_.Sweep();
        textures_.Sweep();
    }
    return stats;
}

} // namespace engine::gl
