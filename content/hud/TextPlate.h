#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace content {

/// The plate under a text that is not always there: its image shows only while `text` has something
/// to say, so a scene without a mission clock shows no empty plate where the timer would be.
class TextPlate : public engine::Component {
public:
    engine::Ref<engine::TextLabel> text;

    void LateUpdate() override;
};

} // namespace content
