/*
 * Builds the menu's controls as scene objects with a rect transform and UI components, handing
 * each back for the caller to position and wire. Node is the root of nearly all of them: Panel and
 * Label put a graphic on a Node, and the buttons, icons, modals, fills and bars are layered on
 * Panel. Several helpers find parts by child position, so the order in which children are created
 * matters. The widgets keep no state here; only the choice faces are shared, through the
 * SpriteLibrary under fixed names.
 */
#include "content/menu/MenuWidgets.h"

#include "content/art/IconSprites.h"
#include "content/hud/CanvasScreenFit.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/NavigationGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiAudit.h"
#include "game/firefighter/Joystick.h"

namespace content {

engine::Canvas* MenuWidgets::Canvas(const std::string& name, int order) {
    auto* canvas = engine::SceneObject::Create(name)->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {1280.0f, 720.0f};
    canvas->sortingOrder = order;
    canvas->gameObject()->AddComponent<CanvasScreenFit>();
    return canvas;
}

engine::SceneObject* MenuWidgets::Node(const std::string& name, engine::SceneObject* parent) {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent);
    engine::RectTransform::Ensure(*object);
    return object;
}

// With both anchors on one point, sizeDelta is the widget's real size and does not follow the
// parent's. The pivot sits on that same point, so `position` is the gap between matching corners:
// at anchor {0, 0} positive values move inward, at {1, 1} negative ones do.
engine::RectTransform& MenuWidgets::Place(engine::SceneObject& object, engine::Vector2 anchor,
                                          engine::Vector2 position, engine::Vector2 size) {
    engine::RectTransform& rect = engine::RectTransform::Ensure(object);
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

// The anchors span the parent from corner to corner, so a zero sizeDelta means exactly the
// parent's size, and the widget follows when the parent is resized.
void MenuWidgets::Stretch(engine::SceneObject& object) {
    engine::RectTransform& rect = engine::RectTransform::Ensure(object);
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = rect.pivot = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

engine::Image* MenuWidgets::Panel(const std::string& name, engine::SceneObject* parent, engine::Color color,
                                  bool blocks) {
    auto* image = Node(name, parent)->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = blocks;
    return image;
}

engine::TextLabel* MenuWidgets::Label(const std::string& name, engine::SceneObject* parent,
                                      const std::string& text, float size, Align alignment) {
    auto* label = Node(name, parent)->AddComponent<engine::TextLabel>();
    label->text = text;
    label->fontSize = size;
    label->alignment = alignment;
    // Text lies over its button's face; as a raycast target it would take the press meant for the
    // face below.
    label->raycastTarget = false;
    return label;
}

engine::TextLabel* MenuWidgets::Caption(engine::SceneObject* parent, const std::string& text, float size) {
    engine::TextLabel* label = Label("Caption", parent, text, size);
    Stretch(*label->gameObject());
    return label;
}

// The face has to block, since its image is what the pointer hits. The caption, when there is one,
// is the first child, which ChoiceButton relies on.
engine::Button* MenuWidgets::Button(const std::string& name, engine::SceneObject* parent,
                                    const std::string& text, engine::Color color) {
    engine::Image* face = Panel(name, parent, color, true);
    if (!text.empty()) {
        Caption(face->gameObject(), text, 24.0f)->color = TextOn(color);
    }
    return face->gameObject()->AddComponent<engine::Button>();
}

// Needs an Image on the button's own object, as Button and CloseButton provide. It replaces the
// sprite already there, so a ChoiceButton placed this way loses its idle face; use Place to keep
// it.
engine::RectTransform& MenuWidgets::PlaceButton(engine::Button& button, engine::Vector2 anchor,
                                                engine::Vector2 position, engine::Vector2 size) {
    button.GetComponent<engine::Image>()->sprite = IconSprites::ButtonFor(size);
    return Place(*button.gameObject(), anchor, position, size);
}

engine::Image* MenuWidgets::Icon(engine::SceneObject* parent, const std::string& sprite,
                                 engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    engine::Image* icon = Panel("Icon", parent, engine::Color::White());
    // Because the aspect is preserved below, `size` is the box the picture fits in, not
    // necessarily its drawn size.
    Place(*icon->gameObject(), anchor, position, size);
    icon->sprite = IconSprites::Of(sprite);
    icon->preserveAspect = true;
    return icon;
}

// Shade and box both take the pointer, so presses reach neither the screen behind nor through the
// box. The shade lets 8% of the background through and the box 6% of that, about 0.5% behind the
// message.
engine::Image* MenuWidgets::Modal(const std::string& name, engine::SceneObject* parent,
                                  engine::Vector2 size) {
    engine::Image* shade = Panel(name, parent, {0.0f, 0.0f, 0.0f, 0.92f}, true);
    Stretch(*shade->gameObject());
    engine::Image* box = Panel("Box", shade->gameObject(), kPanel, true);
    Place(*box->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    box->sprite = IconSprites::ButtonFor(size);
    return shade;
}

// Relies on Modal creating the box as the shade's first child; anything else put on the shade must
// come after it.
engine::SceneObject* MenuWidgets::ModalBox(engine::Image& modal) {
    return modal.transform()->GetChild(0)->gameObject();
}

engine::Button* MenuWidgets::CloseButton(const std::string& name, engine::SceneObject* parent) {
    engine::Image* face = Panel(name, parent, kButton, true);
    face->sprite = IconSprites::Of(IconSprites::kRoundButton);
    // The cross is 0.55 * 64 = 35.2 units a side, whatever size the button is given later.
    Icon(face->gameObject(), IconSprites::kClose, {0.5f, 0.5f}, {0.0f, 0.0f},
         engine::Vector2(0.55f * kThumb));
    return face->gameObject()->AddComponent<engine::Button>();
}

engine::NavigationGroup* MenuWidgets::Navigable(engine::SceneObject& panel, engine::Selectable* primary,
                                                engine::Button* cancel) {
    auto* group = panel.AddComponent<engine::NavigationGroup>();
    group->firstSelected = primary;
    group->cancelButton = cancel;
    group->highlightColor = kAccent;
    return group;
}

// Alpha is forced to 1 on the local copy, so a translucent face such as kButton is judged as if
// opaque. A tie goes to white.
engine::Color MenuWidgets::TextOn(engine::Color face) {
    face.a = 1.0f;
    return engine::UiAudit::ContrastRatio(face, engine::Color::White()) >=
                   engine::UiAudit::ContrastRatio(face, kInk)
               ? engine::Color::White()
               : kInk;
}

// Faces are made on first request and found by name afterwards. Both arrays are indexed by the
// enum's value, so Chosen (2) gives "Choice Chosen" in kGold; a new look needs an entry in each,
// in the same order.
engine::Sprite MenuWidgets::ChoiceSprite(ChoiceLook look) {
    static constexpr const char* kNames[] = {"Choice Idle", "Choice Hover", "Choice Chosen"};
    const engine::Color faces[] = {
        {kButton.r, kButton.g, kButton.b, 1.0f}, {0.75f, 0.8f, 0.88f, 1.0f}, kGold};
    const auto index = static_cast<std::size_t>(look);
    engine::SpriteLibrary& sprites = engine::SpriteLibrary::Get();
    if (!sprites.Find(kNames[index])) {
        sprites.Register(kNames[index], engine::Texture::Solid(kNames[index], faces[index]));
    }
    return engine::Sprite{kNames[index]};
}

// The image stays white so that the sprite's colour shows untinted. Button therefore picks the
// caption colour for a white face, and it is set back to white here for the dark idle sprite.
// Swapping in a lighter face does not recolour the caption; the code that swaps must do so.
engine::Button* MenuWidgets::ChoiceButton(const std::string& name, engine::SceneObject* parent,
                                          const std::string& text) {
    engine::Button* button = Button(name, parent, text, engine::Color::White());
    button->GetComponent<engine::Image>()->sprite = ChoiceSprite(ChoiceLook::Idle);
    if (!text.empty()) {
        button->transform()->GetChild(0)->gameObject()->GetComponent<engine::TextLabel>()->color =
            engine::Color::White();
    }
    return button;
}

engine::Image* MenuWidgets::Fill(const std::string& name, engine::SceneObject* parent, engine::Color color) {
    engine::Image* fill = Panel(name, parent, color);
    Stretch(*fill->gameObject());
    // A filled image is cut to a fraction of its width instead of being resized, so its rect can
    // stay stretched over the parent.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    return fill;
}

game::Joystick* MenuWidgets::Joystick(engine::SceneObject* parent, engine::Vector2 fromCorner) {
    // Built child-first: the stick takes its parts when it is created.
    engine::SceneObject* stick = Node("Joystick", parent);
    Place(*stick, {0.0f, 0.0f}, fromCorner, {240.0f, 240.0f});
    engine::SceneObject* handle = Node("Handle", stick);
    Place(*handle, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
    // Parented to the handle so the arrows travel with it; at 150 units against 100 they stick out
    // 25 on each side.
    engine::SceneObject* arrows = Node("Arrows", handle);
    Place(*arrows, {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 150.0f});
    auto* base = stick->AddComponent<engine::Image>();
    base->color = {1.0f, 1.0f, 1.0f, 0.45f};
    base->sprite = IconSprites::Of(IconSprites::kJoystickBase);
    auto* knob = handle->AddComponent<engine::Image>();
    knob->color = {1.0f, 1.0f, 1.0f, 0.8f};
    knob->sprite = IconSprites::Of(IconSprites::kJoystickHandle);
    auto* hint = arrows->AddComponent<engine::Image>();
    hint->color = {1.0f, 1.0f, 1.0f, 0.5f};
    hint->sprite = IconSprites::Of(IconSprites::kJoystickArrows);
    // The arrows cover the handle and reach past it, so they must let touches through to the knob
    // and base.
    hint->raycastTarget = false;
    return stick->AddComponent<game::Joystick>();
}

// The track alone takes the pointer, and only when interactive; the fill never does, so it cannot
// block a drag. No starting value is set here, only the range.
engine::Slider* MenuWidgets::Bar(const std::string& name, engine::SceneObject* parent, float min, float max,
                                 engine::Color fill, bool interactive) {
    engine::Image* track = Panel(name, parent, {1.0f, 1.0f, 1.0f, 0.18f}, interactive);
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    slider->interactable = interactive;
    slider->fillRect = Fill("Fill", track->gameObject(), fill)->rectTransform();
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    return slider;
}

} // namespace content
