/*
 * Decides anew in every late update whether the plate's image is enabled.
 */
#include "content/hud/TextPlate.h"

#include "engine/ui/Image.h"

namespace content {

void TextPlate::LateUpdate() {
    if (auto* plate = GetComponent<engine::Image>()) {
        plate->SetEnabled(text && text->isActiveAndEnabled() && !text->text.empty());
    }
}

} // namespace content
