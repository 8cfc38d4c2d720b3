/*
 * Sets the siren ring's colour to plain yellow or white, keeping no state.
 */
#include "game/truck/ChangeSirenCircleIcon.h"

namespace game {

void ChangeSirenCircleIcon::MakeIconYellow() {
    sirenCircle->color = engine::Color::Yellow();
}

void ChangeSirenCircleIcon::MakeIconWhite() {
    sirenCircle->color = engine::Color::White();
}

} // namespace game
