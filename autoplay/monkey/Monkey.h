#pragma once

#include "autoplay/monkey/MonkeyHands.h"
#include "autoplay/monkey/MonkeySight.h"
#include "autoplay/monkey/MonkeyTally.h"
#include "autoplay/monkey/MonkeyWatch.h"
#include "engine/core/World.h"

#include <random>
#include <string>
#include <vector>

namespace content {

/// A player that presses at random, for `seconds` of game time: keys, the mouse and fingers go in
/// through the scripted input only, biased toward playing (walking, driving, looking, pressing the
/// buttons that are up), so it gets through the menus into the city, the truck and the hose. It
/// never presses the developers' shortcut keys (M N P Y K O and the like). MonkeyWatch judges
/// the game meanwhile; the run stops at the first failure.
///
/// A world service that acts once a frame after the frame's updates, so its input is seen in the
/// next frame. Its own random numbers come from `seed`, so a run repeats.
class Monkey : public engine::WorldService {
public:
    /// Seconds between two looks at the scene (its buttons, panels and the player's place).
    static constexpr float kLookEvery_s = 0.25f;

    explicit Monkey(engine::World& world);
    ~Monkey() override;
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    /// Starts pressing from the next frame on, for `seconds` of real (unscaled) game time.
    void Begin(double seconds, unsigned seed);
    /// The time is up or something failed.
    bool finished() const;
    /// The first failure's one-line reason, empty when none.
    std::string failure() const { return watch_.failure(); }
    const MonkeyTally& tally() const { return tally_; }
    /// What it met, one line per topic.
    std::vector<std::string> Report() const { return tally_.Lines(watch_.longestOutOfWorld_s()); }

private:
    enum class Act {
        PressButton,
        HoldButton,
        TapAnywhere,
        StickWalk,
        KeyWalk,
        KeyDrive,
        LookFinger,
        LookMouse,
        MoveMouse,
        Scroll,
        Pinch,
        TruckKey,
        HoseKey,
        OtherKey,
        Escape,
        Reload,
        AimAtFire,
        WalkToTruck,
        Gamepad,
    };
    struct Weighted {
        Act act;
        float weight;
    };

    void Frame();
    void LookAround(float dt);
    void Do(Act act);
    std::vector<Weighted> Choices() const;
    /// A reachable widget, the likelier the more it leads into play; null when none is up.
    const MonkeySight::Pressable* PickPressable();
    float Uniform(float low, float high);
    engine::Vector2 ScreenPoint();
    /// Leaves the firefighter to walk to the truck or the hose by himself for a while.
    void Wait();
    /// Turns the view toward the nearest fire, walks up to it and turns the water on once facing it.
    void AimAtFire();
    /// One thing done with the gamepad: a stick, a trigger or a button.
    void UsePad();

    engine::World& world_;
    engine::World::HookId hook_ = 0;
    MonkeyHands hands_;
    MonkeyWatch watch_;
    MonkeyTally tally_;
    std::mt19937 random_;
    bool begun_ = false;
    bool letGo_ = false;
    double seconds_ = 0.0;
    double elapsed_ = 0.0;
    float sinceLook_s_ = kLookEvery_s;
    float nextAct_s_ = 0.0f;
    std::string state_;
    std::vector<MonkeySight::Pressable> pressables_;
    std::optional<MonkeySight::Player> player_;
    bool hoseHeld_ = false;
    /// After asking for the truck or the hose a player lets the firefighter walk there for a while.
    float patience_s_ = 0.0f;
};

} // namespace content
