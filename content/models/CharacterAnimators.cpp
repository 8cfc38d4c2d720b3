/*
 * Describes the animation state machines of the firefighter and the pedestrian as plain data. Each
 * call builds a new controller with its parameters, layers, states and transitions, so callers do
 * not share one. Components address all of these by name, so a renamed string must change on both
 * sides.
 */
#include "content/models/CharacterAnimators.h"

#include "engine/animation/AnimatorController.h"

namespace content {

namespace {

using Type = engine::AnimatorControllerParameterType;
using Mode = engine::AnimatorConditionMode;

} // namespace

std::shared_ptr<engine::AnimatorController> CharacterAnimators::Firefighter() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Firefighter";
    controller->parameters = {{"InputX", Type::Float, 0.0f},
                              {"InputZ", Type::Float, 0.0f},
                              {"InputMagnitude", Type::Float, 0.0f},
                              {"CanRun", Type::Bool, 1.0f},
                              {"Grab", Type::Trigger, 0.0f}};
    engine::AnimatorController::Layer base{
        "Base", 1.0f, {{"Locomotion", 1.0f, 1.0f, true}}, "Locomotion", {}};
    // The layer starts with weight 0, so it has no effect on the pose until its weight is raised.
    engine::AnimatorController::Layer hose{
        "Hose", 0.0f, {{"Hold", 1.0f, 1.0f, true}, {"Grab", kGrabSeconds, 1.0f, false}}, "Hold", {}};
    hose.transitions.push_back({"", "Grab", {{Mode::If, "Grab", 0.0f}}, 0.1f, false, 1.0f});
    // No condition is needed here: the grab plays through once and then falls back to "Hold".
    hose.transitions.push_back({"Grab", "Hold", {}, 0.1f, true, 1.0f});
    // The order matters, since `kHoseLayer` is 1 and must find the hose layer in second place.
    controller->layers = {base, hose};
    return controller;
}

std::shared_ptr<engine::AnimatorController> CharacterAnimators::Pedestrian() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Pedestrian";
    // "Speed" is what the city package's own walkers report; the game's walkers use "Move".
    controller->parameters = {
        {"Move", Type::Bool, 0.0f}, {"Fall", Type::Bool, 0.0f}, {"Speed", Type::Float, 0.0f}};
    // No transition leads into "fall" or "Stand Up", so they have to be played by name. None leads
    // out of "fall" either, so the character stays down until another state is played.
    engine::AnimatorController::Layer base{"Base",
                                           1.0f,
                                           {{"Idle", 1.0f, 1.0f, true},
                                            {"Walk", 1.0f, 1.0f, true},
                                            {"fall", 0.6f, 1.0f, false},
                                            {"Stand Up", kStandUpSeconds, 1.0f, false}},
                                           "Idle",
                                           {}};
    base.transitions.push_back({"Idle", "Walk", {{Mode::If, "Move", 0.0f}}, 0.2f, false, 1.0f});
    base.transitions.push_back({"Walk", "Idle", {{Mode::IfNot, "Move", 0.0f}}, 0.2f, false, 1.0f});
    // Getting up always ends in "Walk"; if "Move" is false by then, the transition above carries
    // on to "Idle".
    base.transitions.push_back({"Stand Up", "Walk", {}, 0.2f, true, 1.0f});
    controller->layers = {base};
    return controller;
}

} // namespace content
