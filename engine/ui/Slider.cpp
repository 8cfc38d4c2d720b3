/*
 * Keeps a value within a range and mirrors it in the anchors of a bar and a knob. The setters
 * funnel into Set, which constrains the value and, on a change, updates the visuals before telling
 * listeners. Pointer input runs the other way: FollowPointer turns a screen point into a fraction
 * of the track and hands it to SetNormalizedValue, so presses and drags are clamped and rounded
 * like other values.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

float Slider::Constrain(float value) const {
    // Rounded first, so a range with fractional ends still holds the value.
    const float rounded = wholeNumbers_ ? Mathf::RoundHalfToEven(value) : value;
    return Mathf::Clamp(rounded, minValue_, maxValue_);
}

void Slider::Set(float value, bool notify) {
    const float constrained = Constrain(value);
    if (constrained == value_) {
        return;
    }
    value_ = constrained;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(value_);
    }
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetMinValue(float value) {
    if (value == minValue_) {
        return;
    }
    minValue_ = value;
    Set(value_, true);
    // Set returns early when the value still fits, yet its fraction has moved: 5 sits at 0.5 in
    // 0..10 but at 0.75 in -10..10.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (value == maxValue_) {
        return;
    }
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers_) {
        return;
    }
    wholeNumbers_ = whole;
    // The range is unchanged, so the visuals need updating only if rounding changes the value,
    // which Set covers.
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) {
        return 0.0f;
    }
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float fraction) {
    // With whole numbers over 0..10, a fraction of 0.26 gives 2.6 and is stored as 3.
    SetValue(Mathf::Lerp(minValue_, maxValue_, fraction));
}

// The result indexes the x or y component of anchors, sizes and points.
int Slider::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
    const float fraction = normalizedValue();
    const int axis = Axis();
    if (RectTransform* fill = fillRect.Get()) {
        Image* image = fill->GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            image->SetFillAmount(fraction);
        } else {
            // At a fraction of 0.3 the bar spans 0 to 0.3, or 0.7 to 1 when reversed; the other
            // axis keeps its anchors.
            fill->anchorMin[axis] = Reversed() ? 1.0f - fraction : 0.0f;
            fill->anchorMax[axis] = Reversed() ? 1.0f : fraction;
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = Reversed() ? 1.0f - fraction : fraction;
        // Equal anchors keep the knob's length along the axis at its sizeDelta.
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

bool Slider::HandlesPointerEvent(PointerEvent event) const {
    return event == PointerEvent::Drag || Selectable::HandlesPointerEvent(event);
}

void Slider::OnEnable() {
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    FollowPointer(event);
}

void Slider::OnDrag(const PointerEventData& event) {
    FollowPointer(event);
}

void Slider::FollowPointer(const PointerEventData& event) {
    // Checked here too, because the base's check guards only the focus and drags do not pass
    // through it.
    if (event.button != 0 || !IsInteractable()) {
        return;
    }
    // The knob and the bar move inside their parent, which is the track the pointer runs along.
    const RectTransform* track = nullptr;
    // The knob's parent is preferred, then the bar's; the slider's own rectangle serves when
    // neither has one.
    for (const RectTransform* part : {handleRect.Get(), fillRect.Get()}) {
        if (!track && part && part->transform()->parent()) {
            track = part->transform()->parent()->GetComponent<RectTransform>();
        }
    }
    if (!track) {
        track = GetComponent<RectTransform>();
    }
    Vector2 local;
    if (!track || !track->ScreenPointToLocalPoint(event.position, local)) {
        return;
    }
    const Rect area = track->rect();
    const float length = area.size()[Axis()];
    // Guards the division below; a track without length leaves the value alone.
    if (length <= 0.0f) {
        return;
    }
    // On a track 200 wide with a centred pivot, a local -50 gives (-50 + 100) / 200 = 0.25, or
    // 0.75 when reversed.
    const float along = Mathf::Clamp01((local[Axis()] - area.min()[Axis()]) / length);
    SetNormalizedValue(Reversed() ? 1.0f - along : along);
}

} // namespace engine
