/*
 * Runs one site from ignition to success or timeout. RunQuestTimer arms the timer, Update advances
 * it and reports the remaining time, and TimeUp stops it, clears the site and fails the mission.
 * The second chance is carried by shared state: TimeUp fills in GlobalResistance's countdown
 * fields, and GlobalResistance::AddMoreTime later writes this timer's fields directly. Whether an
 * object burns again is decided by its FlammableObject's `extinguished` flag.
 */
#include "game/missions/FiredObject.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Find.h"
#include "game/fire/FlammableObject.h"
#include "game/missions/DoorIteraction.h"
#include "game/missions/GlobalResistance.h"
#include "game/ui/UIManager.h"
#include "packages/vehicle/VehicleController.h"

#include <cmath>

namespace game {

namespace {
/// A site's burnable object must carry a FlammableObject; one without is a scene error.
Cindral::FlammableObject& Flammable(const engine::Ref<engine::SceneObject>& object) {
    return *engine::Ref<Cindral::FlammableObject>(object->GetComponent<Cindral::FlammableObject>());
}
} // namespace

void FiredObject::Start() {
    cameraWait_ = cameraDisableOffset;
}

void FiredObject::Update() {
    if (!timerStart) {
        return;
    }
    // The limit is tested before the frame time is added, so the timeout is handled one frame
    // after `timeCurrent` reaches `timeMax`.
    if (timeMax <= timeCurrent) {
        TimeUp();
        return;
    }
    timeCurrent += engine::Time::deltaTime();
    // Only the check is rounded: storing the rounded value would pin the timer at 0 whenever a
    // frame is shorter than half a second.
    const float wholeSeconds = engine::Mathf::RoundHalfToEven(timeCurrent);
    // With an interval of 5, an elapsed 9.6 rounds to 10 and is reported; with `timeMax` 60 the
    // HUD gets 50. The test holds on each frame from 9.5 to 10.5, so one report repeats. An
    // interval of 0 makes fmod return NaN, which never equals 0, so nothing is reported.
    if (std::fmod(wholeSeconds, timerOffsetForInformating) == 0.0f) {
        UIManager::Instance()->RunTimerInformation(static_cast<int>(timeMax - timeCurrent));
    }
}

void FiredObject::TimeUp() {
    // Without a firefighter there is no second chance to offer, but the mission still fails. One
    // sitting in the truck is inactive and still gets the offer.
    if (GlobalResistance* survival = engine::Find::ObjectOfTypeIncludingInactive<GlobalResistance>()) {
        survival->DeathScreenSettings(GlobalResistance::kDeathByTime);
        survival->canRespawn = true;
        // Besides marking the countdown as running, this keeps GlobalResistance::FixedUpdate from
        // replacing the offer with a respawn offer if health also runs out.
        survival->deathTimerStarted = true;
        survival->deathTime = engine::Time::time();
    } else {
        engine::Log::Warning("Site '{}' ran out of time with no firefighter to offer more time", name());
    }
    // Without this, Update would call TimeUp again on the next frame and restart the countdown.
    timerStart = false;
    FireDisable();
    FogDisable();
    QuestSystem::Instance()->QuestFailed();
}

void FiredObject::OnTriggerEnter(engine::Collider& other) {
    // The truck is recognised only by a component on the collider's own object, while the
    // firefighter is also found through parents.
    const bool truck = other.gameObject()->GetComponent<vehicle::VehicleController>() != nullptr;
    if (!truck && !DoorIteraction::CarriesAbilities(other)) {
        return;
    }
    FogDisable();
    for (const auto& object : fireList) {
        Cindral::FlammableObject& flammable = Flammable(object);
        if (engine::SceneObject* icon = flammable.fireIcon.Get()) {
            icon->SetActive(true);
        }
    }
}

void FiredObject::RunFire() {
    fireFog->SetActive(true);
    if (needToActivateFiredObject) {
        firedObject->SetActive(true);
    }
    for (const auto& object : fireList) {
        if (!Flammable(object).extinguished) {
            object->SetActive(true);
        }
    }
}

void FiredObject::RunQuestTimer(float time) {
    timeMax = time;
    timeCurrent = 0.0f;
    timerStart = true;
}

void FiredObject::FogDisable() {
    if (engine::SceneObject* fog = fireFog.Get()) {
        fog->SetActive(false);
    }
}

void FiredObject::FireDisable() {
    for (const auto& object : fireList) {
        object->SetActive(false);
    }
}

void FiredObject::TurnOnNonCompletedFireObjects() {
    for (const auto& object : fireList) {
        // Unlike RunFire, which merely skips objects already put out, this switches them off
        // explicitly.
        if (Flammable(object).extinguished) {
            object->SetActive(false);
            continue;
        }
        object->SetActive(true);
        engine::Slider& bar = *UIManager::Instance()->taskIterationBar;
        bar.SetValue(bar.value() + 1.0f);
    }
}

void FiredObject::RunCameraAnimation() {
    UIManager::Instance()->EnableDisableUIOnFiredObjectCameraAnimationStarted(false);
    firedObjectCamera->SetActive(true);
    StartCoroutine(CameraAnimation());
}

engine::Routine FiredObject::CameraAnimation() {
    // The wait was fixed in Start, so changing `cameraDisableOffset` later has no effect on it.
    co_await engine::WaitForSeconds(cameraWait_);
    firedObjectCamera->SetActive(false);
    UIManager::Instance()->EnableDisableUIOnFiredObjectCameraAnimationStarted(true);
}

} // namespace game
