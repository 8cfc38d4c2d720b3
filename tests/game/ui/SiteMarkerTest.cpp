/*
 * Tests the marker that points the firefighter to the mission's site, first as plain geometry
 * through Place and then as a component in a small scene. The fixture builds a camera above the
 * origin, a canvas, the marker with its label and arrow, a player and a site. A test moves the
 * player or the site, runs a frame and reads the result. The marker's body stays hidden until
 * StartMission puts a quest in the QuestSystem singleton.
 */
#include "game/ui/SiteMarker.h"

#include "support/TestWorld.h"

#include "engine/app/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/missions/FiredObject.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/ui/DistanceText.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;
using game::SiteMarker;

TEST(SiteMarkerPlace, InViewItStandsOnTheSiteElseOnTheEdgeTowardIt) {
    const engine::Rect area = engine::Rect::FromMinMax({100, 200}, {1180, 600}); // middle (640, 400)
    struct Case {
        Vector3 screen;
        Vector2 placed;
        bool onEdge;
    };
    // Outside the area the point slides along the line to the middle until it meets an edge.
    // (1720, 940) is (1080, 540) off the middle and the half size is (540, 200), so the smaller
    // factor 200/540 wins and gives (640 + 400, 600). For the two sites behind, the side is
    // swapped and the height is 320 whatever the screen y was: 30% of the way up from 200 to 600.
    const std::vector<Case> cases = {
        {{700, 300, 40}, {700, 300}, false},  {{1180, 600, 5}, {1180, 600}, false}, // on the area's corner
        {{1720, 400, 30}, {1180, 400}, true},                                       // far right
        {{640, -400, 30}, {640, 200}, true},                                        // far below
        {{1720, 940, 30}, {1040, 600}, true}, // up and right: the top edge is met first
        {{900, 420, -20}, {100, 320}, true},  // behind, mirrored to the left side, low down
        {{300, 100, -20}, {1180, 320}, true}, // behind, mirrored to the right side
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected flag, so Place has to write it in both outcomes.
        bool edge = !c.onEdge;
        const Vector2 placed = SiteMarker::Place(c.screen, area, edge);
        EXPECT_NEAR(placed.x, c.placed.x, 1e-3f) << c.screen.x << "," << c.screen.y << "," << c.screen.z;
        EXPECT_NEAR(placed.y, c.placed.y, 1e-3f) << c.screen.x;
        EXPECT_EQ(edge, c.onEdge) << c.screen.x << "," << c.screen.y << "," << c.screen.z;
    }
}

class SiteMarkerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // The screen size is global, so the old one is kept for TearDown to put back.
        screenBefore_ = {engine::Screen::width(), engine::Screen::height()};
        engine::Screen::SetSize(1280, 720);
        engine::SceneObject* eye = Make("camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        eye->transform()->SetPosition({0, 2, 0}); // looking along +z
        engine::SceneObject* hud = Make("hud");
        hud->AddComponent<engine::Canvas>();
        marker = Make("site marker", hud)->AddComponent<SiteMarker>();
        body = Make("body", marker->gameObject());
        marker->body = body;
        marker->distanceLabel = Make("distance", body)->AddComponent<engine::TextLabel>();
        marker->edgeArrow = &engine::RectTransform::Ensure(*Make("arrow", body));
        player = Make("firefighter")->transform();
        marker->player = player;
        site = Make("site")->AddComponent<game::FiredObject>();
    }

    void TearDown() override { engine::Screen::SetSize(screenBefore_.x, screenBefore_.y); }

    void StartMission() {
        auto quest = std::make_shared<game::Quest>();
        quest->firedObject = site;
        game::QuestSystem::Instance()->currentQuest = quest;
    }
    // In canvas units; multiply by the canvas's scaleFactor to compare with screen pixels.
    Vector2 Placed() { return engine::RectTransform::Ensure(*marker->gameObject()).anchoredPosition(); }

    engine::Camera* camera = nullptr;
    SiteMarker* marker = nullptr;
    engine::SceneObject* body = nullptr;
    engine::Transform* player = nullptr;
    game::FiredObject* site = nullptr;

private:
    glm::ivec2 screenBefore_{0};
};

TEST_F(SiteMarkerTest, ShowsTheTrueGroundDistanceFromTheFirefighter) {
    StartMission();
    struct Case {
        Vector3 player;
        Vector3 site;
        const char* shown;
    };
    // Height is left out of the expected distance. From (-100, 20) to (140, 90) on the ground is
    // 240 by 70, which makes 250 m; 900 by 1200 makes 1500 m, shown in kilometres.
    const std::vector<Case> cases = {
        {{0, 1, 0}, {30, 0, 40}, "50 m"},
        {{-100, 1, 20}, {140, 4, 90}, "250 m"},
        {{0, 0, 0}, {900, 0, 1200}, "1.5 km"},
    };
    for (const Case& c : cases) {
        player->SetPosition(c.player);
        site->transform()->SetPosition(c.site);
        Frame();
        EXPECT_TRUE(body->activeSelf());
        EXPECT_EQ(marker->distanceLabel->text, c.shown);
        const Vector3 between = c.site - c.player;
        EXPECT_EQ(marker->distanceLabel->text,
                  game::DistanceText::Of(std::sqrt(between.x * between.x + between.z * between.z)));
    }
}

TEST_F(SiteMarkerTest, StandsOverASiteInViewAndOnTheSideForOneBehind) {
    StartMission();
    player->SetPosition({0, 0, -5});
    site->transform()->SetPosition({0, 0, 80});
    Frame();
    // The marker aims at a point marker->height above the site's origin, not at the origin itself.
    const Vector3 seen = camera->WorldToScreenPoint({0, marker->height, 80});
    EXPECT_FALSE(marker->onEdge());
    EXPECT_NEAR(Placed().x * marker->GetComponentInParent<engine::Canvas>()->scaleFactor(), seen.x, 0.5f);
    EXPECT_FALSE(marker->edgeArrow->gameObject()->activeSelf());

    site->transform()->SetPosition({-30, 0, -80});
    Frame();
    EXPECT_TRUE(marker->onEdge());
    EXPECT_TRUE(marker->edgeArrow->gameObject()->activeSelf());
    EXPECT_NEAR(Placed().x, marker->sideMargin, 0.5f) << "behind and to the left: on the left side";
}

TEST_F(SiteMarkerTest, HidesWithoutAMissionAndAtTheSite) {
    site->transform()->SetPosition({0, 0, 80});
    Frame();
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(marker->shownMetres(), 0);
    StartMission();
    Frame();
    EXPECT_TRUE(body->activeSelf());
    EXPECT_EQ(marker->shownMetres(), 80);
    marker->panelDistance = Make("panel distance")->AddComponent<engine::TextLabel>();
    // Standing exactly hideWithin away already counts as being at the site.
    player->SetPosition({0, 0, 80 - marker->hideWithin});
    Frame();
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(marker->panelDistance->text, "12 m") << "the mission panel still tells it";
    game::QuestSystem::Instance()->currentQuest.reset();
    // Back to 80 m away, so the marker is hidden by the lack of a mission and not by nearness.
    player->SetPosition({0, 0, 0});
    Frame();
    EXPECT_FALSE(body->activeSelf());
}

} // namespace
