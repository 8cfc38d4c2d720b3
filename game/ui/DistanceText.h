#pragma once

#include <string>

namespace game {

/// Distances as the player reads them, in the city's own unit: whole metres ("240 m") up to 1,000 m,
/// kilometres with one decimal beyond ("1.3 km"). Negative or not-a-number values read as "0 m".
class DistanceText {
public:
    /// `metres` rounded to the nearest whole metre, or to a tenth of a kilometre past 1,000 m.
    static std::string Of(float metres);
    /// The whole metres `Of` shows below 1,000 m, so a caller can keep the number it showed.
    static int WholeMetres(float metres);
};

} // namespace game
