#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

/// The first-run lesson: one burning object to put out. Once it is out the completion window
/// shows; leaving moves on to the main menu and remembers that the tutorial was finished.
class Tutorial : public engine::Component {
public:
    /// Delay before the fire icon is handed to the burning object.
    static constexpr float kFireIconDelay_s = 1.0f;

    /// Shown once the tutorial's object is out.
    engine::Ref<engine::SceneObject> completeWindow;
    /// Carries the tutorial's FlammableObject.
    engine::Ref<engine::SceneObject> flamableObject;
    /// Its first child is the fire icon.
    engine::Ref<engine::Transform> iconsParent;

    void Awake() override;
    /// Shows the completion window while the object is out, filled with what leaving it pays.
    void Update() override;

    /// Loads the scene after this one at once, then stores "TutorialCompleted" = 1.
    void NextScene();
    /// Hands the fire icon to the burning object one second from now.
    void InvokeFireIcon();
    /// Gives the tutorial's FlammableObject the first child of `iconsParent` as its fire icon.
    void IconToFlammableObject();
};

} // namespace game
