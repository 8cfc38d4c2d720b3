/*
 * Stores the display's size, density and sleep setting per world, for callers to read through
 * static functions.
 */
#include "engine/app/Screen.h"

#include <algorithm>

namespace engine {

Screen& Screen::Get() {
    return World::Current().Service<Screen>();
}

int Screen::width() {
    return Get().width_;
}

int Screen::height() {
    return Get().height_;
}

float Screen::dpi() {
    return Get().dpi_;
}

void Screen::SetSize(int width, int height) {
    Screen& screen = Get();
    // A 0 by 720 request is kept as 1 by 720, so an aspect ratio never divides by zero.
    screen.width_ = std::max(width, 1);
    screen.height_ = std::max(height, 1);
}

int Screen::sleepTimeout() {
    return Get().sleepTimeout_;
}

void Screen::SetSleepTimeout(int value) {
    Get().sleepTimeout_ = value;
}

} // namespace engine
