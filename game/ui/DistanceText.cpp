/*
 * Formats metres as text, choosing the unit by the rounded figure.
 */
#include "game/ui/DistanceText.h"

#include "game/ui/NumberFormat.h"

#include <cmath>

namespace game {

namespace {
constexpr float kMetresPerKilometre = 1000.0f;
} // namespace

int DistanceText::WholeMetres(float metres) {
    // Negated so that NaN, failing every comparison, also gives 0.
    if (!(metres > 0.0f)) {
        return 0;
    }
    return static_cast<int>(std::lround(metres));
}

std::string DistanceText::Of(float metres) {
    const int whole = WholeMetres(metres);
    // 1000.4 rounds to 1000 and stays in metres; 1000.6 becomes kilometres.
    if (static_cast<float>(whole) <= kMetresPerKilometre) {
        return std::to_string(whole) + " m";
    }
    return NumberFormat::N1(static_cast<double>(metres) / kMetresPerKilometre) + " km";
}

} // namespace game
