#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <vector>

namespace engine {

class Image;
class SceneObject;
class Selectable;

/// The outline drawn round the focused control: a bright band in the group's colour between a thin
/// dark line outside and a thin white line along the control's edge, so it stands out on light and
/// dark buttons and on any backdrop. It is a widget tree of plain images that take no pointers,
/// kept as the last child of the branch holding the control (the group's object or a linked
/// branch) so it draws over the whole panel.
class FocusHighlight {
public:
    /// How far the outline reaches beyond the control's edge, in the panel's canvas units.
    static constexpr float kOutset = 12.0f;

    /// Frames `control` inside `layer` (the group's object, an ancestor of the control or of a branch
    /// drawn with it) in `color`; builds the outline on first use or after its layer was destroyed.
    void Show(const Selectable& control, SceneObject& layer, Color color);
    /// Takes the outline off the screen.
    void Hide();
    /// The outline's root object; empty before the first Show or once destroyed with its layer.
    SceneObject* frame() const { return frame_.Get(); }
    /// The outline is on the screen.
    bool shown() const;

private:
    void Build(SceneObject& layer);

    Ref<SceneObject> frame_;
    std::vector<Ref<Image>> band_;
};

} // namespace engine
