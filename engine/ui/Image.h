#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

/// A sprite (or a plain colour) drawn in the widget's rectangle; a filled image shows only part of
/// it, which gauges and countdown rings use.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    /// How a filled image grows as its fill amount rises.
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90:
    /// 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180: 0 bottom, 1 left, 2 top,
    /// 3 right. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Draw the sprite without distorting it, letter-boxed inside the rectangle.
    bool preserveAspect = false;

    /// Shown fraction of a filled image, 0..1.
    float fillAmount() const { return fillAmount_; }
    /// Values outside 0..1 are taken as the nearer end.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

} // namespace engine
