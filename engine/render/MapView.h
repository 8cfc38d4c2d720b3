#pragma once

#include "engine/math/Types.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace engine {

/// A UI graphic the renderer fills with the world seen from straight above: the ground around
/// `center`, every mesh renderer's footprint in its material's colour (taller ones over lower ones),
/// a route over them and markers on top, clipped to a disc or to the square in the middle of the rectangle.
/// The view turns so that `headingDegrees` (a compass yaw: 0 looks along +Z, 90 along +X) points up.
class MapView : public Graphic {
public:
    enum class MarkerShape { Dot, Square, Arrow };

    /// A point drawn over the map, `size` canvas units across.
    struct Marker {
        Vector3 position{0.0f};
        Color color = Color::White();
        float size = 14.0f;
        MarkerShape shape = MarkerShape::Dot;
        /// Where an arrow points, as a compass yaw in the world.
        float headingDegrees = 0.0f;
        /// Kept on the rim when it lies beyond the map instead of being hidden.
        bool clampToEdge = false;
    };

    /// The world point at the middle of the map.
    Vector3 center{0.0f};
    /// Metres from the middle to the rim.
    float worldRadius = 60.0f;
    float headingDegrees = 0.0f;
    /// A disc; otherwise the largest centred square.
    bool circular = true;
    /// Ground where nothing is drawn.
    Color backgroundColor{0.16f, 0.18f, 0.17f, 0.9f};
    std::vector<Marker> markers;
    /// World points joined in order into a strip over the footprints and under the markers; fewer
    /// than two points draw nothing.
    std::vector<Vector3> route;
    Color routeColor{0.25f, 0.8f, 1.0f, 1.0f};
    /// Width of the route's strip in canvas units.
    float routeWidth = 6.0f;

    /// Where a world point falls on the map: (-1, -1) bottom-left to (1, 1) top-right of the map's
    /// square, x to the right and y up; points beyond the rim lie outside that range.
    Vector2 WorldToMap(const Vector3& position) const;
};

} // namespace engine
