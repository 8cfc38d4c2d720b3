/*
 * Walks the firefighter through the tutorial yard with the hose in his hands and measures where he
 * ends up. `SetUp` plays the pick-up through the stick and the HUD, so each test begins with the
 * rope already hung. The tests then compare positions on the ground, first against the direction
 * of the stick and then against a fixed spot while the water runs.
 */
#include "PlayerSession.h"

#include "engine/scene/Find.h"
#include "game/firefighter/MovementInput.h"
#include "game/missions/GameManager.h"
#include "game/truck/CarInteraction.h"
#include "game/truck/CarPreparations.h"
#include "game/ui/UIManager.h"

namespace {

using engine::Vector3;

/// The tutorial yard, with the truck's hose in the firefighter's hands and its rope hung.
class HoseWalkPlayTest : public testing_support::PlayerSession {
protected:
    void SetUp() override {
        PlayerSession::SetUp();
        ASSERT_TRUE(StartIntoTheTutorial());
        game::UIManager& hud = *game::UIManager::Instance();
        player = engine::Find::ObjectOfType<game::MovementInput>()->transform();
        // Read once, before he takes the hose, and used both as the place to walk to and as the
        // truck end when distances are measured.
        truckHose = engine::Find::ObjectOfType<game::CarPreparations>()->hose->position();
        // The hose button shows only when he is near enough, so he is steered at the hose until it
        // appears.
        ASSERT_TRUE(PlayUntil([&] { return hud.hoseImage->activeSelf(); }, 10.0f,
                              [&] { PushStickToward(player->position(), truckHose); }));
        ReleaseStick();
        ASSERT_TRUE(Tap(hud.hoseImage.Get()));
        const auto& hoseButton = *hud.hoseImage->GetComponent<game::CarInteraction>();
        // The tap only starts the pick-up; the button's state turns to `Busy` when it has been
        // taken up. The 90 frames after it are 1.5 seconds, which covers the delay before the rope
        // is hung.
        ASSERT_TRUE(PlayUntil(
            [&] { return hoseButton.currentPart == game::CarPartProperties::PartState::Busy; }, 8.0f));
        // The rope is hung a second after the hose is in his hands.
        Step(90);
    }

    /// Where a push of the stick toward `way` (on the ground, seen from the view) for `seconds` takes him.
    Vector3 Walk(const Vector3& way, float seconds) {
        const Vector3 from = player->position();
        // The condition is never true, so the walk lasts the full time and the result is of no
        // interest. The target is set anew from his current position, which keeps it ahead of him
        // and the direction constant.
        PlayUntil([] { return false; }, seconds,
                  [&] { PushStickToward(player->position(), player->position() + way); });
        ReleaseStick();
        return player->position() - from;
    }
    static Vector3 ViewForward() { return Flat(engine::Camera::main()->transform()->forward()); }
    static Vector3 ViewRight() { return Flat(engine::Camera::main()->transform()->right()); }

    engine::Transform* player = nullptr;
    Vector3 truckHose{0.0f};
};

TEST_F(HoseWalkPlayTest, StickWalksHimWhereItPointsWhileHisBodyFacesTheView) {
    struct Case {
        const char* push;
        float right;
        float forward;
    };
    for (const Case& push : {Case{"right", 1.0f, 0.0f}, Case{"back", 0.0f, -1.0f},
                             Case{"back and right", 0.7f, -0.7f}, Case{"left", -1.0f, 0.0f}}) {
        // Both axes are taken before the walk, because the view may move with him and the result
        // has to be measured in the axes the push was given in.
        const Vector3 right = ViewRight();
        const Vector3 forward = ViewForward();
        const Vector3 moved = Walk(right * push.right + forward * push.forward, 2.0f);
        // The distance walked, split into right and forward parts as the view saw them, so it
        // compares directly with the push.
        const engine::Vector2 seen(glm::dot(moved, right), glm::dot(moved, forward));
        const engine::Vector2 wanted(push.right, push.forward);
        EXPECT_GT(glm::dot(seen, wanted), 1.0f) << push.push << ": he walks the way the stick points";
        // The cross product grows with the sine of the angle between the two directions. A limit
        // of 0.25 allows about 14 degrees: for a push to the right, a walk of (3, 0.5) gives 0.5
        // against a limit of about 0.76 and passes.
        EXPECT_LT(std::abs(seen.x * wanted.y - seen.y * wanted.x), 0.25f * glm::length(seen))
            << push.push << ": and not off to a side of it";
        // The view is read again here, as it may have turned during the walk. A value of 0.95
        // allows about 18 degrees between body and view.
        EXPECT_GT(glm::dot(Flat(player->forward()), ViewForward()), 0.95f)
            << push.push << ": his body keeps facing the view";
    }
}

TEST_F(HoseWalkPlayTest, FirefighterWhoWalkedAwayFromTheTruckStaysWhereHeStandsSpraying) {
    // Well away from the truck and from the burning bin, where no rope tension or heat would move him.
    const Vector3 spot(9.0f, 0.0f, -12.0f);
    ASSERT_TRUE(PlayUntil([&] { return FlatDistance(player->position(), spot) < 0.5f; }, 40.0f,
                          [&] { PushStickToward(player->position(), spot); }));
    ReleaseStick();
    const float away = FlatDistance(player->position(), truckHose);
    // He stops anywhere within half a metre of the spot, so the distance to the truck is checked
    // before anything is built on it.
    ASSERT_GT(away, 15.0f);
    ASSERT_LT(away, 20.0f);

    Step(30);
    game::UIManager& hud = *game::UIManager::Instance();
    ASSERT_TRUE(Tap(hud.waterImage.Get()));
    ASSERT_FALSE(hud.waterImage->GetComponent<game::CarInteraction>()->canShoot) << "the water is on";
    // Taken after the water is on, so only movement while spraying is measured.
    const Vector3 standing = player->position();
    // Each second is compared with the first position, not with the second before, so a slow slide
    // adds up: 0.02 a second would pass at first and fail at the sixth check with 0.12.
    for (int second = 0; second < 6; ++second) {
        Step(60);
        ASSERT_LT(FlatDistance(player->position(), standing), 0.1f) << "after " << second + 1 << " s";
    }
}

} // namespace
