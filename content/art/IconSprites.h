#pragma once

#include "engine/math/Types.h"
#include "engine/ui/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class SpriteLibrary;
}

namespace content {

/// The drawn pictures of the HUD and the menus: icons in the model palette with a dark outline, so
/// they read on light and dark buttons alike, and white button backgrounds that the images' colours
/// tint. Painted once per run at a size that stays crisp when a phone scales the HUD up.
class IconSprites {
public:
    static constexpr const char* kTruck = "Icon Truck";
    static constexpr const char* kHose = "Icon Hose";
    static constexpr const char* kWater = "Icon Water";
    static constexpr const char* kSiren = "Icon Siren";
    static constexpr const char* kFlashers = "Icon Flashers";
    static constexpr const char* kStation = "Icon Station";
    static constexpr const char* kPause = "Icon Pause";
    static constexpr const char* kGoldCoin = "Icon Gold Coin";
    static constexpr const char* kSilverCoin = "Icon Silver Coin";
    static constexpr const char* kStar = "Icon Star";
    static constexpr const char* kStarEmpty = "Icon Star Empty";
    static constexpr const char* kClock = "Icon Clock";
    static constexpr const char* kLock = "Icon Lock";
    static constexpr const char* kClose = "Icon Close";
    /// A check mark: a lesson step done.
    static constexpr const char* kTick = "Icon Tick";
    static constexpr const char* kHeart = "Icon Heart";
    static constexpr const char* kOxygen = "Icon Oxygen";
    static constexpr const char* kPlay = "Icon Play";
    /// Map pins: a mission not yet offered, a new one, a completed one, a gold one.
    static constexpr const char* kMarker = "Icon Marker";
    static constexpr const char* kMarkerNew = "Icon Marker New";
    static constexpr const char* kMarkerDone = "Icon Marker Done";
    static constexpr const char* kMarkerGold = "Icon Marker Gold";
    /// The running mission's site on the HUD: magenta, a colour nothing else in the city wears.
    static constexpr const char* kMarkerSite = "Icon Marker Site";
    static constexpr engine::Color kSiteColor{0.95f, 0.2f, 0.75f, 1.0f};
    /// Points down at the mission to take next.
    static constexpr const char* kArrowDown = "Icon Arrow Down";
    static constexpr const char* kJoystickBase = "Joystick Base";
    static constexpr const char* kJoystickHandle = "Joystick Handle";
    static constexpr const char* kJoystickArrows = "Joystick Arrows";
    /// A thick ring for radial countdowns.
    static constexpr const char* kCountdownRing = "Countdown Ring";
    /// The water button's face with the water off and on.
    static constexpr const char* kWaterOff = "Water Circle Off";
    static constexpr const char* kWaterOn = "Water Circle On";
    /// A round button face.
    static constexpr const char* kRoundButton = "Button Round";

    /// Square icons and round faces are this many pixels a side.
    static constexpr int kIconPixels = 128;
    /// Rounded button backgrounds are this many pixels high.
    static constexpr int kButtonPixels = 64;

    /// Registers every picture by its name (painting them on the first call of the run).
    static void Register(engine::SpriteLibrary& library);
    /// Every name Register puts in the library.
    static std::vector<std::string> Names();
    /// The sprite of that name with its native size.
    static engine::Sprite Of(const std::string& name);
    /// The rounded button background whose proportions come closest to a button of `size`, so its
    /// corners keep their roundness when stretched over it.
    static engine::Sprite ButtonFor(engine::Vector2 size);
};

} // namespace content
