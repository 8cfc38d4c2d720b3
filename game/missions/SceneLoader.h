#pragma once

#include "engine/core/Component.h"

namespace game {

/// Button targets that reload the current scene or switch to another one, without a loading screen.
class SceneLoader : public engine::Component {
public:
    /// Starts an asynchronous load of the active scene by its name, replacing it, and resumes time.
    void ReloadScene();
    /// Starts an asynchronous single load of build index `scene`.
    void SwitchScene(int scene);
};

} // namespace game
