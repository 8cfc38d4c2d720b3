#pragma once

#include "engine/core/Component.h"

namespace content {

/// Keeps the whole reference layout of its object's canvas on screen at any aspect ratio: on screens
/// wider than the reference the canvas scales with the height, on narrower (portrait) ones with the
/// width, so nothing anchored to an edge runs into the opposite side.
class CanvasScreenFit : public engine::Component {
public:
    void Awake() override;
    /// Follows a window that is resized or turned while the canvas is shown.
    void Update() override;

private:
    void Fit();
};

} // namespace content
