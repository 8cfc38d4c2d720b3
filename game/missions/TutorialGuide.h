#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "game/missions/TutorialPrompts.h"

#include <vector>

namespace Cindral {
class FlammableObject;
}

namespace game {

class Abilities;
class CarInteraction;

/// Walks a new player through the controls in order: one prompt at a time, worded for the device
/// last used, each held until its action is done and then ticked off in the task panel's checklist.
/// Putting the fire out ends the lesson whatever is still open.
class TutorialGuide : public engine::Component {
public:
    using Step = TutorialPrompts::Step;

    /// Degrees the view must turn in all, either way, for the look-around step.
    static constexpr float kLookTurn_deg = 90.0f;
    /// Metres he must walk from where the walk step began.
    static constexpr float kWalk_m = 2.0f;

    /// The player's abilities: his position and whether he holds the hose.
    engine::Ref<Abilities> firefighter;
    /// The lesson's burning object.
    engine::Ref<Cindral::FlammableObject> fire;
    /// The HUD's hose button (shown near the hose point) and water switch.
    engine::Ref<engine::SceneObject> hoseButton;
    engine::Ref<CarInteraction> waterButton;
    /// Where the current step's instruction is written, and the banner it sits on (shown while a
    /// step is open).
    engine::Ref<engine::TextLabel> prompt;
    engine::Ref<engine::SceneObject> promptBanner;
    /// One row per step in teaching order: its mark and its name.
    std::vector<engine::Ref<engine::Image>> checklistMarks;
    std::vector<engine::Ref<engine::TextLabel>> checklistLabels;
    /// Marks of a done step and of one still to do.
    engine::Sprite doneMark, openMark;
    /// Text colours of done, current and later rows.
    engine::Color doneColor{0.7f, 0.9f, 0.6f, 1.0f};
    engine::Color currentColor = engine::Color::White();
    engine::Color laterColor{1.0f, 1.0f, 1.0f, 0.7f};
    /// Mark colour of the current row.
    engine::Color currentMarkColor{0.93f, 0.36f, 0.12f, 1.0f};

    void Start() override;
    void Update() override;

    /// The step being taught; Done once all are.
    Step step() const { return step_; }
    /// How many steps are ticked off.
    int done() const { return static_cast<int>(step_); }

private:
    /// Whether the current step's action has been done.
    bool StepDone() const;
    /// Moves on to the next step and notes where it starts from.
    void Advance();
    /// The hose's jet, as it points now, would land on the lesson's fire.
    bool JetReachesFire() const;
    /// Adds this frame's turn of the view to `turned_deg_`.
    void TrackLook();
    void Show();
    engine::Vector3 PlayerPosition() const;

    Step step_ = Step::LookAround;
    float turned_deg_ = 0.0f;
    float lastHeading_deg_ = 0.0f;
    bool headingKnown_ = false;
    engine::Vector3 walkFrom_{0.0f, 0.0f, 0.0f};
};

} // namespace game
