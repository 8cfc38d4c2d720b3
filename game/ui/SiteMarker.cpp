/*
 * Each frame, turns the running mission's site into a marker position, a distance text and an edge
 * arrow. LateUpdate gathers site, camera and player, projects the site to pixels, lets Place keep
 * it inside the margins, then converts the result to canvas units. Hide resets the state behind
 * the public getters along with the visuals.
 */
#include "game/ui/SiteMarker.h"

#include "engine/app/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"
#include "engine/ui/Canvas.h"
#include "game/missions/FiredObject.h"
#include "game/missions/QuestSystem.h"
#include "game/ui/DistanceText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// Height is ignored, so a site on a roof or a slope reads as its distance on the map.
float GroundDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::VectorMath::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z});
}

} // namespace

engine::Vector2 SiteMarker::Place(const engine::Vector3& screen, const engine::Rect& area, bool& onEdge) {
    const engine::Vector2 centre = area.center();
    // Half the area's size, at least one pixel, so margins wider than a small screen cannot make
    // the reach below zero or negative.
    const engine::Vector2 room = glm::max(area.size() * 0.5f, engine::Vector2(1.0f));
    engine::Vector2 offset = engine::Vector2(screen) - centre;
    if (screen.z > 0.0f && std::abs(offset.x) <= room.x && std::abs(offset.y) <= room.y) {
        onEdge = false;
        return engine::Vector2(screen);
    }
    onEdge = true;
    if (screen.z <= 0.0f) {
        // Behind the camera the projection is mirrored through the middle; only its side is kept, as
        // the way to turn.
        return {offset.x > 0.0f ? area.xMin() : area.xMax(), area.yMin() + kBehindLevel * area.height};
    }
    // Scales the offset until its tighter axis touches the edge. With room (760, 300) and offset
    // (1520, 100) the factors are 0.5 and 3; 0.5 wins and the marker sits at (760, 50) from the
    // middle. An axis without offset sets no limit.
    const float reach = std::min(offset.x != 0.0f ? room.x / std::abs(offset.x) : kNoLimit,
                                 offset.y != 0.0f ? room.y / std::abs(offset.y) : kNoLimit);
    return centre + offset * reach;
}

void SiteMarker::Hide() {
    onEdge_ = false;
    shownMetres_ = 0;
    if (engine::SceneObject* shown = body.Get()) {
        shown->SetActive(false);
    }
}

void SiteMarker::LateUpdate() {
    const FiredObject* running = QuestSystem::RunningSite();
    const engine::Transform* site = running ? running->transform() : nullptr;
    engine::Camera* view = viewCamera ? viewCamera.Get() : engine::Camera::main();
    const engine::Transform* from = player.Get();
    if (!site || !view || !from) {
        Hide();
        return;
    }
    const float metres = GroundDistance(from->position(), site->position());
    // Must stay ahead of the check below, which returns early once the player is at the site.
    if (engine::TextLabel* panel = panelDistance.Get()) {
        panel->text = DistanceText::Of(metres);
    }
    if (metres <= hideWithin) {
        Hide();
        return;
    }
    const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    // The floor keeps the later division finite. Margins are canvas units, so at scale 2 a side
    // margin of 200 takes 400 pixels.
    const float scale = canvas ? std::max(canvas->rootCanvas()->scaleFactor(), 1e-3f) : 1.0f;
    const engine::Vector2 pixels(static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height()));
    const engine::Rect area =
        engine::Rect::FromMinMax({sideMargin * scale, bottomMargin * scale},
                                 {pixels.x - sideMargin * scale, pixels.y - topMargin * scale});
    const engine::Vector3 seen =
        view->WorldToScreenPoint(site->position() + engine::Vector3(0.0f, height, 0.0f));
    bool edge = false;
    const engine::Vector2 at = Place(seen, area, edge);
    // Place works in pixels; the anchored position is in canvas units.
    engine::RectTransform::Ensure(*gameObject()).SetAnchoredPosition(at / scale);

    onEdge_ = edge;
    shownMetres_ = DistanceText::WholeMetres(metres);
    if (engine::SceneObject* shown = body.Get()) {
        shown->SetActive(true);
    }
    if (engine::TextLabel* label = distanceLabel.Get()) {
        label->text = DistanceText::Of(metres);
    }
    if (engine::RectTransform* arrow = edgeArrow.Get()) {
        arrow->gameObject()->SetActive(edge);
        const engine::Vector2 toward = at - area.center();
        // The arrow's picture points down at rest; turn it toward the site.
        const float degrees = std::atan2(toward.x, -toward.y) * engine::Mathf::Rad2Deg;
        // The angle is 0 for a site straight below the middle, 90 to the right, -90 to the left
        // and 180 above.
        arrow->transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees});
    }
}

} // namespace game
