/*
 * Switches a list of badge objects on or off together, polling the touch count and keeping the
 * first touch in a static that later instances read.
 */
#include "content/hud/KeyHints.h"

#include "engine/input/Input.h"

namespace content {

bool KeyHints::touchSeen = false;

void KeyHints::Start() {
    Show(!touchSeen);
}

void KeyHints::Update() {
    if (engine::Input::touchCount() > 0) {
        touchSeen = true;
    }
    if (touchSeen && shown_) {
        Show(false);
    }
}

void KeyHints::Show(bool shown) {
    shown_ = shown;
    for (const engine::Ref<engine::SceneObject>& hint : hints) {
        if (hint) {
            hint->SetActive(shown);
        }
    }
}

} // namespace content
