/*
 * Looks after a truck's siren, cameras, coasting and music. Awake gathers the components the other
 * methods rely on, Update handles the throttle and camera each frame, and FixedUpdate watches the
 * music. Door occupancy is the shared signal: a Busy door allows camera switching, and one of the
 * first two doors being Busy keeps the music going.
 */
#include "game/truck/CarPreparations.h"
#include "game/core/DevShortcuts.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/missions/GameManager.h"
#include "packages/audio_manager/AudioManager.h"

namespace game {

namespace {

const char* StateName(CarPartProperties::PartState state) {
    return state == CarPartProperties::PartState::Busy ? "Busy" : "Empty";
}

} // namespace

void CarPreparations::Awake() {
    // Rebuilt in the order of doors, so an index means the same door in both lists.
    doorsPart.clear();
    for (const engine::Ref<engine::Transform>& door : doors) {
        doorsPart.emplace_back(door->GetComponent<CarPartProperties>());
    }
    if (doors.size() < 2) {
        engine::Log::Warning("{}: a truck needs two front doors for its music", Describe());
    }
    activeCamera = tpsCamera->gameObject();
    vehicleController = GetComponent<vehicle::VehicleController>();
    carLights = GetComponent<CarLightAnimations>();
    if (audio_manager::AudioManager* audio = audio_manager::AudioManager::Find()) {
        currentMusicIndex = engine::Random::Range(0, audio->musicTrackCount());
    }
}

void CarPreparations::OnEnable() {
    // Relies on Awake having already fetched the controller.
    vehicleController->KillEngine();
}

void CarPreparations::Start() {
    const engine::Scene* scene = engine::SceneManager::Get().GetActiveScene();
    if (scene && scene->buildIndex() == GameManager::OPEN_WORLD) {
        ChangeSirenState();
    }
}

void CarPreparations::ChangeSirenState() {
    if (sirenState) {
        Siren()->Stop();
        sirenState = false;
    } else {
        Siren()->Play();
        sirenState = true;
    }
}

void CarPreparations::EnableDisableSiren(bool state) {
    if (state) {
        Siren()->Play();
    } else {
        Siren()->Stop();
    }
    sirenState = state;
}

void CarPreparations::Update() {
    // Only throttle above 0 counts as pressed; at 0 or below, Coast slows the truck.
    isPressedAnInputKey = vehicleController->throttleInput() > 0.0f;
    // The active-camera test keeps the key from affecting trucks whose camera is not in use.
    if (DevShortcuts::KeyDown(engine::KeyCode::L) && activeCamera->activeInHierarchy()) {
        SwitchCamera();
    }
    Coast();
}

void CarPreparations::SwitchCamera() {
    for (std::size_t i = 0; i < doorsPart.size(); ++i) {
        const CarPartProperties::PartState state = doorsPart[i]->partState;
        if (state == CarPartProperties::PartState::Busy) {
            activeCamera->SetActive(false);
            engine::SceneObject* third = tpsCamera->gameObject();
            // The old camera is switched off first, while activeCamera still points to it. The
            // third-person view gives way to the first-person one, and anything else returns to
            // third person.
            activeCamera = activeCamera == third ? fpCamera->gameObject() : third;
            activeCamera->SetActive(true);
            return;
        }
        engine::Log::Debug("Index: {} State: {}", i, StateName(state));
    }
}

void CarPreparations::Coast() {
    if (isPressedAnInputKey) {
        return;
    }
    engine::Rigidbody& body = *engine::Ref<engine::Rigidbody>(vehicleController->body());
    const engine::Vector3 velocity = body.velocity();
    if (velocity == engine::Vector3(0.0f)) {
        return;
    }
    // An inertia of 0.5 and a frame of 0.02 s give a factor of 0.01, so a speed of 10 drops to
    // 9.9. The clamp stops at 1, a full halt, so a long frame cannot push the truck backwards.
    const float factor =
        engine::Mathf::Clamp(vehicleController->engineInertia() * engine::Time::deltaTime(), 0.0f, 1.0f);
    body.SetVelocity(engine::VectorMath::Lerp(velocity, engine::Vector3(0.0f), factor));
}

void CarPreparations::FixedUpdate() {
    audio_manager::AudioManager* audio = audio_manager::AudioManager::Find();
    if (!audio || audio->musicTrackCount() == 0 || audio->IsMusicPlaying(currentMusicIndex)) {
        return;
    }
    if (DoorBusy(0) || DoorBusy(1)) {
        StartCoroutine(ChangeMusic());
    }
}

bool CarPreparations::DoorBusy(std::size_t door) const {
    // The bounds test makes a missing door count as not busy, so a truck with fewer than two doors
    // is still handled.
    return door < doorsPart.size() && doorsPart[door]->partState == CarPartProperties::PartState::Busy;
}

engine::Routine CarPreparations::ChangeMusic() {
    audio_manager::AudioManager& audio = audio_manager::AudioManager::Instance();
    // Wraps at the end: with three tracks, 1 leads to 2 and 2 back to 0. The index changes before
    // playback, so FixedUpdate then checks the new track.
    currentMusicIndex = currentMusicIndex + 1 >= audio.musicTrackCount() ? 0 : currentMusicIndex + 1;
    audio.PlayMusic(currentMusicIndex);
    co_await engine::WaitForSeconds(2.0f);
}

engine::Ref<engine::AudioSource> CarPreparations::Siren() const {
    return GetComponent<engine::AudioSource>();
}

} // namespace game
