#pragma once

#include "game/ui/UIManager.h"

namespace game {

/// Hands the distances to the closest truck door and hose point to the HUD, which shows its truck
/// and hose buttons when they are near enough. Until the HUD can show those buttons there is
/// nothing to tell it, and no HUD object is made for it.
class CarButtonsReport {
public:
    /// One report per physics step; `canRun` is false while the hose is held (no driving then).
    static void Send(float distanceCar, float distanceHose, bool canRun) {
        SendTo<UIManager>(distanceCar, distanceHose, canRun);
    }

private:
    template <typename Hud> static void SendTo(float distanceCar, float distanceHose, bool canRun) {
        if constexpr (requires(Hud & hud) {
                          hud.DisableEnableCarButtons(distanceCar, distanceHose, canRun);
                      }) {
            Hud::Instance()->DisableEnableCarButtons(distanceCar, distanceHose, canRun);
        }
    }
};

} // namespace game
