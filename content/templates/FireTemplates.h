#pragma once

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Cindral {
class FlameEngine;
}

namespace content {

/// The templates the fire copies while things burn: the effect graphs of the four quality variants,
/// the trigger that passes fire on, the crackling loop and the map icon over a burning object.
class FireTemplates {
public:
    static constexpr const char* kFireBox = "Fire Box";
    static constexpr const char* kFireBoxLW = "Fire Box LW";
    static constexpr const char* kFireBoxLWTextured = "Fire Box LW Textured";
    static constexpr const char* kFireBoxCustom = "Fire Box Custom";
    static constexpr const char* kFireTrigger = "Fire Trigger";
    static constexpr const char* kFireSound = "Fire Sound";
    static constexpr const char* kFireIcon = "Fire Icon";
    /// Tag of the node the fire icons are placed under.
    static constexpr const char* kIconParentTag = "FireIconParent";
    /// Tag of the camera the icons' world-space canvases are seen through.
    static constexpr const char* kUiCameraTag = "UI_Camera";

    /// Registers every fire template with the current world's templates.
    static void Register();
    /// The scene's fire settings, with every template named and parents for the copies. Made before
    /// anything that burns, so every burnable finds it when it wakes.
    static Cindral::FlameEngine* MakeFlameEngine();
    /// The node the burning objects put their icons under (tagged "FireIconParent"), turning them
    /// towards `camera`.
    static engine::SceneObject* MakeIconParent(engine::Transform* camera);
};

} // namespace content
