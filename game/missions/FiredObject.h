#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/missions/QuestSystem.h"

#include <vector>

namespace engine {
class Collider;
}

namespace game {

/// A mission site: its burning objects, the smoke fog around them, an optional fly-over camera and
/// the mission timer, which reports to the HUD and fails the mission when the time is up.
class FiredObject : public engine::Component {
public:
    /// Difficulty of the site.
    QuestSystem::Complexity comlexity = QuestSystem::easy;
    /// Kind of site.
    QuestSystem::Type type = QuestSystem::tree;
    /// The site's burnable objects; each carries a FlammableObject.
    std::vector<engine::Ref<engine::SceneObject>> fireList;
    /// Smoke fog around the site; optional.
    engine::Ref<engine::SceneObject> fireFog;
    /// The site's fly-over camera.
    engine::Ref<engine::SceneObject> firedObjectCamera;
    /// Set when the site's mission was won.
    bool questCompleted = false;
    /// Report interval of the timer in seconds; compared with the elapsed time rounded to whole seconds.
    float timerOffsetForInformating = 0.1f;
    /// Seconds the fly-over camera stays on.
    float cameraDisableOffset = 13.0f;
    /// Whether `firedObject` is switched on with the fire.
    bool needToActivateFiredObject = false;
    /// An extra object switched on with the fire.
    engine::Ref<engine::SceneObject> firedObject;
    /// The timer runs.
    bool timerStart = false;
    /// Seconds allowed.
    float timeMax = 0.0f;
    /// Seconds elapsed; lowering it gives time back.
    float timeCurrent = 0.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Switches on the fog, the extra object when asked, and every burnable object not yet put out.
    void RunFire();
    /// Starts the timer with `time` seconds allowed.
    void RunQuestTimer(float time);
    /// Switches the fog off.
    void FogDisable();
    /// Switches every burnable object off.
    void FireDisable();
    /// After a second chance: objects put out stay off, the others come back on and each adds 1 to
    /// the HUD's progress bar.
    void TurnOnNonCompletedFireObjects();
    /// Hides the truck controls and shows the fly-over camera for `cameraDisableOffset` seconds.
    void RunCameraAnimation();

private:
    engine::Routine CameraAnimation();
    void TimeUp();

    /// The prepared fly-over wait, taken from `cameraDisableOffset` before the first frame.
    float cameraWait_ = 0.0f;
};

} // namespace game
