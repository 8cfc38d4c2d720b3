#include "game/missions/QuestSystem.h"

#include "engine/scene/SceneManager.h"
#include "game/missions/Quest.h"

namespace game {

void QuestSystem::Awake() {
    engine::SceneManager::Get().DontDestroyOnLoad(gameObject());
}

} // namespace game
