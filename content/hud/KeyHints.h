#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace content {

/// Shows the HUD buttons' keyboard badges to a desktop player and hides them for good once a finger
/// touches the screen: from then on the buttons are pressed, not typed, and the badges only crowd them.
class KeyHints : public engine::Component {
public:
    /// The badges shown until the first touch.
    std::vector<engine::Ref<engine::SceneObject>> hints;

    /// A touch has arrived since the program started; later HUDs start with their badges hidden.
    static bool touchSeen;

    void Start() override;
    void Update() override;

private:
    void Show(bool shown);
    bool shown_ = true;
};

} // namespace content
