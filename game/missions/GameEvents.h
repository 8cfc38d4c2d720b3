#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventList.h"

namespace game {

/// Scene-wide events other components may subscribe to.
class GameEvents : public engine::Component {
public:
    /// The last created instance; null once it is destroyed.
    static inline GameEvents* current = nullptr;

    /// Subscribers to scene loads.
    engine::EventList<> onSceneLoaded{this, "onSceneLoaded"};

    void Awake() override;
    void OnDestroy() override;
    /// Announces nothing yet: subscribers are kept but not called.
    void SceneLoaded();
};

} // namespace game
