#pragma once

namespace engine {
class Scene;
}

namespace game {

/// The active scene; raises the engine's missing-reference error when every scene was unloaded.
engine::Scene& ActiveScene();

} // namespace game
