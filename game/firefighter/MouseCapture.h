#pragma once

#include "engine/core/Component.h"

namespace game {

/// Captures the mouse pointer in the 3D view, as desktop 3D games do: a left click on the view (the
/// camera-control area it sits on) captures it, and from then on the mouse's motion alone turns the
/// view; a drag with the free pointer turns the view and leaves it free. Esc, a held Alt (to reach an
/// on-screen button), a screen laid over the view (the pause menu, the result screens), a finger on the
/// screen or leaving the scene lets it go; menus always have the free pointer.
class MouseCapture : public engine::Component {
public:
    void Update() override;
    void OnDisable() override;

private:
    /// The view is open to the player: nothing covers the middle of the screen and the game runs.
    bool ViewOpen() const;

    /// The left button went down on the view and has not come up yet.
    bool pressedOnView_ = false;
    /// How far the look axes travelled while it was held.
    float dragged_ = 0.0f;
};

} // namespace game
