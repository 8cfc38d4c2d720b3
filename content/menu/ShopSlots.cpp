/*
 * Builds one shop slot as a small tree of widgets and stores the parts the shop changes later in
 * the game::Slot on its root. Make leaves the texts empty and the slot inactive; the caller fills
 * in the item, activates the slot and connects a click through OnPress.
 */
#include "content/menu/ShopSlots.h"

#include "content/menu/MenuWidgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progression/LockedSlotFlash.h"
#include "game/progression/Slot.h"

#include <utility>

namespace content {

namespace {

using engine::SceneObject;
using W = MenuWidgets;

/// A strip along the bottom of the slot.
SceneObject* Strip(SceneObject* slot, const std::string& name, engine::Color color, const std::string& text,
                   float width) {
    engine::Image* strip = W::Panel(name, slot, color);
    // Twelve narrower than the slot, so a centred strip leaves 6 free on either side: a 140 wide
    // slot gets a 128 wide strip.
    W::Place(*strip->gameObject(), {0.5f, 0.0f}, {0.0f, 6.0f}, {width - 12.0f, 34.0f});
    // Empty text makes no caption at all, which lets the price strip add a label of its own.
    if (!text.empty()) {
        W::Caption(strip->gameObject(), text, 20.0f);
    }
    return strip->gameObject();
}

} // namespace

game::Slot* ShopSlots::Make(const std::string& name, SceneObject* parent, int index, engine::Vector2 position,
                            engine::Vector2 size) {
    SceneObject* object = W::Node(name, parent);
    object->SetActive(false);
    W::Place(*object, {0.0f, 0.0f}, position, size);
    auto* face = object->AddComponent<engine::Image>();
    face->color = game::LockedSlotFlash::kBaseColor;
    object->AddComponent<engine::Button>();
    auto* slot = object->AddComponent<game::Slot>();
    slot->index = index;
    slot->slotTransform = &engine::RectTransform::Ensure(*object);

    engine::Image* outline = W::Panel("Outline", object, W::kAccent);
    W::Place(*outline->gameObject(), {0.5f, 1.0f}, {0.0f, 0.0f}, {size.x, 6.0f});
    outline->SetEnabled(false);
    slot->outline = outline;

    engine::Image* icon = W::Panel("Icon", object, engine::Color::White());
    // The icon's side comes from the slot's height, and the title's offset below repeats the same
    // 0.42: at height 200 the icon is 84 square and the title sits at -92. Change both together.
    W::Place(*icon->gameObject(), {0.5f, 1.0f}, {0.0f, -12.0f}, {size.y * 0.42f, size.y * 0.42f});
    icon->preserveAspect = true;
    slot->icon = icon;
    // Room for a name of two lines ("Airport Crash Tender").
    engine::TextLabel* title = W::Label("Title", object, "", 16.0f);
    W::Place(*title->gameObject(), {0.5f, 1.0f}, {0.0f, -8.0f - size.y * 0.42f}, {size.x - 8.0f, 40.0f});
    slot->titleTMP = title;
    // The shop writes the description grey, green or red by how the item compares; a black plate
    // keeps each of them readable.
    engine::Image* plate = W::Panel("Description Plate", object, engine::Color::Black());
    W::Place(*plate->gameObject(), {0.5f, 0.0f}, {0.0f, 44.0f}, {size.x - 8.0f, 40.0f});
    engine::TextLabel* description = W::Label("Description", plate->gameObject(), "", 16.0f);
    W::Stretch(*description->gameObject());
    slot->descriptionTMP = description;

    // The three strips share one place at the bottom, so just one should be active at a time. A
    // new slot starts with the price strip showing and the other two hidden.
    SceneObject* money = Strip(object, "Money Background", {0.3f, 0.22f, 0.05f, 1.0f}, "", size.x);
    engine::TextLabel* price = W::Caption(money, "", 22.0f);
    price->color = W::kGold;
    slot->priceTMP = price;
    slot->moneyBackground = money;
    slot->equipAvailabilityBackground =
        Strip(object, "Owned Background", {0.15f, 0.35f, 0.55f, 1.0f}, "OWNED", size.x);
    slot->equipAvailabilityBackground->SetActive(false);
    slot->equipedBackground =
        Strip(object, "Equiped Background", {0.12f, 0.42f, 0.18f, 1.0f}, "IN USE", size.x);
    slot->equipedBackground->SetActive(false);
    return slot;
}

void ShopSlots::OnPress(game::Slot& slot, std::function<void()> press) {
    // Needs a slot that Make built: the Button is looked up on the slot's object and used without
    // a null check. A further call adds another listener.
    slot.GetComponent<engine::Button>()->onClick.AddListener(std::move(press));
}

} // namespace content
