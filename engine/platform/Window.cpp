/*
 * Opens an SDL window with an OpenGL 3.3 core context, reports its size in pixels and holds the
 * main loop to a frame rate. Setup runs in a fixed order (video subsystem, context attributes,
 * window, context) and the destructor undoes it backwards. While running, SyncScreenSize passes
 * the pixel size on to Screen, SwapBuffers shows the picture and PaceFrame sleeps until a deadline
 * it carries from call to call.
 */
#include "engine/platform/Window.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/platform/LeakCheckPause.h"
#include "engine/platform/SdlLibrary.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine {
namespace {

constexpr int kDefaultFrameRate = 60;

// Copies SDL's message into the exception at once, because the clean-up calls that follow a
// failure may replace or clear it.
std::runtime_error Failure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

} // namespace

// A constructor that throws gets no destructor call, so each failing step undoes the ones that
// succeeded before it, newest first.
Window::Window(const Settings& settings) {
    const LeakCheckPause driverAllocations;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const std::runtime_error error = Failure("the video driver did not start");
        SdlLibrary::ReleaseIfUnused();
        throw error;
    }
    // SDL uses these attributes when it creates the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The scene is drawn off screen with its own depth buffer; the window only receives the result.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(settings.width, 1), std::max(settings.height, 1), flags);
    if (!window_) {
        const std::runtime_error error = Failure("the window could not be opened");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SdlLibrary::ReleaseIfUnused();
        throw error;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::runtime_error error = Failure("no OpenGL 3.3 core context");
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SdlLibrary::ReleaseIfUnused();
        throw error;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(0);
    Log::Info("Window {}x{} pixels, OpenGL {} on {}", drawableWidth(), drawableHeight(),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SdlLibrary::ReleaseIfUnused();
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(window_);
}

int Window::drawableWidth() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    // A reported 0 becomes 1, so a ratio taken from the size has no zero divisor.
    return std::max(width, 1);
}

int Window::drawableHeight() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return std::max(height, 1);
}

void Window::SyncScreenSize() const {
    const int width = drawableWidth(), height = drawableHeight();
    if (Screen::width() != width || Screen::height() != height) {
        Screen::SetSize(width, height);
    }
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

// Deadlines advance one period from the last deadline, not from the wake-up, so small oversleeps
// do not add up. At 60 frames per second the period is about 16.7 ms: a deadline at 100 ms met at
// 105 is followed by 116.7, while one met at 130 is followed by 130 and the next call does not
// wait.
float Window::PaceFrame() {
    using Clock = std::chrono::steady_clock;
    const int rate = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : kDefaultFrameRate;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    if (paced_) {
        std::this_thread::sleep_until(nextFrame_);
    }
    const auto now = Clock::now();
    // Measured after the sleep, so the result covers both the frame's work and the wait.
    const float elapsed = paced_ ? std::chrono::duration<float>(now - lastFrame_).count() : 0.0f;
    // A frame that ran late starts the schedule afresh rather than rushing the next ones to catch up.
    nextFrame_ = paced_ ? std::max(nextFrame_ + period, now) : now + period;
    lastFrame_ = now;
    paced_ = true;
    return elapsed;
}

} // namespace engine
