#pragma once

#include "engine/math/Types.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"

#include <string>

namespace engine {
class Button;
class Canvas;
class Image;
class NavigationGroup;
class RectTransform;
class SceneObject;
class Selectable;
class Slider;
} // namespace engine

namespace game {
class Joystick;
} // namespace game

namespace content {

/// The few widget shapes every menu screen is made of, laid out in canvas units of a 1280x720
/// reference screen: anchored placement, plain panels, labels, buttons and bars.
class MenuWidgets {
public:
    using Align = engine::TextLabel::Alignment;

    /// Colours of the menu screens.
    /// Panels are nearly opaque: whatever lies behind them, the garage or another screen, must not
    /// show through their text.
    static constexpr engine::Color kPanel{0.05f, 0.07f, 0.1f, 0.94f};
    static constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.7f};
    static constexpr engine::Color kAccent{0.93f, 0.36f, 0.12f, 1.0f};
    static constexpr engine::Color kButton{0.16f, 0.2f, 0.26f, 0.95f};
    static constexpr engine::Color kGold{0.98f, 0.8f, 0.2f, 1.0f};
    /// Dark text for light faces (gold, orange, white).
    static constexpr engine::Color kInk{0.06f, 0.07f, 0.1f, 1.0f};
    /// Smallest side of anything a thumb presses, in canvas units.
    static constexpr float kThumb = 64.0f;

    /// A screen-space canvas scaling with the screen against 1280x720; drawn above lower `order`s.
    static engine::Canvas* Canvas(const std::string& name, int order);
    /// An empty widget under `parent`.
    static engine::SceneObject* Node(const std::string& name, engine::SceneObject* parent);
    /// Puts `object`'s anchor and pivot at `anchor` of its parent, offset by `position`, sized `size`.
    static engine::RectTransform& Place(engine::SceneObject& object, engine::Vector2 anchor,
                                        engine::Vector2 position, engine::Vector2 size);
    /// Makes `object` cover its whole parent.
    static void Stretch(engine::SceneObject& object);
    /// A plain-colour panel; it takes the pointer over it only when `blocks`.
    static engine::Image* Panel(const std::string& name, engine::SceneObject* parent, engine::Color color,
                                bool blocks = false);
    static engine::TextLabel* Label(const std::string& name, engine::SceneObject* parent,
                                    const std::string& text, float size, Align alignment = Align::Center);
    /// A label filling its parent.
    static engine::TextLabel* Caption(engine::SceneObject* parent, const std::string& text, float size);
    /// White or kInk, whichever reads better on an opaque `face`.
    static engine::Color TextOn(engine::Color face);
    /// A coloured button with a caption filling it (none when `text` is empty), in white or ink as
    /// its face needs.
    static engine::Button* Button(const std::string& name, engine::SceneObject* parent,
                                  const std::string& text, engine::Color color);
    /// Places a button and gives it the rounded face that fits its proportions.
    static engine::RectTransform& PlaceButton(engine::Button& button, engine::Vector2 anchor,
                                              engine::Vector2 position, engine::Vector2 size);
    /// A drawn picture in `parent`, kept in proportion and transparent to touches.
    static engine::Image* Icon(engine::SceneObject* parent, const std::string& sprite, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size);
    /// A message over a screen: a shade over the whole of `parent` that hides what lies behind it,
    /// holding a centred box of `size` (ModalBox) for the message and its buttons. Show and hide the
    /// returned shade.
    static engine::Image* Modal(const std::string& name, engine::SceneObject* parent, engine::Vector2 size);
    /// The box of a Modal.
    static engine::SceneObject* ModalBox(engine::Image& modal);
    /// A round button showing a cross; place it kThumb a side.
    static engine::Button* CloseButton(const std::string& name, engine::SceneObject* parent);
    /// The on-screen stick in the lower-left corner of `parent`, its corner `fromCorner` from the parent's.
    static game::Joystick* Joystick(engine::SceneObject* parent, engine::Vector2 fromCorner);
    /// A bar from `min` to `max` drawn as a track with a filled image; not pressable unless `interactive`.
    static engine::Slider* Bar(const std::string& name, engine::SceneObject* parent, float min, float max,
                               engine::Color fill, bool interactive);
    /// Lets a gamepad walk `panel`'s buttons with the focus outline in the accent colour: `primary`
    /// takes the focus when the panel opens (empty: its first control), `cancel` is what B presses.
    static engine::NavigationGroup* Navigable(engine::SceneObject& panel, engine::Selectable* primary,
                                              engine::Button* cancel);
    /// How a choice button or tab looks: as one of a row, under a pointer, or as the choice in force.
    enum class ChoiceLook { Idle, Hover, Chosen };
    /// The face of a choice button (drawn on a white image): the choice in force turns gold, so it
    /// reads at a glance and not only by its text's shade.
    static engine::Sprite ChoiceSprite(ChoiceLook look);
    /// A button of a row of choices, its face the idle choice sprite.
    static engine::Button* ChoiceButton(const std::string& name, engine::SceneObject* parent,
                                        const std::string& text);

    /// A horizontally filled image covering its parent.
    static engine::Image* Fill(const std::string& name, engine::SceneObject* parent, engine::Color color);
};

} // namespace content
