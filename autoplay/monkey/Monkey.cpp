/*
 * Plays the game with weighted random input to find out whether it holds up. A hook in the Animate
 * phase calls Frame, which moves on the presses in progress, refreshes what the monkey knows at
 * intervals, and, when a timer runs out, draws one act and carries it out. Decisions mostly rest
 * on the last look, so they can lag the game slightly. The watch judges what was seen and the
 * tally counts what was done; the run ends when its time is up or the watch reports a failure.
 * Random draws share one generator, so their order is part of what a seed repeats.
 */
#include "autoplay/monkey/Monkey.h"

#include "engine/app/Screen.h"
#include "engine/core/Clock.h"
#include "engine/input/InputSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace content {

namespace {

using engine::KeyCode;

/// Keys a player walks and drives with; the developers' shortcuts are never among them.
constexpr std::array kOtherKeys{KeyCode::Space, KeyCode::H, KeyCode::L};

/// Seconds he is left to walk to the truck or the hose by himself.
constexpr float kPatience_s = 8.0f;
/// Degrees off the fire that count as facing it, and the metres he sprays from.
constexpr float kFacing_deg = 12.0f;
constexpr float kSprayFrom_m = 7.0f;

/// Tags of the truck's doors and of its hose point.
constexpr const char* kDoorTag = "Door";
constexpr const char* kHoseTag = "FireHose";

// Case-sensitive substring match, so "Back" is also found in "Background". Keep this in mind when
// adding words to the lists below.
bool Contains(const std::string& name, std::initializer_list<const char*> words) {
    for (const char* word : words) {
        if (name.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

// The hook is live from construction, but Frame does nothing until Begin is called.
Monkey::Monkey(engine::World& world)
    : world_(world), hands_(world.Service<engine::InputSystem>().scripted()) {
    hook_ = world_.AddPhaseHook(engine::FramePhase::Animate, [this] { Frame(); });
}

// The hook captured this object, so leaving it registered would have the world call into a
// destroyed monkey.
Monkey::~Monkey() {
    world_.RemovePhaseHook(hook_);
}

// A second call is ignored and the first duration and seed stay in force, so a run in progress
// cannot be reseeded.
void Monkey::Begin(double seconds, unsigned seed) {
    if (begun_) {
        return;
    }
    begun_ = true;
    seconds_ = seconds;
    random_.seed(seed);
}

// False before Begin, even with no time set. A failure ends the run early.
bool Monkey::finished() const {
    return begun_ && (elapsed_ >= seconds_ || !watch_.failure().empty());
}

// Each call advances the shared generator, so adding, removing or reordering a draw changes what
// follows in a seeded run.
float Monkey::Uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
}

// The braces evaluate left to right, which fixes the draw for x before the one for y.
engine::Vector2 Monkey::ScreenPoint() {
    return {Uniform(0.0f, static_cast<float>(engine::Screen::width())),
            Uniform(0.0f, static_cast<float>(engine::Screen::height()))};
}

void Monkey::Frame() {
    if (!begun_) {
        return;
    }
    if (finished()) {
        // Done once, so that no key or finger stays down after the run.
        if (!letGo_) {
            hands_.LetGo();
            letGo_ = true;
        }
        return;
    }
    // Unscaled time keeps the presses and the run's limit going while the game's time scale is
    // zero, as in a pause.
    const float dt = engine::Time::unscaledDeltaTime();
    elapsed_ += dt;
    // The subtraction sits behind the test for a positive value, so this fires in the one frame
    // that crosses zero: 0.010 s left and a step of 0.016 s give -0.006, and the next frame skips
    // it.
    if (patience_s_ > 0.0f && (patience_s_ -= dt) <= 0.0f && player_ && !player_->inTruck && !hoseHeld_) {
        // He did not get there by himself (something stood in the way): the stick calls it off.
        Do(Act::StickWalk);
    }
    hands_.Tick(dt);
    // Passes the time really gone by since the last look, not the nominal interval, so that
    // durations added up from it stay right.
    if ((sinceLook_s_ += dt) >= kLookEvery_s) {
        LookAround(sinceLook_s_);
        sinceLook_s_ = 0.0f;
    }
    // Draws an index with probability weight over sum, so the weights need not add up to 100. They
    // must stay in the order of the choices. The next act follows 0.15 to 1.2 s later, 0.675 s on
    // average.
    if ((nextAct_s_ -= dt) <= 0.0f) {
        const std::vector<Weighted> choices = Choices();
        std::vector<float> weights;
        for (const Weighted& choice : choices) {
            weights.push_back(choice.weight);
        }
        Do(choices[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random_)].act);
        nextAct_s_ = Uniform(0.15f, 1.2f);
    }
}

void Monkey::LookAround(float dt) {
    // Replacing this list invalidates pointers that PickPressable handed out, so they must not be
    // kept past the act they were picked for.
    pressables_ = MonkeySight::Pressables();
    state_ = MonkeySight::State();
    player_ = MonkeySight::PlayerPlace();
    hoseHeld_ = MonkeySight::HoseHeld();
    // The play area is asked for only when there is a player to hold against it.
    const std::optional<engine::Bounds> area =
        player_ ? MonkeySight::PlayArea() : std::optional<engine::Bounds>();
    watch_.Look(dt, state_, !pressables_.empty(), player_, area);
    tally_.InScene(MonkeySight::SceneName());
    tally_.Mission(MonkeySight::RunningMission());
    // The state found at this look is credited for the whole interval since the last one, so these
    // totals are approximate.
    if (player_ && player_->inTruck) {
        tally_.InTruck(dt);
    }
    if (hoseHeld_) {
        tally_.WithHose(dt);
    }
}

std::vector<Monkey::Weighted> Monkey::Choices() const {
    // A missing player also takes this branch, which lets the code below use player_ without a
    // test. These weights add up to 100, so a button press is chosen 60 percent of the time.
    if (!MonkeySight::InGame() || !player_) {
        // Menus and loading screens: mostly the buttons that are up.
        return {{Act::PressButton, 60.0f}, {Act::TapAnywhere, 6.0f}, {Act::LookFinger, 6.0f},
                {Act::LookMouse, 5.0f},    {Act::MoveMouse, 4.0f},   {Act::Scroll, 4.0f},
                {Act::Pinch, 2.0f},        {Act::Escape, 5.0f},      {Act::OtherKey, 2.0f},
                {Act::KeyWalk, 2.0f},      {Act::Gamepad, 4.0f}};
    }
    if (player_->inTruck) {
        // Driving forward or back dominates with 45 of 100.1. Reload, at 0.1, comes up about once
        // in a thousand acts, since it would otherwise keep cutting play short.
        return {{Act::KeyDrive, 45.0f},  {Act::HoldButton, 8.0f},  {Act::PressButton, 12.0f},
                {Act::LookFinger, 6.0f}, {Act::LookMouse, 6.0f},   {Act::Scroll, 3.0f},
                {Act::Pinch, 2.0f},      {Act::TruckKey, 2.0f},    {Act::OtherKey, 4.0f},
                {Act::Escape, 2.0f},     {Act::TapAnywhere, 2.0f}, {Act::Reload, 0.1f},
                {Act::Gamepad, 8.0f}};
    }
    // Asked for the truck or the hose, he walks there by himself; the stick would call it off.
    const float walk = patience_s_ > 0.0f ? 0.0f : 1.0f;
    // A weight of zero takes an act out of the draw without changing the list. With the hose held
    // and no walk pending the sum is 136.1, so aiming at the fire gets about 29 percent; without
    // the hose it gets none.
    return {{Act::StickWalk, 24.0f * walk},
            {Act::KeyWalk, 14.0f * walk},
            {Act::LookFinger, 9.0f},
            {Act::LookMouse, 9.0f},
            {Act::PressButton, 16.0f},
            {Act::HoldButton, 2.0f},
            {Act::TruckKey, hoseHeld_ ? 0.5f : 4.0f},
            {Act::HoseKey, hoseHeld_ ? 0.5f : 5.0f},
            {Act::AimAtFire, hoseHeld_ ? 40.0f : 0.0f},
            {Act::WalkToTruck, hoseHeld_ ? 0.0f : 14.0f * walk},
            {Act::OtherKey, 4.0f},
            {Act::Escape, 2.0f},
            {Act::Scroll, 3.0f},
            {Act::Pinch, 2.0f},
            {Act::MoveMouse, 2.0f},
            {Act::TapAnywhere, 2.0f},
            {Act::Reload, 0.1f},
            {Act::Gamepad, 6.0f}};
}

const MonkeySight::Pressable* Monkey::PickPressable() {
    // An empty list has to be caught here: the distribution would still return index 0 and there
    // would be no element to point to.
    if (pressables_.empty()) {
        return nullptr;
    }
    const bool inGame = MonkeySight::InGame();
    const bool waterOn = MonkeySight::WaterOn();
    std::vector<float> weights;
    for (const MonkeySight::Pressable& pressable : pressables_) {
        const std::string& name = pressable.name;
        float weight = inGame ? 1.0f : 2.0f;
        // The first matching list wins, so a name with both "Close" and "Map" counts as a way out.
        // In a menu showing one "Start", one "Back" and one plain button the weights are 6, 1 and
        // 2, so "Start" is picked two times in three.
        if (Contains(name,
                     {"Close", "Back", "Return", "Lobby", "Multiplayer", "Settings", "Rate", "Free Coins"})) {
            weight = inGame ? 0.3f : 1.0f;
        } else if (Contains(name,
                            {"Start", "Single", "Map", "Marker", "Mission", "Quest", "OK", "Continue",
                             "Claim", "Resume", "Done", "Water", "Hose", "Car Button", "Buy", "Wear"})) {
            weight = 6.0f;
        }
        // Holding the hose a player sprays rather than puts it back; seated, he drives rather than gets out.
        if ((hoseHeld_ && Contains(name, {"Hose Button"})) || (waterOn && Contains(name, {"Water Button"})) ||
            (player_ && player_->inTruck && Contains(name, {"Car Button"}))) {
            weight = 0.3f;
        }
        // Pushed once per pressable, so that the drawn index fits pressables_.
        weights.push_back(weight);
    }
    return &pressables_[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random_)];
}

// Carries out one act. Where hands_ reports whether it took the input, a refused one is left out
// of the tally; plain key presses, scrolling and the gamepad are counted regardless.
void Monkey::Do(Act act) {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    switch (act) {
    case Act::PressButton:
        if (const MonkeySight::Pressable* target = PickPressable()) {
            // Mostly a finger, as on the phone; sometimes the mouse, as on the desktop.
            const bool mouse = Uniform(0.0f, 1.0f) < 0.3f;
            if (mouse ? hands_.Click(target->at) : hands_.Tap(target->at)) {
                tally_.Pressed(target->name);
                // These buttons can send him walking by himself, so the patience countdown starts
                // as it does for the F and G keys.
                if (Contains(target->name, {"Car Button", "Hose Button"})) {
                    Wait();
                }
                tally_.Used(mouse ? "mouse" : "touch");
            }
        }
        break;
    case Act::HoldButton:
        // A drag with zero velocity is a finger held in place, here for 0.5 to 4 s.
        if (const MonkeySight::Pressable* target = PickPressable();
            target && hands_.Drag(target->at, {0.0f, 0.0f}, Uniform(0.5f, 4.0f), false)) {
            tally_.Pressed(target->name);
            tally_.Used("touch");
        }
        break;
    case Act::TapAnywhere:
        if (hands_.Tap(ScreenPoint())) {
            tally_.Used("touch");
        }
        break;
    case Act::StickWalk: {
        engine::Vector2 centre;
        float radius = 0.0f;
        // Half the time the push is forward with a sideways part of at most 0.4, about 22 degrees
        // off straight. Otherwise this angle gives a random direction at 40 to 100 percent of the
        // full push.
        const float angle = Uniform(0.0f, 2.0f * std::numbers::pi_v<float>);
        // Forward more often than not: a player walks somewhere.
        const engine::Vector2 push =
            Uniform(0.0f, 1.0f) < 0.5f
                ? engine::Vector2(Uniform(-0.4f, 0.4f), 1.0f)
                : engine::Vector2(std::cos(angle), std::sin(angle)) * Uniform(0.4f, 1.0f);
        // StickRect fills in centre and radius, so it has to succeed before Stick uses them.
        if (MonkeySight::StickRect(centre, radius) &&
            hands_.Stick(centre, radius, push, Uniform(0.8f, 5.0f))) {
            tally_.Used("touch");
        }
        break;
    }
    case Act::KeyWalk:
    case Act::KeyDrive: {
        const bool drive = act == Act::KeyDrive;
        const float hold = drive ? Uniform(1.5f, 7.0f) : Uniform(0.5f, 4.0f);
        // Chosen once for the act, so the forward and turning keys come from the same set, either
        // arrows or letters. Four times in five the main key is the forward one.
        const bool arrows = Uniform(0.0f, 1.0f) < 0.4f;
        const float roll = Uniform(0.0f, 1.0f);
        hands_.HoldKey(roll < 0.8f ? (arrows ? KeyCode::UpArrow : KeyCode::W)
                                   : (arrows ? KeyCode::DownArrow : KeyCode::S),
                       hold);
        if (Uniform(0.0f, 1.0f) < 0.6f) {
            const bool left = Uniform(0.0f, 1.0f) < 0.5f;
            // Turning lasts 10 to 60 percent of the main hold: with a 5 s drive, 0.5 to 3 s. The
            // rest goes straight, so he gets somewhere instead of circling.
            hands_.HoldKey(arrows ? (left ? KeyCode::LeftArrow : KeyCode::RightArrow)
                                  : (left ? KeyCode::A : KeyCode::D),
                           hold * Uniform(0.1f, 0.6f));
        }
        if (drive && Uniform(0.0f, 1.0f) < 0.1f) {
            hands_.HoldKey(KeyCode::Space, Uniform(0.3f, 1.5f));
        }
        tally_.Used("keyboard");
        break;
    }
    case Act::LookFinger:
    case Act::LookMouse: {
        const bool mouse = act == Act::LookMouse;
        // The look area is the screen's right side on the phone; the mouse drags anywhere clear of buttons.
        engine::Vector2 from{Uniform(width * 0.45f, width * 0.9f), Uniform(height * 0.3f, height * 0.8f)};
        // A finger that would land outside the look area drops the act, and the next one is drawn
        // after the usual pause.
        if (!mouse && !MonkeySight::OnLookArea(from)) {
            break;
        }
        const engine::Vector2 velocity{Uniform(-400.0f, 400.0f), Uniform(-120.0f, 120.0f)};
        if (hands_.Drag(from, velocity, Uniform(0.3f, 1.5f), mouse)) {
            tally_.Used(mouse ? "mouse" : "touch");
        }
        break;
    }
    case Act::MoveMouse:
        if (hands_.MoveMouse(ScreenPoint())) {
            tally_.Used("mouse");
        }
        break;
    case Act::Scroll:
        hands_.Scroll(Uniform(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f);
        tally_.Used("mouse");
        break;
    case Act::Pinch:
        if (hands_.Pinch({width * 0.6f, height * 0.55f}, Uniform(-200.0f, 200.0f), Uniform(0.3f, 1.0f))) {
            tally_.Used("touch");
        }
        break;
    case Act::TruckKey:
        hands_.TapKey(KeyCode::F);
        Wait();
        tally_.Used("keyboard");
        break;
    case Act::HoseKey:
        hands_.TapKey(KeyCode::G);
        Wait();
        tally_.Used("keyboard");
        break;
    case Act::OtherKey: {
        const KeyCode key =
            kOtherKeys[std::uniform_int_distribution<std::size_t>(0, kOtherKeys.size() - 1)(random_)];
        hands_.TapKey(key);
        tally_.Used("keyboard");
        break;
    }
    case Act::Escape:
        hands_.TapKey(KeyCode::Escape);
        // The watch is given the state from the last look, not a fresh reading.
        watch_.PressedEsc(state_);
        tally_.Used("keyboard");
        break;
    case Act::Reload:
        hands_.TapKey(KeyCode::R);
        tally_.Used("keyboard");
        break;
    case Act::AimAtFire:
        AimAtFire();
        break;
    case Act::Gamepad:
        UsePad();
        break;
    case Act::WalkToTruck: {
        // Up to the truck's doors or its hose, where the truck and hose buttons show.
        const char* tag = Uniform(0.0f, 1.0f) < 0.5f ? kDoorTag : kHoseTag;
        // Without a player this stays empty, and the test on target below then stops before
        // player_ is dereferenced. The push is worked out once, from the position at the last
        // look, and is not corrected on the way.
        const std::optional<engine::Vector3> target =
            player_ ? MonkeySight::NearestTagged(player_->position, tag) : std::nullopt;
        engine::Vector2 centre;
        float radius = 0.0f;
        if (target && MonkeySight::StickRect(centre, radius) &&
            hands_.Stick(centre, radius, MonkeySight::PushToward(player_->position, *target),
                         Uniform(0.5f, 2.0f))) {
            tally_.Used("touch");
        }
        break;
    }
    }
}

void Monkey::UsePad() {
    using engine::GamepadAxis;
    using engine::GamepadButton;
    hands_.ConnectPad();
    tally_.Used("gamepad");
    const float roll = Uniform(0.0f, 1.0f);
    // The bands give the left stick 35 percent, the right stick 20, the triggers 15 and the
    // buttons the remaining 30. The two axes of a stick are held for separately drawn times, so
    // one can outlast the other.
    if (roll < 0.35f) {
        // The left stick walks or steers, mostly forward.
        hands_.HoldPadAxis(GamepadAxis::LeftX, Uniform(-1.0f, 1.0f), Uniform(0.5f, 3.0f));
        hands_.HoldPadAxis(GamepadAxis::LeftY, Uniform(-0.4f, 1.0f), Uniform(0.5f, 3.0f));
    } else if (roll < 0.55f) {
        hands_.HoldPadAxis(GamepadAxis::RightX, Uniform(-1.0f, 1.0f), Uniform(0.2f, 1.2f));
        hands_.HoldPadAxis(GamepadAxis::RightY, Uniform(-0.5f, 0.5f), Uniform(0.2f, 1.2f));
    } else if (roll < 0.7f) {
        hands_.HoldPadAxis(Uniform(0.0f, 1.0f) < 0.75f ? GamepadAxis::RightTrigger : GamepadAxis::LeftTrigger,
                           Uniform(0.3f, 1.0f), Uniform(0.5f, 4.0f));
    } else {
        constexpr std::array kButtons{GamepadButton::A,
                                      GamepadButton::B,
                                      GamepadButton::X,
                                      GamepadButton::Y,
                                      GamepadButton::Start,
                                      GamepadButton::Back,
                                      GamepadButton::LeftShoulder,
                                      GamepadButton::RightShoulder,
                                      GamepadButton::DPadUp,
                                      GamepadButton::DPadDown,
                                      GamepadButton::DPadLeft,
                                      GamepadButton::DPadRight,
                                      GamepadButton::LeftStick,
                                      GamepadButton::RightStick};
        // Both ends of this distribution are included, hence the minus one: 14 buttons give
        // indexes 0 to 13.
        hands_.TapPadButton(
            kButtons[std::uniform_int_distribution<std::size_t>(0, kButtons.size() - 1)(random_)]);
    }
}

// Starts the countdown that Frame runs down. While it is positive, Choices gives no weight to the
// stick, the walking keys or the walk to the truck.
void Monkey::Wait() {
    // Asking again while he walks does not make him wait longer.
    if (patience_s_ <= 0.0f) {
        patience_s_ = kPatience_s;
    }
}

// Makes one correction per call: turn toward the fire, or step closer, or open the water. Choices
// draws this act often while the hose is held, so repeated calls bring him round to spraying.
void Monkey::AimAtFire() {
    const std::optional<engine::Vector3> fire =
        player_ ? MonkeySight::NearestFire(player_->position) : std::nullopt;
    if (!fire) {
        return;
    }
    const float turn = MonkeySight::TurnFromView(player_->position, *fire);
    // Measured on the ground, ignoring height, so a fire on an upper floor counts as near when he
    // stands below it.
    const float distance =
        glm::length(engine::Vector2(fire->x - player_->position.x, fire->z - player_->position.z));
    // The sweep speed is 8 per degree, capped at 900, and its sign follows the turn. Being 30
    // degrees off gives 240, which over 0.25 s moves the mouse by 60; beyond 112.5 degrees the cap
    // applies.
    if (std::abs(turn) > kFacing_deg) {
        // A short sweep of the mouse, more for a wider turn: a person overshoots and corrects too.
        const float speed = std::clamp(std::abs(turn) * 8.0f, 80.0f, 900.0f) * (turn > 0.0f ? 1.0f : -1.0f);
        const engine::Vector2 from{static_cast<float>(engine::Screen::width()) * 0.6f,
                                   static_cast<float>(engine::Screen::height()) * 0.55f};
        if (hands_.Drag(from, {speed, 0.0f}, 0.25f, true)) {
            tally_.Used("mouse");
        }
        return;
    }
    engine::Vector2 centre;
    float radius = 0.0f;
    if (distance > kSprayFrom_m) {
        // He already faces the fire, so straight ahead will do. The push lasts a quarter second
        // per metre up to 2 s: 7.6 m gives 1.9 s, and from 8 m on it is 2 s.
        if (MonkeySight::StickRect(centre, radius) &&
            hands_.Stick(centre, radius, {0.0f, 1.0f}, std::min(2.0f, distance / 4.0f))) {
            tally_.Used("touch");
        }
        return;
    }
    // With the water already running there is nothing left to press.
    if (MonkeySight::WaterOn()) {
        return;
    }
    for (const MonkeySight::Pressable& pressable : pressables_) {
        // Compares the whole name, unlike the substring matches above. If the tap is refused, the
        // search goes on to the next pressable.
        if (pressable.name == "Water Button" && hands_.Tap(pressable.at)) {
            tally_.Pressed(pressable.name);
            tally_.Used("touch");
            return;
        }
    }
}

} // namespace content
