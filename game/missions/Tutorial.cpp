/*
 * Watches one burning object and opens the completion window once it is out; NextScene then leaves
 * the lesson. Update asks for the reward display only while the window is closed and opens it
 * straight after, so the display is not requested again every frame.
 */
#include "game/missions/Tutorial.h"

#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/fire/FlammableObject.h"
#include "game/missions/ActiveScene.h"
#include "game/missions/GameManager.h"
#include "game/missions/UIWinScript.h"

namespace game {

namespace {
constexpr const char* kIconToFlammableObject = "IconToFlammableObject";

Cindral::FlammableObject& Flammable(const engine::Ref<engine::SceneObject>& holder) {
    return *engine::Ref<Cindral::FlammableObject>(holder->GetComponent<Cindral::FlammableObject>());
}
} // namespace

void Tutorial::Awake() {
    // Invoke refers to the operation by this name, so it is registered in Awake, ahead of the
    // delayed call.
    RegisterOperation(kIconToFlammableObject, [this] { IconToFlammableObject(); });
}

void Tutorial::Update() {
    if (Flammable(flamableObject).extinguished) {
        if (!completeWindow->activeSelf()) {
            UIWinScript::Instance()->ShowTutorialReward();
        }
        completeWindow->SetActive(true);
    }
}

void Tutorial::NextScene() {
    // The next build index is the target, so the build's scene order decides where the lesson
    // leads.
    engine::SceneManager::Get().LoadScene(ActiveScene().buildIndex() + 1);
    engine::PlayerPrefs::SetInt(GameManager::kTutorialCompletedKey, 1);
}

void Tutorial::InvokeFireIcon() {
    Invoke(kIconToFlammableObject, kFireIconDelay_s);
}

void Tutorial::IconToFlammableObject() {
    const engine::Ref<engine::Transform> icon = iconsParent->GetChild(0);
    Flammable(flamableObject).fireIcon = icon->gameObject();
}

} // namespace game
