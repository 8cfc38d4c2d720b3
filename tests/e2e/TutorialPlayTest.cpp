/*
 * Plays the tutorial scene from start to finish through the stick, view drags and button taps, and
 * checks what the game shows and stores on the way. Most waits go through PlayUntil, which takes
 * an end condition, a time limit and often an action that keeps the input going; wrapping it in an
 * assertion turns a timeout into a failure. The tests differ in what they watch: the reward and
 * the move to the menu, the prompts of the guide, or the harm done by standing near the fire.
 * Stick and view are released between stages so that one stage's input does not run into the next.
 */
#include "PlayerSession.h"

#include "engine/input/Input.h"
#include "engine/scene/Find.h"
#include "engine/ui/CanvasGroup.h"
#include "game/fire/FlammableObject.h"
#include "game/firefighter/Abilities.h"
#include "game/firefighter/MovementInput.h"
#include "game/missions/GameManager.h"
#include "game/missions/GlobalResistance.h"
#include "game/missions/SurvivalFeedback.h"
#include "game/missions/Tutorial.h"
#include "game/missions/TutorialGuide.h"
#include "game/missions/UIWinScript.h"
#include "game/truck/CarInteraction.h"
#include "game/ui/PutOutRing.h"
#include "game/ui/UIManager.h"

namespace {

using engine::Vector3;

using Lesson = game::TutorialPrompts::Step;

class TutorialPlayTest : public testing_support::PlayerSession {
protected:
    /// The lesson shows `step`: its prompt for the device last used, the count of steps done, and a
    /// tick on every row before it and on no other.
    static void ExpectShown(const game::TutorialGuide& guide, Lesson step) {
        // The helper is called for many steps, so the lesson's title is added to each failure
        // reported below.
        SCOPED_TRACE(game::TutorialPrompts::TitleOf(step));
        ASSERT_EQ(guide.step(), step);
        // The step's numeric value doubles as the count of finished steps. For value 2 the counter
        // must start with "2/" and rows 0 and 1 must be ticked.
        const int done = static_cast<int>(step);
        EXPECT_EQ(guide.prompt->text, game::TutorialPrompts::PromptFor(step, engine::Input::lastDevice()));
        EXPECT_EQ(guide.promptBanner->activeInHierarchy(), step != Lesson::Done);
        EXPECT_EQ(game::UIManager::Instance()->taskIteration->text,
                  std::to_string(done) + "/" + std::to_string(game::TutorialPrompts::kStepCount));
        // A fatal check, because the loop below indexes the marks up to kStepCount.
        ASSERT_EQ(guide.checklistMarks.size(), static_cast<std::size_t>(game::TutorialPrompts::kStepCount));
        for (int row = 0; row < game::TutorialPrompts::kStepCount; ++row) {
            // Comparing two truth values checks both directions: a finished row must carry the
            // done mark and an unfinished row must not.
            EXPECT_EQ(guide.checklistMarks[row]->sprite == guide.doneMark, row < done) << "row " << row;
            EXPECT_EQ(guide.checklistLabels[row]->text,
                      game::TutorialPrompts::TitleOf(static_cast<Lesson>(row)));
        }
    }
};

TEST_F(TutorialPlayTest, FirstRunIsFinishedWithThePlayersHandsAndPaysTheReward) {
    ASSERT_TRUE(StartIntoTheTutorial());
    // These references reach into the tutorial scene, so none of them is used after the return
    // button starts the move to the menu.
    const game::Tutorial& tutorial = *engine::Find::ObjectOfType<game::Tutorial>();
    auto& fire = *tutorial.flamableObject->GetComponent<Cindral::FlammableObject>();
    // The fire has to be burning at the start, or finding it out later would prove nothing.
    ASSERT_TRUE(fire.onFire);
    game::UIManager& hud = *game::UIManager::Instance();
    const engine::Transform& player = *engine::Find::ObjectOfType<game::MovementInput>()->transform();
    const Vector3 hosePoint = engine::Find::WithTag("FireHose")->transform()->position();

    // The stick walks him to the truck's hose point until the hose button shows; a tap takes it.
    ASSERT_TRUE(PlayUntil([&] { return hud.hoseImage->activeSelf(); }, 10.0f,
                          [&] { PushStickToward(player.position(), hosePoint); }));
    // Lets go before the tap, so he is not walked on past the hose point while the button is
    // handled.
    ReleaseStick();
    ASSERT_TRUE(Tap(hud.hoseImage.Get()));
    // The tap alone does not finish taking the hose. The button's part reaches Busy some time
    // later, and the test waits for that before it moves on.
    const auto& hoseButton = *hud.hoseImage->GetComponent<game::CarInteraction>();
    ASSERT_TRUE(
        PlayUntil([&] { return hoseButton.currentPart == game::CarPartProperties::PartState::Busy; }, 8.0f));

    // The view turns to the burning bin and he walks up to within the jet's reach.
    const Vector3 bin = fire.transform()->position();
    // The absolute value accepts a small error to either side, so the drag may come from the left
    // or the right.
    ASSERT_TRUE(PlayUntil([&] { return std::abs(TurnFromView(player.position(), bin)) < 2.0f; }, 8.0f,
                          [&] { DragViewToward(player.position(), bin); }));
    ReleaseView();
    ASSERT_TRUE(PlayUntil([&] { return FlatDistance(player.position(), bin) < 5.0f; }, 20.0f,
                          [&] { PushStickToward(player.position(), bin); }));
    ReleaseStick();
    Step(30);
    // Water on until the fire is out; the completion window comes up.
    ASSERT_TRUE(Tap(hud.waterImage.Get()));
    // Nothing is steered here: the aim and distance reached above must be enough for the water to
    // put the fire out within the limit.
    ASSERT_TRUE(PlayUntil([&] { return fire.extinguished; }, 30.0f));
    ASSERT_TRUE(PlayUntil([&] { return tutorial.completeWindow->activeInHierarchy(); }, 2.0f));
    const game::UIWinScript& result = *game::UIWinScript::Instance();
    EXPECT_EQ(result.moneyReword->text, "500");
    EXPECT_EQ(result.reputatuinReward->text, "0");
    EXPECT_EQ(result.expReward->text, "0");
    // Copied before the tap, so the comparison with the stored gold does not depend on the window
    // still being there.
    const std::string shownMoney = result.moneyReword->text;

    // Its return button pays the reward and moves on to the main menu.
    const engine::SceneObject* back = nullptr;
    // Only direct children are searched. The pointer stays null if none has the name, and the last
    // one wins if several do.
    for (engine::Transform* child : tutorial.completeWindow->transform()->children()) {
        if (child->gameObject()->name() == "Return Button") {
            back = child->gameObject();
        }
    }
    ASSERT_TRUE(Tap(back));
    // The flag and the gold are read before the wait for the menu, so both must be stored by the
    // tap and not by the later scene change. The default of 0 makes a missing flag fail.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::GameManager::kTutorialCompletedKey, 0), 1);
    const auto saves = StoredSaves();
    ASSERT_TRUE(saves);
    EXPECT_EQ(saves->gold, 500);
    EXPECT_EQ(std::to_string(saves->gold), shownMoney) << "the window showed what was paid";
    ASSERT_TRUE(PlayUntil([&] { return ActiveScene() == game::GameManager::MAIN_MENU; }, 12.0f));
}

TEST_F(TutorialPlayTest, EachPromptStaysUntilItsActionIsDoneAndIsThenTicked) {
    ASSERT_TRUE(StartIntoTheTutorial());
    const game::TutorialGuide& guide = *engine::Find::ObjectOfType<game::TutorialGuide>();
    const auto& fire = *guide.fire;
    game::UIManager& hud = *game::UIManager::Instance();
    const engine::Transform& player = *engine::Find::ObjectOfType<game::MovementInput>()->transform();
    const Vector3 hosePoint = engine::Find::WithTag("FireHose")->transform()->position();
    const Vector3 bin = fire.transform()->position();

    ExpectShown(guide, Lesson::LookAround);
    // With no input for 120 steps the lesson must stay where it is: time alone does not complete
    // it.
    Step(120);
    ExpectShown(guide, Lesson::LookAround);

    // The mouse turns the view round toward what is behind him.
    const Vector3 behind = player.position() - engine::Camera::main()->transform()->forward() * 10.0f;
    // The drag stops as soon as the lesson moves on, which may be well before he faces the point
    // behind him.
    ASSERT_TRUE(PlayUntil([&] { return guide.step() != Lesson::LookAround; }, 8.0f,
                          [&] { DragViewToward(player.position(), behind); }));
    ReleaseView();
    ExpectShown(guide, Lesson::Walk);
    // ExpectShown accepts the prompt of whichever device was used last. This line pins that device
    // as keyboard and mouse after the drag.
    EXPECT_EQ(guide.prompt->text,
              game::TutorialPrompts::PromptFor(Lesson::Walk, engine::InputDevice::KeyboardMouse));

    // The stick walks him; the prompt speaks of the stick once a finger is on it.
    PushStickToward(player.position(), hosePoint);
    Step();
    EXPECT_EQ(guide.prompt->text, game::TutorialPrompts::PromptFor(Lesson::Walk, engine::InputDevice::Touch));
    // Walking counts as learnt before he arrives, so the same push toward the hose point first
    // ends this lesson and then, in the next wait, the one about getting there.
    ASSERT_TRUE(PlayUntil([&] { return guide.step() != Lesson::Walk; }, 10.0f,
                          [&] { PushStickToward(player.position(), hosePoint); }));
    ExpectShown(guide, Lesson::GoToHosePoint);
    ASSERT_TRUE(PlayUntil([&] { return guide.step() != Lesson::GoToHosePoint; }, 10.0f,
                          [&] { PushStickToward(player.position(), hosePoint); }));
    // Reaching the hose point and the hose button showing must go together, since the next lesson
    // asks for that button.
    EXPECT_TRUE(hud.hoseImage->activeSelf());
    ReleaseStick();
    ExpectShown(guide, Lesson::TakeHose);

    ASSERT_TRUE(Tap(hud.hoseImage.Get()));
    ASSERT_TRUE(PlayUntil([&] { return guide.step() != Lesson::TakeHose; }, 8.0f));
    ExpectShown(guide, Lesson::Aim);

    // Walked within the jet's reach, then turned onto the bin.
    ASSERT_TRUE(PlayUntil([&] { return std::abs(TurnFromView(player.position(), bin)) < 2.0f; }, 8.0f,
                          [&] { DragViewToward(player.position(), bin); }));
    ReleaseView();
    ASSERT_TRUE(PlayUntil([&] { return FlatDistance(player.position(), bin) < 5.0f; }, 20.0f,
                          [&] { PushStickToward(player.position(), bin); }));
    ReleaseStick();
    // Walking may have changed the angle to the bin, so the view is steered again until the guide
    // itself accepts the aim.
    ASSERT_TRUE(PlayUntil([&] { return guide.step() != Lesson::Aim; }, 8.0f,
                          [&] { DragViewToward(player.position(), bin); }));
    // Ticked as soon as the jet would touch the bin; he lines up on its middle before the water.
    ASSERT_TRUE(PlayUntil([&] { return std::abs(TurnFromView(player.position(), bin)) < 2.0f; }, 8.0f,
                          [&] { DragViewToward(player.position(), bin); }));
    ReleaseView();
    Step(30);
    // He was stopped at under 5 from the bin. Turning and thirty more steps may shift him a
    // little, but not beyond 7.
    EXPECT_LE(FlatDistance(player.position(), bin), 7.0f);
    ExpectShown(guide, Lesson::WaterOn);

    ASSERT_TRUE(Tap(hud.waterImage.Get()));
    // Two steps are enough for the tap to start the water and for the guide to notice it.
    Step(2);
    ExpectShown(guide, Lesson::PutOut);

    // The ring over the bin fills as the water works.
    const auto& ring = *engine::Find::ObjectOfType<game::PutOutRing>();
    // Holds the last fill seen while the ring was visible, and stays 0 if the ring never shows.
    float filled = 0.0f;
    ASSERT_TRUE(PlayUntil([&] { return fire.extinguished; }, 30.0f,
                          [&] {
                              if (ring.ring->gameObject()->activeInHierarchy()) {
                                  // The small allowance absorbs float noise: after 0.4 a reading
                                  // of 0.39995 still passes, while 0.39 fails.
                                  EXPECT_GE(ring.ring->fillAmount() + 1e-4f, filled)
                                      << "the ring only fills while the water is on";
                                  filled = ring.ring->fillAmount();
                              }
                          }));
    // Without this, a ring that never appeared would pass, because the check in the loop would not
    // have run.
    EXPECT_GT(filled, 0.5f);
    // The wait ends in the moment the fire is out; one more step lets the guide and the ring react
    // to it.
    Step();
    ExpectShown(guide, Lesson::Done);
    EXPECT_FALSE(ring.ring->gameObject()->activeInHierarchy()) << "an object that is out shows no ring";
}

TEST_F(TutorialPlayTest, StandingTwoMetresFromTheFireCostsHealthAndAirAndShowsIt) {
    ASSERT_TRUE(StartIntoTheTutorial());
    const game::TutorialGuide& guide = *engine::Find::ObjectOfType<game::TutorialGuide>();
    const game::GlobalResistance& survival = *engine::Find::ObjectOfType<game::GlobalResistance>();
    const game::SurvivalFeedback& feedback = *engine::Find::ObjectOfType<game::SurvivalFeedback>();
    const engine::Transform& player = *engine::Find::ObjectOfType<game::MovementInput>()->transform();
    const Vector3 bin = guide.fire->transform()->position();

    ASSERT_TRUE(PlayUntil([&] { return FlatDistance(player.position(), bin) < 2.0f; }, 20.0f,
                          [&] { PushStickToward(player.position(), bin); }));
    ReleaseStick();
    // Checked again after the release, so the time below is really spent within two units of the
    // bin.
    ASSERT_LE(FlatDistance(player.position(), bin), 2.0f);
    // Both values are extremes over the whole stay. Reading them only at the end would miss a
    // flash that had already faded or a dip in health that had recovered.
    float flash = 0.0f;
    float lowestHealth = 1.0f;
    // The condition is never true, so this runs for the full 24 seconds and is expected to time
    // out; that is why its result is not asserted.
    PlayUntil([] { return false; }, 24.0f,
              [&] {
                  flash = std::max(flash, feedback.edgeFlash->alpha);
                  lowestHealth = std::min(lowestHealth, survival.health);
              });
    EXPECT_LT(survival.health, 0.9f) << "the flames' heat burns";
    EXPECT_LT(survival.oxygen, 0.9f) << "the smoke costs air";
    EXPECT_GT(flash, 0.9f) << "the loss flashed the edge of the view";
    // The lowest value seen after any step is compared, so health may not drop below the floor
    // even for a moment.
    EXPECT_GE(lowestHealth, game::GlobalResistance::kTutorialFloor) << "the lesson cannot be lost";
    EXPECT_FALSE(game::UIWinScript::Instance()->FailUI->activeInHierarchy());
    EXPECT_EQ(ActiveScene(), game::GameManager::TUTORIAL);
}

} // namespace
