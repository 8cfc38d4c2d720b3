#pragma once

#include "content/scenes/PlayerRig.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {
class Tutorial;
class TutorialGuide;
} // namespace game

namespace content {

class GameContent;

/// What the built tutorial hands out, for the scene's own wiring and for tests.
struct TutorialSceneParts {
    PlayerRigParts player;
    engine::Ref<game::Tutorial> tutorial;
    /// The lesson's prompts and checklist.
    engine::Ref<game::TutorialGuide> guide;
    /// The one burning object.
    engine::Ref<engine::SceneObject> burning;
    engine::Ref<engine::SceneObject> truck;
};

/// Build index 2, the first-run lesson: a small fenced yard with the starting truck, the
/// firefighter in the starting kit (and its protection) and one burning trash bin with its fire
/// icon, heat and smoke; the HUD with the lesson's prompt banner and its checklist in the task panel,
/// and the win screen as the completion window whose buttons pay the tutorial reward and move on.
class TutorialScene {
public:
    static constexpr const char* kName = "Tutorial";

    static TutorialSceneParts Build(const GameContent& content);
};

} // namespace content
