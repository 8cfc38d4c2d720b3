/*
 * Turns the world's render phase into a drawn frame: the scene is gathered first, particles
 * advance from what was gathered, the interface is painted into two lists, and pointers to all of
 * it go to the GL frame renderer, whose statistics are kept. The constructor hooks the phase and
 * follows quality changes, but Draw does nothing until a window is attached.
 */
#include "engine/render/RenderSystem.h"

#include "engine/app/QualitySettings.h"
#include "engine/core/Clock.h"
#include "engine/platform/LeakCheckPause.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/FrameRenderer.h"

namespace engine {

RenderSystem::RenderSystem(World& world) : world_(world) {
    // Asked again at each quality change, so the listener works with the level count of that
    // moment.
    auto levels = [] { return static_cast<int>(QualitySettings::names().size()); };
    quality_ = RenderQuality::ForLevel(QualitySettings::GetQualityLevel(), levels());
    qualityListener_ = QualitySettings::AddListener(
        [this, levels](int level, bool) { quality_ = RenderQuality::ForLevel(level, levels()); });
    hook_ = world_.AddPhaseHook(FramePhase::Render, [this] { Draw(); });
}

RenderSystem::~RenderSystem() {
    // The hook and the listener both capture `this`, so they are removed before the members they
    // use go away.
    world_.RemovePhaseHook(hook_);
    if (world_.FindService<QualitySettings>()) {
        QualitySettings::RemoveListener(qualityListener_);
    }
    Detach();
}

RenderSystem& RenderSystem::Get() {
    return World::Current().Service<RenderSystem>();
}

void RenderSystem::Attach(Window& window) {
    // Compiling the shaders has the GL driver cache things for good.
    const LeakCheckPause driverAllocations;
    // Built before the window is stored: if this throws, an earlier attachment stays as it was.
    frame_ = std::make_unique<gl::FrameRenderer>();
    window_ = &window;
}

void RenderSystem::Detach() {
    frame_.reset();
    window_ = nullptr;
}

void RenderSystem::Draw() {
    if (!frame_) {
        // Nothing is gathered while detached, so particles stand still and the last statistics
        // remain.
        return;
    }
    scene_.Gather(world_);
    particles_.Update(scene_.fires, scene_.particleSystems, Time::deltaTime(), quality_.particleBudget);
    painter_.Paint(scene_, worldUi_, screenUi_);
    gl::FrameContent content;
    content.scene = &scene_;
    content.billboards = &particles_.billboards();
    content.worldUi = &worldUi_;
    content.screenUi = &screenUi_;
    content.backdrop = painter_.usedBackdrop();
    content.time = Time::time();
    stats_ = frame_->Render(content, quality_, world_.Service<RenderSettings>(), window_->drawableWidth(),
                            window_->drawableHeight());
}

} // namespace engine
