#pragma once

namespace content {

/// The developers' aids behind `--debug`: an overlay that outlives the scene loads, with the frame
/// rate, the time-scale control (Up and Down arrows, 0 to 2) and a button that reloads the scene;
/// and the fire-box authoring preview on every burnable object of each scene loaded.
class DebugAids {
public:
    /// Turns the aids on in the current world, from the next scene load on.
    static void Enable();
    /// The overlay, built once and kept across loads; false when there is none yet.
    static bool OverlayBuilt();
};

} // namespace content
