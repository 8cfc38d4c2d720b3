#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/EventList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A value between a minimum and a maximum, shown as a bar the player can press or drag along.
/// The value always lies in the range (and is whole with wholeNumbers); listeners hear of changes
/// only, never of a set that leaves the value as it was.
class Slider : public Selectable {
public:
    /// Which way the value grows across the widget.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    /// The bar: stretched along the direction to the value, or its fill amount set when it carries a
    /// filled image.
    Ref<RectTransform> fillRect;
    /// The knob: anchored at the value along the direction.
    Ref<RectTransform> handleRect;
    EventList<float> onValueChanged{this, "onValueChanged"};

    float minValue() const { return minValue_; }
    /// The value is brought into the new range (listeners hear when that changes it).
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    /// With whole numbers on, values round to the nearest whole number (halves to even).
    void SetWholeNumbers(bool whole);

    float value() const { return value_; }
    /// Clamped into the range and rounded when whole; listeners run when the value changes.
    void SetValue(float value);
    /// As SetValue, without telling listeners.
    void SetValueWithoutNotify(float value);
    /// Where the value lies in the range, 0..1; 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    bool HandlesPointerEvent(PointerEvent event) const override;
    void OnEnable() override;
    /// Takes the focus and jumps to the pressed point.
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    void Set(float value, bool notify);
    float Constrain(float value) const;
    void FollowPointer(const PointerEventData& event);
    void UpdateVisuals();
    int Axis() const;
    bool Reversed() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

} // namespace engine
