#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/TextLabel.h"

namespace game {

class TabGroup;

/// One tab of a TabGroup strip: forwards clicks and hovering to its strip, which paints it.
class TabButton : public engine::Component, public engine::PointerHandler {
public:
    /// The strip this tab belongs to.
    engine::Ref<TabGroup> tabGroup;
    engine::Ref<engine::TextLabel> tabText;
    /// The tab's own image, taken at creation.
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> icon;

    /// Takes the own image as background and joins the strip.
    void Awake() override;

    bool HandlesPointerEvent(engine::PointerEvent event) const override;
    void OnPointerClick(const engine::PointerEventData& event) override;
    void OnPointerEnter(const engine::PointerEventData& event) override;
    void OnPointerExit(const engine::PointerEventData& event) override;
};

} // namespace game
