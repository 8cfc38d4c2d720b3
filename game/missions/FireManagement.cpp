/*
 * Draws groups from a working copy of `fires`, removing each pick so that one call cannot light a
 * group twice.
 */
#include "game/missions/FireManagement.h"

#include "engine/math/Random.h"

namespace game {

void FireManagement::GenerateFire() {
    disabledFires = fires;
    // With 2 candidates and `firesCount` 3, the list is empty after two passes and the loop ends
    // there.
    for (int i = 0; i < firesCount && !disabledFires.empty(); ++i) {
        const int pick = engine::Random::Range(0, static_cast<int>(disabledFires.size()));
        const engine::Ref<Fire> group = disabledFires[static_cast<std::size_t>(pick)];
        group->gameObject()->SetActive(true);
        activeFires.push_back(group);
        disabledFires.erase(disabledFires.begin() + pick);
    }
}

} // namespace game
