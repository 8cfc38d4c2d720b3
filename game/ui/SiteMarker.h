#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/render/Camera.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace game {

/// The HUD's marker over the running mission's site, so the site is found from anywhere in the city:
/// it stands on the screen where the site is seen, or on the screen's edge in the site's direction when
/// the site is out of view (a site behind the camera waits on the side it lies to), with the distance over
/// the ground from the firefighter (or the truck he drives) to the site. It sits on a screen-space canvas,
/// anchored at the bottom-left corner, and hides without a mission and once the firefighter is at the site.
class SiteMarker : public engine::Component {
public:
    /// The view the marker is placed in; empty uses the main camera.
    engine::Ref<engine::Camera> viewCamera;
    /// Whose distance to the site is told.
    engine::Ref<engine::Transform> player;
    /// The marker's picture and text, shown and hidden together.
    engine::Ref<engine::SceneObject> body;
    engine::Ref<engine::TextLabel> distanceLabel;
    /// The mission panel's distance, kept telling the same as the marker while the mission runs, at
    /// the site too; optional.
    engine::Ref<engine::TextLabel> panelDistance;
    /// Points toward the site while the marker waits on the screen's edge; shown only then.
    engine::Ref<engine::RectTransform> edgeArrow;
    /// Metres above the site's ground point the marker points at, over the flames.
    float height = 6.0f;
    /// Canvas units kept between the marker and the screen's left and right edges, its top edge and
    /// its bottom edge, clear of the HUD's corners and of the controls under the thumbs.
    float sideMargin = 200.0f;
    float topMargin = 190.0f;
    float bottomMargin = 230.0f;
    /// Metres within which the firefighter is at the site and the marker steps aside.
    float hideWithin = 12.0f;

    /// Share of the area's height at which a site behind the camera waits on a side edge: low, below
    /// the HUD's gauges and above the thumb controls.
    static constexpr float kBehindLevel = 0.3f;

    /// The marker is on the screen's edge: the site is out of view.
    bool onEdge() const { return onEdge_; }
    /// Whole metres the label shows; 0 while hidden.
    int shownMetres() const { return shownMetres_; }

    /// Where the marker goes for a site seen at `screen` (pixels from the bottom-left; z is the depth in
    /// front of the camera, negative behind it), kept within `area` (pixels): the point itself when it
    /// lies inside, else the point of the area's edge toward it from the area's middle; a site behind
    /// the camera goes to the left or right edge, `kBehindLevel` of the way up. `onEdge` tells which.
    static engine::Vector2 Place(const engine::Vector3& screen, const engine::Rect& area, bool& onEdge);

    /// Placed after the updates, once the camera has followed the player.
    void LateUpdate() override;

private:
    void Hide();

    bool onEdge_ = false;
    int shownMetres_ = 0;
};

} // namespace game
