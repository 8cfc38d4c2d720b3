/*
 * Forwards pointer capture to the current world's InputSystem, which holds the flag; nothing is
 * stored here.
 */
#include "engine/input/Cursor.h"

#include "engine/input/InputSystem.h"

namespace engine {

void Cursor::SetCaptured(bool captured) {
    World::Current().Service<InputSystem>().SetMouseCaptured(captured);
}

bool Cursor::captured() {
    return World::Current().Service<InputSystem>().mouseCaptured();
}

} // namespace engine
