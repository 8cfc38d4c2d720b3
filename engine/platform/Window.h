#pragma once

#include <chrono>
#include <cstdint>
#include <string>

struct SDL_Window;

namespace engine {

/// The game's window with an OpenGL 3.3 core context, current on the thread that opened it. Swaps
/// are not tied to the display's refresh (vsync off); PaceFrame holds the loop to the application's
/// target frame rate instead. Destroy it after the world whose renderer draws into it.
class Window {
public:
    struct Settings {
        std::string title = "Firefighter";
        /// Client area in screen coordinates.
        int width = 1280;
        int height = 720;
        bool resizable = true;
    };

    /// Opens the window and makes its context current; raises std::runtime_error with SDL's reason
    /// when there is no display or no suitable OpenGL.
    explicit Window(const Settings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// SDL's id of the window, for events entered in its name (SdlEventInjector).
    std::uint32_t id() const;

    /// Size of the drawable area in pixels (larger than the window size on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;

    /// Gives the current world's Screen the drawable size; call at the start of every frame so a
    /// resize reaches the UI layout before any component runs.
    void SyncScreenSize() const;
    /// Shows the frame drawn since the last swap.
    void SwapBuffers();
    /// Waits until the next frame is due at Application::targetFrameRate (60 when it is -1) and
    /// returns the real seconds since the previous call (0 on the first).
    float PaceFrame();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::chrono::steady_clock::time_point nextFrame_{};
    std::chrono::steady_clock::time_point lastFrame_{};
    bool paced_ = false;
};

} // namespace engine
