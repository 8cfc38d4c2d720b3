/*
 * Each late update turns the Image beside this component on while at least one panel is active,
 * and off otherwise.
 */
#include "content/menu/PopupShade.h"

#include "engine/ui/Image.h"

#include <algorithm>

namespace content {

void PopupShade::LateUpdate() {
    const bool open =
        std::any_of(panels.begin(), panels.end(), [](const engine::Ref<engine::SceneObject>& panel) {
            // An empty reference counts as closed.
            return panel && panel->activeSelf();
        });
    if (auto* shade = GetComponent<engine::Image>()) {
        shade->SetEnabled(open);
    }
}

} // namespace content
