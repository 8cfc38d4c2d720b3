#pragma once

#include "engine/core/World.h"
#include "engine/render/EffectParticles.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderStats.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiPainter.h"

#include <memory>

namespace engine {

class Window;

namespace gl {
class FrameRenderer;
}

/// Draws the world once a frame, in the render phase, while a window is attached; headless worlds
/// never attach one and draw nothing. Follows the quality level: each level's resolution scale,
/// shadows and particle budget (RenderQuality) take effect from the next frame.
class RenderSystem : public WorldService {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// The current world's renderer, created on first use.
    static RenderSystem& Get();

    /// Starts drawing into `window`, whose GL context must be current on this thread; the window must
    /// outlive the attachment. Raises std::runtime_error when the GL driver rejects the renderer's
    /// shaders or pictures.
    void Attach(Window& window);
    /// Stops drawing and frees the GPU resources (the context must still be current).
    void Detach();
    bool attached() const { return frame_ != nullptr; }

    const RenderQuality& quality() const { return quality_; }
    /// What the last drawn frame did.
    const RenderStats& lastFrame() const { return stats_; }

private:
    void Draw();

    World& world_;
    World::HookId hook_ = 0;
    int qualityListener_ = 0;
    RenderQuality quality_;
    Window* window_ = nullptr;
    std::unique_ptr<gl::FrameRenderer> frame_;
    RenderScene scene_;
    EffectParticles particles_;
    UiPainter painter_;
    UiDrawList worldUi_;
    UiDrawList screenUi_;
    RenderStats stats_;
};

} // namespace engine
