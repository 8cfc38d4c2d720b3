/*
 * Leads the player through the lesson's steps and redraws the prompt, checklist and HUD panel
 * every frame. Update first adds up how far the camera has turned, then lets an extinguished fire
 * end the lesson, then tests the current step and moves on if it is met, and draws last so that
 * the screen shows the new step. The steps are judged from the state of the player, the buttons
 * and the water jet, not from events.
 */
#include "game/missions/TutorialGuide.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "game/fire/FlammableObject.h"
#include "game/fire/RaycastExtinguish.h"
#include "game/firefighter/Abilities.h"
#include "game/truck/CarInteraction.h"
#include "game/ui/UIManager.h"

#include <cmath>
#include <string>

namespace game {

namespace {

constexpr const char* kPanelTitle = "TUTORIAL";

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    // Height is left out, so stairs or a jump add nothing: 3 along x and 4 along z make 5 at any
    // height.
    return std::hypot(a.x - b.x, a.z - b.z);
}

/// Compass heading of a direction in degrees, 0 along +Z, growing to the right.
float Heading(const engine::Vector3& direction) {
    // x comes first so that +Z gives 0 and +X gives 90 degrees.
    return std::atan2(direction.x, direction.z) * engine::Mathf::Rad2Deg;
}

} // namespace

void TutorialGuide::Start() {
    walkFrom_ = PlayerPosition();
    if (engine::Slider* bar = UIManager::Instance()->taskIterationBar.Get()) {
        // The range equals the number of steps, so Show can set the count of finished steps
        // directly.
        bar->SetMinValue(0.0f);
        bar->SetMaxValue(static_cast<float>(TutorialPrompts::kStepCount));
    }
    Show();
}

void TutorialGuide::Update() {
    TrackLook();
    // Putting the fire out ends the lesson from any step, even if earlier ones were skipped.
    if (fire && fire->extinguished) {
        step_ = Step::Done;
    }
    // One step a frame at most, so every prompt is on screen for at least a frame.
    if (step_ != Step::Done && StepDone()) {
        Advance();
    }
    Show();
}

void TutorialGuide::TrackLook() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return;
    }
    const float heading = Heading(camera->transform()->forward());
    // The first reading has nothing to compare with and is only stored.
    if (headingKnown_) {
        // DeltaAngle takes the short way round, so turning from 350 to 10 degrees adds 20, not
        // 340. The absolute value lets left and right turns both count.
        turned_deg_ += std::fabs(engine::Mathf::DeltaAngle(lastHeading_deg_, heading));
    }
    lastHeading_deg_ = heading;
    headingKnown_ = true;
}

bool TutorialGuide::StepDone() const {
    const Abilities* player = firefighter.Get();
    const bool holdsHose = player && player->hoseEquiped;
    switch (step_) {
    case Step::LookAround:
        return turned_deg_ >= kLookTurn_deg;
    case Step::Walk:
        return FlatDistance(PlayerPosition(), walkFrom_) >= kWalk_m;
    case Step::GoToHosePoint:
        // Holding the hose also passes this step, so a player who took it early is not held up
        // waiting for the button.
        return holdsHose || (hoseButton && hoseButton->activeInHierarchy());
    case Step::TakeHose:
        return holdsHose;
    case Step::Aim:
        return holdsHose && JetReachesFire();
    case Step::WaterOn:
        return waterButton && !waterButton->canShoot;
    // PutOut has no test here because the fire check in Update ends it.
    case Step::PutOut:
    case Step::Done:
        break;
    }
    return false;
}

bool TutorialGuide::JetReachesFire() const {
    const Cindral::RaycastExtinguish* jet = engine::Find::ObjectOfType<Cindral::RaycastExtinguish>();
    if (!jet || !fire) {
        return false;
    }
    const auto target = Cindral::RaycastExtinguish::SweepForFlammable(
        jet->transform()->position() + jet->startOffset, jet->raycastRadius, jet->transform()->up(),
        jet->maxDist, jet->mask);
    // The sweep must hit the lesson's own fire; another flammable object does not count.
    return target && target->flammable == fire.Get();
}

void TutorialGuide::Advance() {
    // Relies on the Step values being consecutive and in lesson order. Update does not call this
    // at Done, so the value cannot run past the last step.
    step_ = static_cast<Step>(static_cast<int>(step_) + 1);
    // Every step measures walking from where it began, so distance covered while looking around
    // does not count towards Walk.
    walkFrom_ = PlayerPosition();
}

void TutorialGuide::Show() {
    if (prompt) {
        prompt->text = TutorialPrompts::PromptFor(step_, engine::Input::lastDevice());
    }
    if (promptBanner) {
        promptBanner->SetActive(step_ != Step::Done);
    }
    // Row numbers match step numbers. With 2 steps done, rows 0 and 1 are ticked, row 2 is current
    // and the rest come later. Lists shorter than the step count and empty entries are tolerated.
    for (int row = 0; row < TutorialPrompts::kStepCount; ++row) {
        const bool ticked = row < done();
        const bool current = row == done();
        if (row < static_cast<int>(checklistLabels.size()) && checklistLabels[row]) {
            engine::TextLabel& label = *checklistLabels[row];
            label.text = TutorialPrompts::TitleOf(static_cast<Step>(row));
            label.color = ticked ? doneColor : current ? currentColor : laterColor;
        }
        if (row < static_cast<int>(checklistMarks.size()) && checklistMarks[row]) {
            engine::Image& mark = *checklistMarks[row];
            mark.sprite = ticked ? doneMark : openMark;
            mark.color = ticked ? engine::Color::White() : current ? currentMarkColor : laterColor;
        }
    }
    UIManager* hud = UIManager::Instance();
    if (hud->questTitle) {
        hud->questTitle->text = kPanelTitle;
    }
    if (hud->taskTitle) {
        hud->taskTitle->text = step_ == Step::Done ? "Well done!" : TutorialPrompts::TitleOf(step_);
    }
    if (hud->taskIteration) {
        hud->taskIteration->text = std::to_string(done()) + "/" + std::to_string(TutorialPrompts::kStepCount);
    }
    if (hud->taskIterationBar) {
        hud->taskIterationBar->SetValue(static_cast<float>(done()));
    }
}

engine::Vector3 TutorialGuide::PlayerPosition() const {
    const Abilities* player = firefighter.Get();
    // With no firefighter set, the start and current positions are both the origin, so the walked
    // distance stays 0.
    return player ? player->transform()->position() : engine::Vector3(0.0f, 0.0f, 0.0f);
}

} // namespace game
