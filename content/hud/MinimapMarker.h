#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/render/MapView.h"

namespace content {

/// Puts its object on the scene's minimap when it starts and takes it off when it goes; the marker
/// hides while the object is inactive. Does nothing in a scene without a minimap.
class MinimapMarker : public engine::Component {
public:
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    engine::MapView::MarkerShape shape = engine::MapView::MarkerShape::Square;
    /// Canvas units across.
    float size = 14.0f;

    void Start() override;
    void OnDestroy() override;

private:
    int id_ = 0;
};

} // namespace content
