#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace content {

/// What the monkey reads off the scene to choose plausible targets and to judge the game: the
/// widgets a tap would reach, the full-screen panels that are up, where the player is and the
/// ground he should stay on. Reads only; it never calls into game code that changes anything.
class MonkeySight {
public:
    /// A widget a tap at `at` would reach: active, enabled, interactable and topmost there.
    struct Pressable {
        engine::Ref<engine::SceneObject> object;
        engine::Vector2 at{0.0f, 0.0f};
        std::string name;
    };

    /// Where the player is: the firefighter on foot, or the truck while he drives it.
    struct Player {
        engine::Vector3 position{0.0f};
        bool inTruck = false;
    };

    /// Every widget that takes clicks or presses and that a tap at its centre reaches now, in
    /// creation order; the stick and the look area are drag targets, not buttons, and are left out.
    static std::vector<Pressable> Pressables();

    /// The active scene's build index followed by the names of the full-screen panels that are up:
    /// opaque, pointer-blocking images covering at least a third of the screen.
    static std::string State();
    /// Build index of the active scene, -1 when none.
    static int Scene();
    /// Name of the active scene, empty when none.
    static std::string SceneName();
    /// The tutorial yard or the city is being played.
    static bool InGame();

    /// The player's place while a game scene is played and its loading screen is down.
    static std::optional<Player> PlayerPlace();
    /// The box of the active scene's "Ground" collider: the playable area.
    static std::optional<engine::Bounds> PlayArea();
    /// The firefighter holds the hose.
    static bool HoseHeld();
    /// The water is running from the hose.
    static bool WaterOn();
    /// The burning object nearest `from`, on the flat.
    static std::optional<engine::Vector3> NearestFire(engine::Vector3 from);
    /// The active object tagged `tag` nearest `from`, on the flat.
    static std::optional<engine::Vector3> NearestTagged(engine::Vector3 from, const char* tag);
    /// The stick push (x right, y up, length 1) that walks from `from` toward `target` under the main
    /// camera's view; zero without a camera.
    static engine::Vector2 PushToward(engine::Vector3 from, engine::Vector3 target);
    /// Signed turn in degrees from the main camera's heading to the way from `from` to `target`,
    /// positive to the right; 0 without a camera.
    static float TurnFromView(engine::Vector3 from, engine::Vector3 target);
    /// Number of the mission being played, 0 between missions.
    static int RunningMission();

    /// The screen rectangle of the stick's base, when a stick is up and reachable.
    static bool StickRect(engine::Vector2& centre, float& radius);
    /// True when a finger put down at `at` lands on the look area (the camera's drag surface).
    static bool OnLookArea(engine::Vector2 at);
};

} // namespace content
